#pragma once
// The entries of the composite banks: sections of a sequence, layers of a blend, loops and
// effects of an ambience. Each holds its sound (a clip or a nested bank) and how it plays.
// Entries are copied into the instance a bank builds, so an edited bank takes effect at its
// next play.
#include <cstdint>

#include "framework/math/FloatRange.h"
#include "platform/math/Curve.h"
#include "sound/SoundBank.h"
#include "sound/SpatialMode.h"

namespace SoundManager {

struct SectionData {
    ENGINE_TYPE(SectionData, engine::NoBase, "SoundManager.SectionData");

    ClipOrBank Sound{true};
    // Full-volume and silent distances, used when the sound is a clip.
    Framework::FloatRange RolloffDistance{1.0f, 10.0f};
    // Loops until the sequence is moved on by hand.
    bool Loop = false;
    // Times the section plays before the next one; at least 1.
    int32_t Repititions = 1;
    // Wait before the section starts; a negative delay starts it that many seconds before the
    // previous section ends.
    float Delay = 0.0f;
    bool _initialized = false;

    int32_t EffectiveRepititions() const { return Loop ? 1 : Repititions; }
};

struct LayerData {
    ENGINE_TYPE(LayerData, engine::NoBase, "SoundManager.LayerData");

    ClipOrBank Sound{true};
    // The layer's volume factor over the blend parameter 0..1.
    engine::Curve BlendCurve = engine::Curve::Linear01();
    Framework::FloatRange RolloffDistance{1.0f, 10.0f};
    // Stored only: every layer loops.
    bool Loop = false;
    bool _initialized = false;
};

struct LoopData {
    ENGINE_TYPE(LoopData, engine::NoBase, "SoundManager.LoopData");

    ClipOrBank Sound{false};
    Framework::FloatRange RolloffDistance{1.0f, 10.0f};
    // The volume factor wanders between these ends by noise.
    Framework::FloatRange VolumeVariationRange{0.5f, 0.5f};
    // Noise input per second.
    float VaritaionFrequency = 0.1f;
    bool _initialized = false;
};

struct EffectData {
    ENGINE_TYPE(EffectData, engine::NoBase, "SoundManager.EffectData");

    ClipOrBank Sound{true};
    SpatialMode SpawnMode = SpatialMode::XZHemisphere;
    // Distance from the ambience's centre; for clips also the effect's rolloff distances.
    Framework::FloatRange SpawnDistance{5.0f, 10.0f};
    // Seconds between two plays of this effect.
    Framework::FloatRange Cooldown{1.0f, 5.0f};
    bool _initialized = false;
};

}  // namespace SoundManager
