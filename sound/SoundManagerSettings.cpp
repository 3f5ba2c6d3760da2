/*
 * Copies the project-wide defaults into effect and impact banks, and describes the settings
 * structs to the reflection system. Each ApplyDefaultValues fetches the shared settings object,
 * picks the struct for its kind of bank and overwrites the bank's own fields one by one. The
 * values are copied, so a later change to the settings reaches such a bank only when the method
 * runs again.
 */
#include "sound/SoundManagerSettings.h"

#include <limits>

namespace SoundManager {

namespace {
// The upper end for ranges where only the lower bound matters. It is also far above the largest
// int32_t, so it does not limit the integer SectionRepititions.
constexpr float kNoLimit = std::numeric_limits<float>::max();
}

// ---- Bank defaults ----

void EffectSoundBank::ApplyDefaultValues() {
    const engine::Ref<SoundManagerSettings> settings = SoundManagerSettings::Instance();
    const SoundManagerSettings* s = settings.TryGet();
    // Without a settings object the bank keeps the values it already has.
    if (!s) return;
    const EffectSoundBankData& d = s->EffectBank();
    _volumeRange = d.VolumeRange;
    _pitchRange = d.PitchRange;
    _rolloffDistance = d.RolloffDistance;
    _cooldown = d.Cooldown;
    _outputMixer = d.OutputMixer;
    _clipSelection = d.ClipSelection;
}

void ImpactSoundBank::ApplyDefaultValues() {
    const engine::Ref<SoundManagerSettings> settings = SoundManagerSettings::Instance();
    const SoundManagerSettings* s = settings.TryGet();
    if (!s) return;
    const ImpactSoundBankData& d = s->ImpactBank();
    _volumeRange = d.VolumeRange;
    _pitchRange = d.PitchRange;
    _rolloffDistance = d.RolloffDistance;
    // The one field that impact banks take beyond those of effect banks.
    _velocityRange = d.VelocityRange;
    _cooldown = d.Cooldown;
    _outputMixer = d.OutputMixer;
    _clipSelection = d.ClipSelection;
}

// ---- Registration ----

ENGINE_DESCRIBE(EffectSoundBankData) {
    ENGINE_FIELD(VolumeRange);
    ENGINE_FIELD(PitchRange);
    ENGINE_FIELD(RolloffDistance);
    ENGINE_FIELD(Cooldown).Range(0.0f, kNoLimit);
    ENGINE_FIELD(ClipSelection);
}

ENGINE_DESCRIBE(ImpactSoundBankData) {
    ENGINE_FIELD(VolumeRange);
    ENGINE_FIELD(PitchRange);
    ENGINE_FIELD(RolloffDistance);
    ENGINE_FIELD(VelocityRange);
    ENGINE_FIELD(Cooldown).Range(0.0f, kNoLimit);
    ENGINE_FIELD(ClipSelection);
}

ENGINE_DESCRIBE(AmbienceSoundBankData) {
    ENGINE_FIELD(EffectSpawnMode);
    ENGINE_FIELD(EffectSpawnDistance);
    ENGINE_FIELD(EffectCooldown);
    ENGINE_FIELD(LoopRolloffDistance);
    ENGINE_FIELD(LoopVariationVolumeRange);
    ENGINE_FIELD(LoopVaritaionFrequency);
}

ENGINE_DESCRIBE(BlendSoundBankData) {
    ENGINE_FIELD(LayerRolloffDistance);
    ENGINE_FIELD(LayerLooping);
}

ENGINE_DESCRIBE(SequenceSoundBankData) {
    ENGINE_FIELD(SectionRolloffDistance);
    ENGINE_FIELD(SectionLooping);
    // The lower bound is 1 here, not 0 as for the cooldowns, and matches the struct's initial
    // value.
    ENGINE_FIELD(SectionRepititions).Range(1.0f, kNoLimit);
    ENGINE_FIELD(SectionDelay);
}

ENGINE_DESCRIBE(SoundManagerSettings) {
    ENGINE_FIELD(_effectBank);
    ENGINE_FIELD(_impactBank);
    ENGINE_FIELD(_ambienceBank);
    ENGINE_FIELD(_blendBank);
    ENGINE_FIELD(_sequenceBank);
}

}  // namespace SoundManager
