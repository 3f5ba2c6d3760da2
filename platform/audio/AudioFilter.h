/*
 * Holds the settings of six filter kinds as components, each a thin wrapper around one settings
 * struct. Values go in through single setters or whole through SetSettings, and come out the same
 * way. CollectFilters gathers the enabled ones on an object into an AudioFilterChain, the form a
 * source keeps and its voice settings are resolved from. No setter here checks a range or tells
 * the source about a change, so a new value is heard only once the chain has been collected again.
 */
#pragma once
// The six effect filter components. A filter shapes the audio source on its own object while
// it is enabled (see AudioFilters.h for how they combine). In data their fields are named
// after their setters: {"cutoffFrequency": 5000, "lowpassResonanceQ": 1}. Setters only store the value, so
// writing every setting every frame is cheap; the back-end re-applies a source's effects
// only when the resolved result changes.
#include "platform/audio/AudioFilters.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

// The cutoff is in Hz and stored as given: a negative or NaN value comes back unchanged from the
// getter.
class AudioLowPassFilter : public Behaviour {
    ENGINE_TYPE(AudioLowPassFilter, Behaviour, "Engine.Audio.AudioLowPassFilter");

public:
    float CutoffFrequency() const { return s_.cutoffFrequency; }
    void SetCutoffFrequency(float hz) { s_.cutoffFrequency = hz; }
    // The struct calls this field resonanceQ; the longer name here is the one used in data.
    float LowpassResonanceQ() const { return s_.resonanceQ; }
    void SetLowpassResonanceQ(float q) { s_.resonanceQ = q; }
    // A reference to the live settings: later setter calls show through it, and it must not
    // outlive the component. Copy it to keep a snapshot.
    const LowPassSettings& Settings() const { return s_; }
    void SetSettings(const LowPassSettings& s) { s_ = s; }

private:
    LowPassSettings s_;
};

// Has the same shape as the low-pass component but its own settings type, so the two cannot be
// swapped by mistake in SetSettings.
class AudioHighPassFilter : public Behaviour {
    ENGINE_TYPE(AudioHighPassFilter, Behaviour, "Engine.Audio.AudioHighPassFilter");

public:
    float CutoffFrequency() const { return s_.cutoffFrequency; }
    void SetCutoffFrequency(float hz) { s_.cutoffFrequency = hz; }
    // Reads resonanceQ, as the low-pass filter does, yet the data name differs: a low-pass
    // record's resonance key does not fit here.
    float HighpassResonanceQ() const { return s_.resonanceQ; }
    void SetHighpassResonanceQ(float q) { s_.resonanceQ = q; }
    const HighPassSettings& Settings() const { return s_; }
    void SetSettings(const HighPassSettings& s) { s_ = s; }

private:
    HighPassSettings s_;
};

// The delay is in milliseconds, so a quarter of a second is 250 here, while the reverb filter's
// delays take 0.25.
class AudioEchoFilter : public Behaviour {
    ENGINE_TYPE(AudioEchoFilter, Behaviour, "Engine.Audio.AudioEchoFilter");

public:
    float Delay() const { return s_.delay; }  // ms
    // A delay longer than the effect allows is shortened in the resolved plan, with one warning,
    // and not here: Delay() still returns the value that was set.
    void SetDelay(float ms) { s_.delay = ms; }
    float DecayRatio() const { return s_.decayRatio; }
    void SetDecayRatio(float ratio) { s_.decayRatio = ratio; }
    float WetMix() const { return s_.wetMix; }
    void SetWetMix(float mix) { s_.wetMix = mix; }
    float DryMix() const { return s_.dryMix; }
    void SetDryMix(float mix) { s_.dryMix = mix; }
    const EchoSettings& Settings() const { return s_; }
    void SetSettings(const EchoSettings& s) { s_ = s; }

private:
    EchoSettings s_;
};

