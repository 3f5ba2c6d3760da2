/*
 * Holds the defaults and the arithmetic of the bank filters. The component filters copy their
 * fields into an effect component through WriteSettings, which the template in the header calls
 * for each attached component when a sound is added and at each update. The fades and curves
 * attach nothing: they compute a multiplier from the playback time and clip length passed in, and
 * keep no state per sound, so one filter can serve several sounds at once. Default constructors
 * take their values from Reset, so the numbers there are also those of a new, disabled filter.
 */
#include "sound/SoundBankFilter.h"

#include <utility>

#include "platform/math/Scalar.h"
#include "sound/EffectSoundInstance.h"

namespace SoundManager {

namespace detail {
// Defined here so that the templates in the header can reach a sound's object while
// EffectSoundInstance is only forward declared there.
engine::SceneObject& OwnerOf(EffectSoundInstance& sound) { return sound.Owner(); }
}  // namespace detail

namespace {

// The shared fade rule: startVolume before the fade, endVolume after it, the curve between.
// A fade of no length switches from the start to the end volume at its start.
float FadeVolume(float time, float a, float b, float startVolume, float endVolume, const engine::Curve& curve) {
    // Also keeps the division below from dividing by zero. At time == a the end volume already
    // applies.
    if (a == b) return time < a ? startVolume : endVolume;
    // With a = 2, b = 4 and volumes 0 to 1, time 3 gives t = 0.5, and a linear curve yields 0.5.
    // At or outside the two ends the curve is not consulted, so the exact start and end volumes
    // come out even if the curve does not begin at 0 or finish at 1.
    float t = (time - a) / (b - a);
    if (t < 0.0f) return startVolume;
    if (t > 1.0f) t = 1.0f;
    if (t <= 0.0f) return startVolume;
    if (t >= 1.0f) return endVolume;
    // The clamp keeps a curve that overshoots from pushing the result outside the range between
    // the two volumes.
    const float c = engine::math::Clamp01(curve.Evaluate(t));
    return startVolume + (endVolume - startVolume) * c;
}

}  // namespace

// ---- Base ----

void SoundBankFilter::OnAdded(EffectSoundInstance& /*sound*/) {}
// The base hooks do nothing and both multipliers are a neutral 1, so a derived filter overrides
// only what it shapes: a pitch filter leaves the volume as it was.
void SoundBankFilter::OnRemoved(EffectSoundInstance& /*sound*/) {}
void SoundBankFilter::Update(float /*deltaTime*/) {}
float SoundBankFilter::GetVolumeMultiplier(float /*time*/, float /*clipLength*/) { return 1.0f; }
float SoundBankFilter::GetPitchMultiplier(float /*time*/, float /*clipLength*/) { return 1.0f; }

// ---- Chorus ----

ChorusSoundBankFilter::ChorusSoundBankFilter(float dryMix_, float wetMix1_, float wetMix2_, float wetMix3_,
                                             float delay_, float rate_, float depth_)
    : ComponentSoundBankFilter(true),
      dryMix(dryMix_),
      wetMix1(wetMix1_),
      wetMix2(wetMix2_),
      wetMix3(wetMix3_),
      delay(delay_),
      rate(rate_),
      depth(depth_) {}

// The default constructor relies on this to fill the fields, which have no initialisers of their
// own; a field added to the class needs a value here too. The same holds for the other filters.
void ChorusSoundBankFilter::Reset() {
    dryMix = 0.5f;
    wetMix1 = 0.5f;
    wetMix2 = 0.5f;
    wetMix3 = 0.5f;
    delay = 40.0f;
    rate = 0.8f;
    depth = 0.03f;
}

// Runs again at every update for each attached component, so a value set directly on a component
// lasts only until the next one. Change the filter's field instead.
void ChorusSoundBankFilter::WriteSettings(engine::AudioChorusFilter& c) const {
    c.SetDryMix(dryMix);
    c.SetWetMix1(wetMix1);
    c.SetWetMix2(wetMix2);
    c.SetWetMix3(wetMix3);
    c.SetDelay(delay);
    c.SetRate(rate);
    c.SetDepth(depth);
}

// ---- Distortion ----

DistortionSoundBankFilter::DistortionSoundBankFilter(float distortionLevel_)
    : ComponentSoundBankFilter(true), distortionLevel(distortionLevel_) {}

void DistortionSoundBankFilter::Reset() { distortionLevel = 0.5f; }

void DistortionSoundBankFilter::WriteSettings(engine::AudioDistortionFilter& c) const {
    c.SetDistortionLevel(distortionLevel);
}

// ---- Echo ----

EchoSoundBankFilter::EchoSoundBankFilter(int32_t delay_, float decayRatio_, float wetMix_, float dryMix_)
    : ComponentSoundBankFilter(true), delay(delay_), decayRatio(decayRatio_), wetMix(wetMix_), dryMix(dryMix_) {}

void EchoSoundBankFilter::Reset() {
    delay = 500;
    decayRatio = 0.5f;
    wetMix = 1.0f;
    dryMix = 1.0f;
}

void EchoSoundBankFilter::WriteSettings(engine::AudioEchoFilter& c) const {
    // The delay is stored in whole milliseconds and converted only for the setter.
    c.SetDelay(static_cast<float>(delay));
    c.SetDecayRatio(decayRatio);
    c.SetWetMix(wetMix);
    c.SetDryMix(dryMix);
}

// ---- High-pass ----

HighPassSoundBankFilter::HighPassSoundBankFilter(int32_t cutoffFrequency_, float highpassResonanceQ_)
    : ComponentSoundBankFilter(true), cutoffFrequency(cutoffFrequency_), highpassResonanceQ(highpassResonanceQ_) {}

void HighPassSoundBankFilter::Reset() {
    cutoffFrequency = 5000;
    highpassResonanceQ = 1.0f;
}

void HighPassSoundBankFilter::WriteSettings(engine::AudioHighPassFilter& c) const {
    c.SetCutoffFrequency(static_cast<float>(cutoffFrequency));
    c.SetHighpassResonanceQ(highpassResonanceQ);
}

// ---- Low-pass ----

LowPassSoundBankFilter::LowPassSoundBankFilter(int32_t cutoffFrequency_, float lowpassResonanceQ_)
    : ComponentSoundBankFilter(true), cutoffFrequency(cutoffFrequency_), lowpassResonanceQ(lowpassResonanceQ_) {}

void LowPassSoundBankFilter::Reset() {
    cutoffFrequency = 5000;
    lowpassResonanceQ = 1.0f;
}

void LowPassSoundBankFilter::WriteSettings(engine::AudioLowPassFilter& c) const {
    c.SetCutoffFrequency(static_cast<float>(cutoffFrequency));
    c.SetLowpassResonanceQ(lowpassResonanceQ);
}

// ---- Reverb ----

ReverbSoundBankFilter::ReverbSoundBankFilter(engine::ReverbPreset preset) : ComponentSoundBankFilter(true) {
    // Reset has to come first: it gives every level a value but also sets the preset to User,
    // which would wipe out the requested preset if the two lines were swapped.
    Reset();
    reverbPreset = preset;
}

ReverbSoundBankFilter::ReverbSoundBankFilter(int32_t dryLevel_, int32_t room_, int32_t roomHF_, int32_t roomLF_,
                                             float decayTime_, float decayHFRatio_, int32_t reflectionsLevel_,
                                             float reflectionsDelay_, int32_t reverbLevel_, float reverbDelay_,
                                             int32_t HFReference_, int32_t LFReference_, float diffusion_,
                                             float density_)
    : ComponentSoundBankFilter(true),
      reverbPreset(engine::ReverbPreset::User),
      dryLevel(dryLevel_),
      room(room_),
      roomHF(roomHF_),
      roomLF(roomLF_),
      decayTime(decayTime_),
      decayHFRatio(decayHFRatio_),
      reflectionsLevel(reflectionsLevel_),
      reflectionsDelay(reflectionsDelay_),
      reverbLevel(reverbLevel_),
      reverbDelay(reverbDelay_),
      HFReference(HFReference_),
      LFReference(LFReference_),
      diffusion(diffusion_),
      density(density_) {}

// The levels are in millibels, hundredths of a decibel, so the default reflectionsLevel of -10000
// is -100 dB, practically silent, while the levels at 0 are unattenuated.
void ReverbSoundBankFilter::Reset() {
    reverbPreset = engine::ReverbPreset::User;
    dryLevel = 0;
    room = 0;
    roomHF = 0;
    roomLF = 0;
    decayTime = 1.0f;
    decayHFRatio = 0.5f;
    reflectionsLevel = -10000;
    reflectionsDelay = 0.0f;
    reverbLevel = 0;
    reverbDelay = 0.04f;
    HFReference = 5000;
    LFReference = 250;
    diffusion = 100.0f;
    density = 100.0f;
}

void ReverbSoundBankFilter::WriteSettings(engine::AudioReverbFilter& c) const {
    // The preset is written ahead of the levels, and the levels follow whichever preset is chosen,
    // not only with User.
    c.SetPreset(reverbPreset);
    c.SetDryLevel(static_cast<float>(dryLevel));
    c.SetRoom(static_cast<float>(room));
    c.SetRoomHF(static_cast<float>(roomHF));
    c.SetRoomLF(static_cast<float>(roomLF));
    c.SetDecayTime(decayTime);
    c.SetDecayHFRatio(decayHFRatio);
    c.SetReflectionsLevel(static_cast<float>(reflectionsLevel));
    c.SetReflectionsDelay(reflectionsDelay);
    c.SetReverbLevel(static_cast<float>(reverbLevel));
    c.SetReverbDelay(reverbDelay);
    c.SetHFReference(static_cast<float>(HFReference));
    c.SetLFReference(static_cast<float>(LFReference));
    c.SetDiffusion(diffusion);
    c.SetDensity(density);
}

// ---- Start fade ----

StartFadeSoundBankFilter::StartFadeSoundBankFilter(float duration_, float delay_, float startVolume_,
                                                   float endVolume_)
    : SoundBankFilter(true),
      duration(duration_),
      delay(delay_),
      startVolume(startVolume_),
      endVolume(endVolume_),
      fadeCurve(engine::Curve::Linear01()) {}

// Gives a one-second fade-in from silence. The constructor with settings also begins with a linear
// curve; another shape is set by assigning fadeCurve afterwards.
void StartFadeSoundBankFilter::Reset() {
    duration = 1.0f;
    delay = 0.0f;
    startVolume = 0.0f;
    endVolume = 1.0f;
    fadeCurve = engine::Curve::Linear01();
}

// The start volume holds throughout the delay. With delay 0.5, duration 2 and volumes 0 to 1, the
// fade runs from 0.5 to 2.5 seconds and gives 0.5 at 1.5. The clip length plays no part, so a clip
// that ends before 2.5 seconds never reaches the end volume.
float StartFadeSoundBankFilter::GetVolumeMultiplier(float time, float /*clipLength*/) {
    const float a = delay;
    const float b = delay + duration;
    return FadeVolume(time, a, b, startVolume, endVolume, fadeCurve);
}

// ---- End fade ----

EndFadeSoundBankFilter::EndFadeSoundBankFilter(float duration_, float endDelay_, float startVolume_,
                                               float endVolume_)
    : EndFadeSoundBankFilter(engine::Curve::Linear01(), duration_, endDelay_, startVolume_, endVolume_) {}

// The constructor without a curve delegates here with a linear one, so both enable the filter and
// set the fields in this one place.
EndFadeSoundBankFilter::EndFadeSoundBankFilter(engine::Curve fadeCurve_, float duration_, float endDelay_,
                                               float startVolume_, float endVolume_)
    : SoundBankFilter(true),
      duration(duration_),
      endDelay(endDelay_),
      startVolume(startVolume_),
      endVolume(endVolume_),
      fadeCurve(std::move(fadeCurve_)) {}

void EndFadeSoundBankFilter::Reset() {
    duration = 1.0f;
    endDelay = 0.0f;
    startVolume = 1.0f;
    endVolume = 0.0f;
    fadeCurve = engine::Curve::Linear01();
}

float EndFadeSoundBankFilter::GetVolumeMultiplier(float time, float clipLength) {
    // The window is counted back from the clip's end. A 10-second clip with duration 2 and
    // endDelay 1 fades from 7 to 9 and holds the end volume for the last second. If the clip is
    // shorter than the fade, the window starts before zero: with a clip of 1, duration 2 and no
    // delay, a is -1, so playback begins halfway through the fade.
    const float a = clipLength - duration - endDelay;
    const float b = a + duration;
    return FadeVolume(time, a, b, startVolume, endVolume, fadeCurve);
}

// ---- Curves ----

VolumeCurveSoundBankFilter::VolumeCurveSoundBankFilter(engine::Curve volumeCurve_)
    : SoundBankFilter(true), volumeCurve(std::move(volumeCurve_)) {}

// The default here is a linear curve, not a constant one as for pitch, so enabling an untouched
// volume filter does change the sound.
void VolumeCurveSoundBankFilter::Reset() { volumeCurve = engine::Curve::Linear01(); }

// The curve is read at the fraction of the clip played: 3 seconds into 12 reads it at 0.25. Unlike
// in the fades, the result is not clamped, so a curve that rises above 1 makes the sound louder.
float VolumeCurveSoundBankFilter::GetVolumeMultiplier(float time, float clipLength) {
    return volumeCurve.Evaluate(time / clipLength);
}

PitchCurveSoundBankFilter::PitchCurveSoundBankFilter(engine::Curve pitchCurve_)
    : SoundBankFilter(true), pitchCurve(std::move(pitchCurve_)) {}

void PitchCurveSoundBankFilter::Reset() { pitchCurve = engine::Curve::Constant(0.0f, 1.0f, 1.0f); }

// Uses the same fraction as the volume curve, and again the curve's value is returned unclamped.
float PitchCurveSoundBankFilter::GetPitchMultiplier(float time, float clipLength) {
    return pitchCurve.Evaluate(time / clipLength);
}

}  // namespace SoundManager
