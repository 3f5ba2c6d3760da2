/*
 * Declares a spread of nested records, an asset and a scene component for parsers to fill from
 * arbitrary text. The record holds plain values and nested lists, while the asset and the
 * component add references to other objects, which may be null or form a cycle.
 */
#pragma once
// Types the fuzz targets read into: every field kind the data files know.
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/scene/SceneTypes.h"

namespace fuzz {

// The gap between 1 and 7 means a value inside the range, such as 3, can still have no name.
enum class Mode : int32_t { Off = 0, On = 1, Auto = 7 };
ENGINE_ENUM(Mode, "Fuzz.Mode", Off, On, Auto)

struct Inner {
    ENGINE_TYPE(Inner, engine::NoBase, "Fuzz.Inner");
    int32_t count = 0;
    std::vector<float> values;
    std::vector<Inner> children;
};

struct Record {
    ENGINE_TYPE(Record, engine::NoBase, "Fuzz.Record");
    std::string Version;
    float Best = 0;
    double Precise = 0;
    bool Flag = false;
    Mode Setting = Mode::Off;
    engine::Vec3 Spot;
    engine::Quat Turn;
    engine::Color Tint;
    Inner Nested;
    std::vector<std::string> Names;
};

class Settings : public engine::DataAsset {
    ENGINE_TYPE(Settings, engine::DataAsset, "Fuzz.Settings");

public:
    float volume = 1;
    engine::Ref<Settings> fallback;
    Record record;
};

class Part : public engine::Behaviour {
    ENGINE_TYPE(Part, engine::Behaviour, "Fuzz.Part");

public:
    float size = 1;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Part> other;
    engine::Ref<engine::SceneObject> owner;
    engine::Ref<Settings> settings;
    std::vector<engine::Ref<Part>> links;
    Record record;

protected:
    // Follows a reference during creation, which makes use of what the scene builder put there. A
    // part that refers to itself doubles its size, from 1 to 2.
    void OnCreate() override {
        if (other) size += other->size;
    }
};

}  // namespace fuzz