// The dry mix and the three wet mixes are separate values; setting one does not rebalance the
// others.
class AudioChorusFilter : public Behaviour {
    ENGINE_TYPE(AudioChorusFilter, Behaviour, "Engine.Audio.AudioChorusFilter");

public:
    float DryMix() const { return s_.dryMix; }
    void SetDryMix(float mix) { s_.dryMix = mix; }
    float WetMix1() const { return s_.wetMix1; }
    void SetWetMix1(float mix) { s_.wetMix1 = mix; }
    float WetMix2() const { return s_.wetMix2; }
    void SetWetMix2(float mix) { s_.wetMix2 = mix; }
    float WetMix3() const { return s_.wetMix3; }
    void SetWetMix3(float mix) { s_.wetMix3 = mix; }
    float Delay() const { return s_.delay; }  // ms
    // Milliseconds, and shortened only in the resolved plan, as for the echo delay.
    void SetDelay(float ms) { s_.delay = ms; }
    float Rate() const { return s_.rate; }  // Hz
    void SetRate(float hz) { s_.rate = hz; }
    float Depth() const { return s_.depth; }
    void SetDepth(float depth) { s_.depth = depth; }
    const ChorusSettings& Settings() const { return s_; }
    void SetSettings(const ChorusSettings& s) { s_ = s; }

private:
    ChorusSettings s_;
};

// A single level, stored without a clamp.
class AudioDistortionFilter : public Behaviour {
    ENGINE_TYPE(AudioDistortionFilter, Behaviour, "Engine.Audio.AudioDistortionFilter");

public:
    float DistortionLevel() const { return s_.distortionLevel; }
    void SetDistortionLevel(float level) { s_.distortionLevel = level; }
    const DistortionSettings& Settings() const { return s_; }
    void SetSettings(const DistortionSettings& s) { s_ = s; }

private:
    DistortionSettings s_;
};

// Under a preset other than User the preset's values are heard and the level, time and
// reference fields are kept but unused (the dry level still applies).
class AudioReverbFilter : public Behaviour {
    ENGINE_TYPE(AudioReverbFilter, Behaviour, "Engine.Audio.AudioReverbFilter");

public:
    ReverbPreset Preset() const { return s_.preset; }
    // Copies nothing from the preset into the other fields. Room() and the rest still return what
    // was last set, not what is heard, and going back to User brings those values into use again.
    void SetPreset(ReverbPreset preset) { s_.preset = preset; }
    float DryLevel() const { return s_.dryLevel; }
    // Levels here are in millibels, hundredths of a decibel: -1000 is -10 dB, about 0.32 of the
    // amplitude. A linear gain such as 0.5 would be almost no change.
    void SetDryLevel(float mB) { s_.dryLevel = mB; }
    float Room() const { return s_.room; }
    void SetRoom(float mB) { s_.room = mB; }
    float RoomHF() const { return s_.roomHF; }
    void SetRoomHF(float mB) { s_.roomHF = mB; }
    float RoomLF() const { return s_.roomLF; }
    void SetRoomLF(float mB) { s_.roomLF = mB; }
    float DecayTime() const { return s_.decayTime; }
    void SetDecayTime(float seconds) { s_.decayTime = seconds; }
    float DecayHFRatio() const { return s_.decayHFRatio; }
    void SetDecayHFRatio(float ratio) { s_.decayHFRatio = ratio; }
    float ReflectionsLevel() const { return s_.reflectionsLevel; }
    void SetReflectionsLevel(float mB) { s_.reflectionsLevel = mB; }
    float ReflectionsDelay() const { return s_.reflectionsDelay; }
    // Seconds, unlike the millisecond delays of the echo and chorus filters.
    void SetReflectionsDelay(float seconds) { s_.reflectionsDelay = seconds; }
    float ReverbLevel() const { return s_.reverbLevel; }
    void SetReverbLevel(float mB) { s_.reverbLevel = mB; }
    float ReverbDelay() const { return s_.reverbDelay; }
    void SetReverbDelay(float seconds) { s_.reverbDelay = seconds; }
    float HFReference() const { return s_.hfReference; }
    void SetHFReference(float hz) { s_.hfReference = hz; }
    float LFReference() const { return s_.lfReference; }
    void SetLFReference(float hz) { s_.lfReference = hz; }
    float Diffusion() const { return s_.diffusion; }
    // Diffusion and density are percentages: half is 50, not 0.5.
    void SetDiffusion(float percent) { s_.diffusion = percent; }
    float Density() const { return s_.density; }
    void SetDensity(float percent) { s_.density = percent; }
    const ReverbSettings& Settings() const { return s_; }
    // Replaces the preset along with the levels. To change one value, use its setter, or copy
    // Settings(), edit the copy and pass it back.
    void SetSettings(const ReverbSettings& s) { s_ = s; }

private:
    ReverbSettings s_;
};

// The enabled filters on one object.
AudioFilterChain CollectFilters(const SceneObject& object);
// Writes into a chain the caller holds, so one chain can be kept from frame to frame instead of
// returning a new one per call.
void CollectFilters(const SceneObject& object, AudioFilterChain& out);

}  // namespace engine
