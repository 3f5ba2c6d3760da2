/*
 * Groups the defaults into one plain struct per kind of bank, all held by value in a single
 * settings object. The member initializers are what a newly constructed settings object offers.
 * Readers go through the const getters and editors through the Mutable ones; both return
 * references to the same structs, so an edit is visible to the next reader at once.
 */
#pragma once
// The sound system's project settings: the default values a new bank of each kind takes when
// the editing tools reset it or its "Apply Default Values" command runs. Nothing at play
// time reads them. Loaded on first use from "Assets/Resources/Sound Manager Settings.asset".
#include <cstdint>

#include "framework/engine/Singleton.h"
#include "framework/math/FloatRange.h"
#include "platform/audio/AudioMixer.h"
#include "platform/math/Curve.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"
#include "sound/SpatialMode.h"

namespace SoundManager {

// VolumeRange and PitchRange start with equal ends, 0.5 and 1, so the defaults bring no variation
// until someone widens them.
struct EffectSoundBankData {
    ENGINE_TYPE(EffectSoundBankData, engine::NoBase, "SoundManager.EffectSoundBankData");

    Framework::FloatRange VolumeRange{0.5f, 0.5f};
    Framework::FloatRange PitchRange{1.0f, 1.0f};
    Framework::FloatRange RolloffDistance{1.0f, 10.0f};
    float Cooldown = 0.0f;
    engine::AudioMixerGroup OutputMixer;
    ClipSelectionMode ClipSelection = ClipSelectionMode::Random;
};

// Repeats the effect defaults and adds VelocityRange. The two structs are separate, so changing an
// effect default leaves the impact one as it was.
struct ImpactSoundBankData {
    ENGINE_TYPE(ImpactSoundBankData, engine::NoBase, "SoundManager.ImpactSoundBankData");

    Framework::FloatRange VolumeRange{0.5f, 0.5f};
    Framework::FloatRange PitchRange{1.0f, 1.0f};
    Framework::FloatRange RolloffDistance{1.0f, 10.0f};
    Framework::FloatRange VelocityRange{2.0f, 5.0f};
    float Cooldown = 0.0f;
    engine::AudioMixerGroup OutputMixer;
    ClipSelectionMode ClipSelection = ClipSelectionMode::Random;
};

struct AmbienceSoundBankData {
    ENGINE_TYPE(AmbienceSoundBankData, engine::NoBase, "SoundManager.AmbienceSoundBankData");

    engine::AudioMixerGroup OutputMixer;
    SpatialMode EffectSpawnMode = SpatialMode::XZHemisphere;
    Framework::FloatRange EffectSpawnDistance{5.0f, 10.0f};
    // A range, unlike the single Cooldown number of the effect and impact structs.
    Framework::FloatRange EffectCooldown{1.0f, 5.0f};
    Framework::FloatRange LoopRolloffDistance{1.0f, 10.0f};
    Framework::FloatRange LoopVariationVolumeRange{0.5f, 0.5f};
    float LoopVaritaionFrequency = 0.1f;
};

struct BlendSoundBankData {
    ENGINE_TYPE(BlendSoundBankData, engine::NoBase, "SoundManager.BlendSoundBankData");

    engine::AudioMixerGroup OutputMixer;
    Framework::FloatRange LayerRolloffDistance{1.0f, 10.0f};
    engine::Curve LayerBlendCurve = engine::Curve::Linear01();
    bool LayerLooping = false;
};

struct SequenceSoundBankData {
    ENGINE_TYPE(SequenceSoundBankData, engine::NoBase, "SoundManager.SequenceSoundBankData");

    engine::AudioMixerGroup OutputMixer;
    Framework::FloatRange SectionRolloffDistance{1.0f, 10.0f};
    bool SectionLooping = false;
    // Starts at 1, the lowest value that the field's registered range allows.
    int32_t SectionRepititions = 1;
    float SectionDelay = 0.0f;
};

// Instance(), which the banks' ApplyDefaultValues calls, is inherited from the
// ProjectSettingsObject template. The type is registered with engine::DataAsset as its base, not
// with that template.
class SoundManagerSettings : public Framework::ProjectSettingsObject<SoundManagerSettings> {
    ENGINE_TYPE(SoundManagerSettings, engine::DataAsset, "SoundManager.SoundManagerSettings");

public:
    SoundManagerSettings() = default;

    // The getters return references into this object, so a caller that needs the values for longer
    // than the object lives must copy them.
    const EffectSoundBankData& EffectBank() const { return _effectBank; }
    const ImpactSoundBankData& ImpactBank() const { return _impactBank; }
    const AmbienceSoundBankData& AmbienceBank() const { return _ambienceBank; }
    const BlendSoundBankData& BlendBank() const { return _blendBank; }
    const SequenceSoundBankData& SequenceBank() const { return _sequenceBank; }

    // For the editing tools and data set up in code.
    EffectSoundBankData& MutableEffectBank() { return _effectBank; }
    ImpactSoundBankData& MutableImpactBank() { return _impactBank; }
    AmbienceSoundBankData& MutableAmbienceBank() { return _ambienceBank; }
    BlendSoundBankData& MutableBlendBank() { return _blendBank; }
    SequenceSoundBankData& MutableSequenceBank() { return _sequenceBank; }

private:
    // These members are private, but the .cpp describes them by name, so a renamed or added bank
    // needs its ENGINE_FIELD line changed as well.
    EffectSoundBankData _effectBank;
    ImpactSoundBankData _impactBank;
    AmbienceSoundBankData _ambienceBank;
    BlendSoundBankData _blendBank;
    SequenceSoundBankData _sequenceBank;
};

}  // namespace SoundManager
