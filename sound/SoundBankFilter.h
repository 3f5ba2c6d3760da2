#pragma once
// Bank filters: shared objects owned by a bank asset that shape every sound played from it.
//
// A sound instance lists the enabled filters of its bank, calls OnAdded when it takes one,
// Update once per frame, asks the two multipliers when it composes volume and pitch, and
// calls OnRemoved when it is reset. A filter made without settings is disabled; the
// constructors with settings enable it.
//
// The six component filters put one of the audio platform's effect components on the sound's
// object and keep every component they put on, across all the instances that use them: each
// update writes the filter's settings into all of them, so a setting changed at run time
// reaches every playing instance of the bank at the next update. The four shaping filters
// (start fade, end fade, volume curve, pitch curve) work on the time of one playback.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioFilter.h"
#include "platform/math/Curve.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneObject.h"

namespace SoundManager {

class EffectSoundInstance;

class SoundBankFilter {
public:
    SoundBankFilter() = default;
    virtual ~SoundBankFilter() = default;

    bool IsEnabled() const { return _isEnabled; }
    // The editing tools' switch.
    void SetEnabled(bool enabled) { _isEnabled = enabled; }

    virtual void OnAdded(EffectSoundInstance& sound);
    virtual void OnRemoved(EffectSoundInstance& sound);
    virtual void Update(float deltaTime);
    // Restores the filter's default settings; the enabled flag is left alone.
    virtual void Reset() {}
    // time and clipLength are seconds of playback at the current pitch.
    virtual float GetVolumeMultiplier(float time, float clipLength);
    virtual float GetPitchMultiplier(float time, float clipLength);

protected:
    explicit SoundBankFilter(bool enabled) : _isEnabled(enabled) {}

private:
    bool _isEnabled = false;
};

// Attaches an effect component of type T to each sound that takes the filter.
template <class T>
class ComponentSoundBankFilter : public SoundBankFilter {
public:
    void OnAdded(EffectSoundInstance& sound) override;
    void OnRemoved(EffectSoundInstance& sound) override;
    void Update(float deltaTime) override;

    // The components this filter has attached and not yet detached.
    const std::vector<engine::Ref<T>>& FilterComponents() const { return _filterComponents; }

protected:
    ComponentSoundBankFilter() = default;
    explicit ComponentSoundBankFilter(bool enabled) : SoundBankFilter(enabled) {}
    // Copies take the settings only; the attached components stay with the original.
    ComponentSoundBankFilter(const ComponentSoundBankFilter& other) : SoundBankFilter(other) {}
    ComponentSoundBankFilter& operator=(const ComponentSoundBankFilter& other) {
        SoundBankFilter::operator=(other);
        return *this;
    }

    virtual void WriteSettings(T& component) const = 0;

private:
    void DropDestroyed();
    void WriteAll();

    std::vector<engine::Ref<T>> _filterComponents;
};

class ChorusSoundBankFilter : public ComponentSoundBankFilter<engine::AudioChorusFilter> {
public:
    ChorusSoundBankFilter() { Reset(); }
    ChorusSoundBankFilter(float dryMix, float wetMix1, float wetMix2, float wetMix3, float delay, float rate,
                          float depth);
    void Reset() override;

    float dryMix;
    float wetMix1;
    float wetMix2;
    float wetMix3;
    float delay;  // ms
    float rate;   // Hz
    float depth;

protected:
    void WriteSettings(engine::AudioChorusFilter& component) const override;
};

class DistortionSoundBankFilter : public ComponentSoundBankFilter<engine::AudioDistortionFilter> {
public:
    DistortionSoundBankFilter() { Reset(); }
    explicit DistortionSoundBankFilter(float distortionLevel);
    void Reset() override;

    float distortionLevel;

protected:
    void WriteSettings(engine::AudioDistortionFilter& component) const override;
};

class EchoSoundBankFilter : public ComponentSoundBankFilter<engine::AudioEchoFilter> {
public:
    EchoSoundBankFilter() { Reset(); }
    EchoSoundBankFilter(int32_t delay, float decayRatio, float wetMix, float dryMix);
    void Reset() override;

    int32_t delay;  // ms
    float decayRatio;
    float wetMix;
    float dryMix;

protected:
    void WriteSettings(engine::AudioEchoFilter& component) const override;
};

class HighPassSoundBankFilter : public ComponentSoundBankFilter<engine::AudioHighPassFilter> {
public:
    HighPassSoundBankFilter() { Reset(); }
    HighPassSoundBankFilter(int32_t cutoffFrequency, float highpassResonanceQ);
    void Reset() override;

    int32_t cutoffFrequency;  // Hz
    float highpassResonanceQ;

protected:
    void WriteSettings(engine::AudioHighPassFilter& component) const override;
};

class LowPassSoundBankFilter : public ComponentSoundBankFilter<engine::AudioLowPassFilter> {
public:
    LowPassSoundBankFilter() { Reset(); }
    LowPassSoundBankFilter(int32_t cutoffFrequency, float lowpassResonanceQ);
    void Reset() override;

