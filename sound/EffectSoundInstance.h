#pragma once
// Effect sounds: one clip through one audio source on the instance's own object.
//
// Each playing frame the instance composes the source's pitch (filters x base pitch x the
// caller's and the parent's multipliers) and volume (filters x base volume x multipliers,
// clamped to 0..1, then through the logarithmic volume curve). Playback starts at the first
// update in state Playing whose delay has run out; the sound finishes when the source stops
// by itself (a looping source never does) or at once when there is no clip.
//
// An impact sound is an effect sound whose volume scales with an impact speed: silent at or
// below the velocity range's minimum, full at or above its maximum.
#include <string>

#include "framework/math/FloatRange.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundInstance.h"

namespace SoundManager {

class EffectSoundInstance : public SoundInstance {
    ENGINE_TYPE_NO_MEMBERS(EffectSoundInstance, SoundInstance, "SoundManager.EffectSoundInstance");

public:
    EffectSoundInstance() = default;

    // ---- Properties ----
    engine::AudioClipPtr Clip() const;
    // Seconds of playback at the current pitch.
    float Time() const;
    float Length() const;
    float NormalizedTime() const { return Time() / Length(); }
    float TimeRemaining() const { return Length() - Time(); }
    bool IsLooping() const;
    Framework::FloatRange RolloffDistance() const;
    float BaseVolume() const { return _baseVolume; }
    float BasePitch() const { return _basePitch; }
    engine::AudioSource* AudioSource() const { return _audioSource.TryGet(); }

    // ---- Operations ----
    EffectSoundInstance& SetClip(engine::AudioClipPtr clip);
    EffectSoundInstance& SetLooping(bool looping);
    EffectSoundInstance& SetBaseVolume(float volume);
    EffectSoundInstance& SetBasePitch(float pitch);
    // Each distance <= 0 becomes 0.
    EffectSoundInstance& SetRolloffDistance(float minDistance, float maxDistance);
    EffectSoundInstance& SetRolloffDistance(const Framework::FloatRange& distance) {
        return SetRolloffDistance(distance.Min(), distance.Max());
    }
    EffectSoundInstance& SetTime(float time, bool adjustByPitch = true);
    EffectSoundInstance& SetTimeRemaining(float time, bool adjustByPitch = true);
    // The position that reads back as `time` of the clip, whatever the pitch.
    EffectSoundInstance& SetNormalizedTime(float time, bool adjustByPitch = true);
    // The base pitch that makes the clip last `length` seconds. Needs a clip.
    EffectSoundInstance& SetLength(float length);

    // ---- Overrides ----
    void Reset() override;
    EffectSoundInstance& AddFilter(const SoundFilterPtr& filter) override;
    void RemoveFilters() override;
    EffectSoundInstance& Rewind() override;
    void UpdateSound(float deltaTime) override;
    EffectSoundInstance& SetMixerGroup(const engine::AudioMixerGroup& mixerGroup) override;
    EffectSoundInstance& SetVolumeMultiplier(float multiplier) override;
    EffectSoundInstance& SetPitchMultiplier(float multiplier) override;
    std::nullptr_t StopAndDestroy() override;
    EffectSoundInstance& Resume() override;
    EffectSoundInstance& Pause() override;
    std::string GetStatusString() override;

    virtual float GetCurrentPitch();
    virtual float GetCurrentVolume();

    bool HasStartedPlaying() const { return _hasStartedPlaying; }

protected:
    EffectSoundInstance(const EffectSoundInstance& other) = default;

    void PushVolume();
    void PushPitch();

    engine::Ref<engine::AudioSource> _audioSource;
    float _baseVolume = 0.5f;
    float _basePitch = 1.0f;
    bool _hasStartedPlaying = false;
};

class ImpactSoundInstance : public EffectSoundInstance {
    ENGINE_TYPE_NO_MEMBERS(ImpactSoundInstance, EffectSoundInstance, "SoundManager.ImpactSoundInstance");

public:
    ImpactSoundInstance() = default;

    float ImpactVelocity() const { return _impactVelocity; }
    const Framework::FloatRange& VelocityRange() const { return _velocityRange; }

    // Values <= 0 are stored as 0.
    ImpactSoundInstance& SetImpactVelocity(float impactVelocity);
    // Each end <= 0 is stored as 0.
    ImpactSoundInstance& SetVelocityRange(float minMagnitude, float maxMagnitude);

    std::string GetStatusString() override;
    float GetCurrentVolume() override;

protected:
    ImpactSoundInstance(const ImpactSoundInstance& other) = default;

private:
    float _impactVelocity = 0.0f;
    Framework::FloatRange _velocityRange;
};

}  // namespace SoundManager
