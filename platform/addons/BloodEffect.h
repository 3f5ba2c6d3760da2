#pragma once
// Blood splash effects: the settings a splash is spawned with (its visuals are drawn by no
// one headless) and its lifetime: the effect's object is destroyed 2 s after its first frame.
// Decal parts of an effect carry the BloodDecal marker.
#include "platform/math/Color.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

// Where a splash places its decal: along the blow, straight down, or along the average of
// those two rays.
enum class BloodDecalPlacement : int32_t { Forward = 0, Floor = 1, AverageOfForwardAndFloor = 2 };
ENGINE_ENUM(BloodDecalPlacement, "Engine.Addons.BloodDecalPlacement", Forward, Floor, AverageOfForwardAndFloor)

class BloodEffectSettings final : public Behaviour {
    ENGINE_TYPE(BloodEffectSettings, Behaviour, "Engine.Addons.BloodEffectSettings");

public:
    static constexpr float kLifetime = 2.0f;

    BloodEffectSettings() = default;
    BloodEffectSettings(const BloodEffectSettings&) = default;

    Color colour{1, 0, 0, 1};
    float lightIntensityMultiplier = 1.0f;
    float animationSpeed = 1.0f;
    float groundHeight = 0.0f;
    BloodDecalPlacement decalPlacement = BloodDecalPlacement::Forward;
    bool freezeDecalDisappearance = false;

protected:
    void OnFirstFrame() override;
};

// Marks a decal part of a blood effect.
class BloodDecal final : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(BloodDecal, Behaviour, "Engine.Addons.BloodDecal");

public:
    BloodDecal() = default;
    BloodDecal(const BloodDecal&) = default;
};

}  // namespace engine