    int32_t cutoffFrequency;  // Hz
    float lowpassResonanceQ;

protected:
    void WriteSettings(engine::AudioLowPassFilter& component) const override;
};

class ReverbSoundBankFilter : public ComponentSoundBankFilter<engine::AudioReverbFilter> {
public:
    ReverbSoundBankFilter() { Reset(); }
    // A preset; the other settings keep their defaults.
    explicit ReverbSoundBankFilter(engine::ReverbPreset preset);
    // User-defined settings.
    ReverbSoundBankFilter(int32_t dryLevel, int32_t room, int32_t roomHF, int32_t roomLF, float decayTime,
                          float decayHFRatio, int32_t reflectionsLevel, float reflectionsDelay, int32_t reverbLevel,
                          float reverbDelay, int32_t HFReference, int32_t LFReference, float diffusion, float density);
    void Reset() override;

    engine::ReverbPreset reverbPreset;
    int32_t dryLevel;  // mB
    int32_t room;      // mB
    int32_t roomHF;    // mB
    int32_t roomLF;    // mB
    float decayTime;   // s
    float decayHFRatio;
    int32_t reflectionsLevel;  // mB
    float reflectionsDelay;
    int32_t reverbLevel;  // mB
    float reverbDelay;    // s
    int32_t HFReference;  // Hz
    int32_t LFReference;  // Hz
    float diffusion;      // %
    float density;        // %

protected:
    void WriteSettings(engine::AudioReverbFilter& component) const override;
};

// Fades from startVolume to endVolume over `duration` seconds, `delay` seconds into the
// playback, along fadeCurve (clamped to 0..1).
class StartFadeSoundBankFilter : public SoundBankFilter {
public:
    StartFadeSoundBankFilter() { Reset(); }
    StartFadeSoundBankFilter(float duration, float delay, float startVolume, float endVolume);
    void Reset() override;
    float GetVolumeMultiplier(float time, float clipLength) override;

    float duration;
    float delay;
    float startVolume;
    float endVolume;
    engine::Curve fadeCurve;
};

// Fades over the `duration` seconds that end `endDelay` seconds before the clip's end, and
// holds endVolume after it.
class EndFadeSoundBankFilter : public SoundBankFilter {
public:
    EndFadeSoundBankFilter() { Reset(); }
    EndFadeSoundBankFilter(float duration, float endDelay, float startVolume, float endVolume);
    EndFadeSoundBankFilter(engine::Curve fadeCurve, float duration, float endDelay, float startVolume,
                           float endVolume);
    void Reset() override;
    float GetVolumeMultiplier(float time, float clipLength) override;

    float duration;
    float endDelay;
    float startVolume;
    float endVolume;
    engine::Curve fadeCurve;
};

// Volume over the normalised play position.
class VolumeCurveSoundBankFilter : public SoundBankFilter {
public:
    VolumeCurveSoundBankFilter() { Reset(); }
    explicit VolumeCurveSoundBankFilter(engine::Curve volumeCurve);
    void Reset() override;
    float GetVolumeMultiplier(float time, float clipLength) override;

    engine::Curve volumeCurve;
};

// Pitch over the normalised play position.
class PitchCurveSoundBankFilter : public SoundBankFilter {
public:
    PitchCurveSoundBankFilter() { Reset(); }
    explicit PitchCurveSoundBankFilter(engine::Curve pitchCurve);
    void Reset() override;
    float GetPitchMultiplier(float time, float clipLength) override;

    engine::Curve pitchCurve;
};

// ---------------------------------------------------------------------------------------------

namespace detail {
engine::SceneObject& OwnerOf(EffectSoundInstance& sound);
}

template <class T>
void ComponentSoundBankFilter<T>::DropDestroyed() {
    std::erase_if(_filterComponents, [](const engine::Ref<T>& c) { return !c; });
}

template <class T>
void ComponentSoundBankFilter<T>::WriteAll() {
    for (size_t i = 0; i < _filterComponents.size(); ++i)
        if (T* c = _filterComponents[i].TryGet()) WriteSettings(*c);
}

template <class T>
void ComponentSoundBankFilter<T>::OnAdded(EffectSoundInstance& sound) {
    DropDestroyed();
    engine::SceneObject& owner = detail::OwnerOf(sound);
    T* component = owner.Get<T>();
    if (!component) component = &owner.Add<T>();
    _filterComponents.push_back(engine::Ref<T>(component));
    component->SetEnabled(true);
    WriteAll();
}

template <class T>
void ComponentSoundBankFilter<T>::Update(float /*deltaTime*/) {
    DropDestroyed();
    WriteAll();
}

template <class T>
void ComponentSoundBankFilter<T>::OnRemoved(EffectSoundInstance& sound) {
    DropDestroyed();
    T* component = detail::OwnerOf(sound).Get<T>();
    if (!component) return;
    component->SetEnabled(false);
    for (size_t i = 0; i < _filterComponents.size(); ++i) {
        if (_filterComponents[i].TryGet() == component) {
            _filterComponents.erase(_filterComponents.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

}  // namespace SoundManager
