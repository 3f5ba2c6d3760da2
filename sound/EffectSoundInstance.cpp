/*
 * Plays one clip through an audio source on the instance's own object. Volume and pitch are
 * products of a base value, the instance's multiplier, its parent's multiplier and the filters;
 * setters push the result to the source at once, and UpdateSound pushes it again while playing
 * because filters vary with time. Reset brings a reused instance to a known state, and the source
 * is started by UpdateSound once the delay has run out. The impact variant further scales volume
 * by how hard the hit was.
 */
#include "sound/EffectSoundInstance.h"

#include "framework/math/MathUtilsScalar.h"
#include "platform/core/Text.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace SoundManager {

namespace {
// NaN fails the comparison and becomes 0 as well.
float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }
}  // namespace

// ---- Properties ----

engine::AudioClipPtr EffectSoundInstance::Clip() const {
    const engine::AudioSource* source = AudioSource();
    return source ? source->Clip() : nullptr;
}

// The source counts in clip seconds; dividing by pitch gives seconds as heard. Position 4 at pitch
// 2 reads as 2.
float EffectSoundInstance::Time() const {
    const engine::AudioSource* source = AudioSource();
    return source ? source->Time() / source->Pitch() : 0.0f;
}

// Also in heard seconds, at the pitch the source has now: a 10 second clip at pitch 2 lasts 5. A
// filter that bends the pitch therefore changes the length too.
float EffectSoundInstance::Length() const {
    const engine::AudioSource* source = AudioSource();
    if (!source || !source->Clip()) return 0.0f;
    return source->Clip()->Length() / source->Pitch();
}

bool EffectSoundInstance::IsLooping() const {
    const engine::AudioSource* source = AudioSource();
    return source && source->Loop();
}

Framework::FloatRange EffectSoundInstance::RolloffDistance() const {
    const engine::AudioSource* source = AudioSource();
    if (!source) return {};
    return Framework::FloatRange(source->MinDistance(), source->MaxDistance());
}

// ---- Operations ----

EffectSoundInstance& EffectSoundInstance::SetClip(engine::AudioClipPtr clip) {
    if (engine::AudioSource* source = AudioSource()) source->SetClip(std::move(clip));
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetLooping(bool looping) {
    if (engine::AudioSource* source = AudioSource()) source->SetLoop(looping);
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetBaseVolume(float volume) {
    _baseVolume = engine::math::Clamp01(volume);
    PushVolume();
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetBasePitch(float pitch) {
    _basePitch = pitch;
    PushPitch();
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetRolloffDistance(float minDistance, float maxDistance) {
    if (engine::AudioSource* source = AudioSource()) {
        source->SetMinDistance(NonNegative(minDistance));
        source->SetMaxDistance(NonNegative(maxDistance));
    }
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetTime(float time, bool adjustByPitch) {
    if (engine::AudioSource* source = AudioSource()) {
        float t = NonNegative(time);
        // The reverse of Time(): 2 heard seconds at pitch 1.5 is clip position 3.
        if (adjustByPitch) t *= source->Pitch();
        source->SetTime(t);
    }
    return *this;
}

// With the pitch adjustment, a 10 second clip at pitch 2 has length 5, so 1 second remaining means
// heard second 4, clip position 8. Asking for more than the length lands on the start, as SetTime
// raises negatives to 0.
EffectSoundInstance& EffectSoundInstance::SetTimeRemaining(float time, bool adjustByPitch) {
    return SetTime(Length() - time, adjustByPitch);
}

EffectSoundInstance& EffectSoundInstance::SetNormalizedTime(float time, bool /*adjustByPitch*/) {
    engine::AudioSource* source = AudioSource();
    if (!source || !source->Clip()) return *this;
    // Clip seconds already carry the pitch: this position reads back as `time`.
    source->SetTime(engine::math::Clamp01(time) * source->Clip()->Length());
    return *this;
}

// Reaches the length through the base pitch: a 6 second clip set to 3 gets pitch 2. Multipliers
// and filters still apply on top, so the heard length matches only while their product is 1.
EffectSoundInstance& EffectSoundInstance::SetLength(float length) {
    const engine::AudioClipPtr clip = Clip();
    if (!clip) return *this;
    return SetBasePitch(clip->Length() / length);
}

// ---- Overrides ----

void EffectSoundInstance::Reset() {
    SoundInstance::Reset();
    // The source is looked up or added once and then kept, so later resets reuse it.
    if (!_audioSource) {
        engine::AudioSource* source = Owner().Get<engine::AudioSource>();
        if (!source) source = &Owner().Add<engine::AudioSource>();
        _audioSource = source;
    }
    _hasStartedPlaying = false;
    _pitchMultiplier = 1.0f;
    _baseVolume = 0.5f;
    _basePitch = 1.0f;
    // The source may still carry anything from its last use, so its settings are put back one by
    // one. A property newly changed elsewhere should be restored here too, or it leaks into the
    // next sound.
    engine::AudioSource& s = *_audioSource;
    s.Stop();
    s.SetClip(nullptr);
    s.SetTime(0.0f);
    s.SetPlayOnActivation(false);
    // Holds only until the next PushVolume, which writes the logarithmic form of the computed
    // volume instead.
    s.SetVolume(0.5f);
    s.SetPitch(1.0f);
    s.SetLoop(false);
    s.SetSpatialBlend(1.0f);
    s.SetPriority(128);
    s.SetPanStereo(0.0f);
    s.SetReverbZoneMix(1.0f);
    s.SetDopplerLevel(1.0f);
    s.SetSpread(0.0f);
    s.SetOutputGroup(engine::AudioMixerGroup());
    s.SetRolloffMode(engine::AudioRolloffMode::Linear);
    s.SetMinDistance(1.0f);
    s.SetMaxDistance(500.0f);
    s.SetMute(false);
    s.SetBypassEffects(false);
    s.SetBypassListenerEffects(false);
    s.SetBypassReverbZones(false);
}

EffectSoundInstance& EffectSoundInstance::AddFilter(const SoundFilterPtr& filter) {
    SoundInstance::AddFilter(filter);
    // A null or disabled filter gets no OnAdded call.
    if (filter && filter->IsEnabled()) filter->OnAdded(*this);
    return *this;
}

void EffectSoundInstance::RemoveFilters() {
    // Runs before the base call, while the filters are still listed. A filter that was disabled
    // when added is told as well, so OnRemoved must cope without an earlier OnAdded.
    for (size_t i = 0; i < _filters.size(); ++i) _filters[i]->OnRemoved(*this);
    SoundInstance::RemoveFilters();
}

// The state is left alone: a playing sound waits out its full delay again and restarts from
// UpdateSound, a paused one stays paused.
EffectSoundInstance& EffectSoundInstance::Rewind() {
    _hasFinished = false;
    if (engine::AudioSource* source = AudioSource()) {
        source->Stop();
        source->SetTime(0.0f);
    }
    _hasStartedPlaying = false;
    _delayTimer = _delayDuration;
    return *this;
}

void EffectSoundInstance::UpdateSound(float deltaTime) {
    SoundInstance::UpdateSound(deltaTime);

    if (_positionMode == PositionMode::FollowingTransform) {
        if (const engine::Transform* target = _followTransform.TryGet()) {
            GetTransform().SetPosition(target->Position());
        } else {
            // The sound ends with the transform it follows.
            StopAndDestroy();
        }
    }

    engine::AudioSource* source = AudioSource();
    if (_state == State::Playing && source) {
        // The timer is tested before it is reduced, so the clip starts on the update after it runs
        // out: a delay of 0.05 with steps of 0.02 starts on the fourth update.
        if (_delayTimer <= 0.0f && !_hasStartedPlaying && source->Clip()) {
            _delayTimer = 0.0f;
            // Chosen at the start of play, since the position mode can be set after Reset; a later
            // change of mode waits for the next start.
            source->SetSpatialBlend(_positionMode == PositionMode::TwoDimensional ? 0.0f : 1.0f);
            source->Play();
            _hasStartedPlaying = true;
        }
        if (_delayTimer > 0.0f) _delayTimer -= deltaTime;
        // Pitch goes first because the volume filters work out their time from the source's pitch.
        PushPitch();
        PushVolume();
        // A sound without a clip finishes at once. Otherwise it must have started, so a running
        // delay is not taken for the end, and a looping source does not finish here.
        if (!_hasFinished &&
            (!source->Clip() || (_hasStartedPlaying && !source->IsPlaying() && !source->Loop())))
            Finish();
    }

    // Outside the Playing block, so a sound that has already finished is also released if
    // _autoDestroy is turned on afterwards.
    if (_hasFinished && _autoDestroy) StopAndDestroy();
}

EffectSoundInstance& EffectSoundInstance::SetMixerGroup(const engine::AudioMixerGroup& mixerGroup) {
    SoundInstance::SetMixerGroup(mixerGroup);
    if (engine::AudioSource* source = AudioSource()) source->SetOutputGroup(mixerGroup);
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetVolumeMultiplier(float multiplier) {
    SoundInstance::SetVolumeMultiplier(multiplier);
    // Pushed now rather than on the next update, so the change also reaches a source that is not
    // playing.
    PushVolume();
    return *this;
}

EffectSoundInstance& EffectSoundInstance::SetPitchMultiplier(float multiplier) {
    SoundInstance::SetPitchMultiplier(multiplier);
    PushPitch();
    return *this;
}

std::nullptr_t EffectSoundInstance::StopAndDestroy() {
    // The source is silenced before the base class lets go of the instance.
    if (engine::AudioSource* source = AudioSource()) source->Stop();
    return SoundInstance::StopAndDestroy();
}

EffectSoundInstance& EffectSoundInstance::Resume() {
    // Only the state changes; the next UpdateSound calls Play, because Pause cleared
    // _hasStartedPlaying.
    if (_state == State::Paused) _state = State::Playing;
    return *this;
}

EffectSoundInstance& EffectSoundInstance::Pause() {
    if (_state != State::Playing) return *this;
    // Clearing this lets UpdateSound start the source again after Resume, and keeps the silent
    // source from counting as finished. Any delay left in _delayTimer is kept.
    _hasStartedPlaying = false;
    if (engine::AudioSource* source = AudioSource()) source->Pause();
    _state = State::Paused;
    return *this;
}

std::string EffectSoundInstance::GetStatusString() {
    const engine::AudioClipPtr clip = Clip();
    if (!clip) return "No clip";
    // Shows the base values, without multipliers or filters.
    return clip->Name() + " (Volume: " + engine::text::FormatFixed(static_cast<double>(_baseVolume), 2) +
           ", Pitch: " + engine::text::FormatFixed(static_cast<double>(_basePitch), 2) + ")";
}

float EffectSoundInstance::GetCurrentPitch() {
    float pitch = 1.0f;
    const engine::AudioSource* source = AudioSource();
    if (source && source->Clip()) {
        // This is the pitch from the last push, as the new one is still being computed. Filters
        // receive time and length in heard seconds.
        const float sourcePitch = source->Pitch();
        const float time = source->Time() / sourcePitch;
        const float clipLength = source->Clip()->Length() / sourcePitch;
        for (size_t i = 0; i < _filters.size(); ++i) pitch *= _filters[i]->GetPitchMultiplier(time, clipLength);
    }
    return pitch * _basePitch * _pitchMultiplier * _parentPitchMultiplier;
}

float EffectSoundInstance::GetCurrentVolume() {
    float volume = 1.0f;
    const engine::AudioSource* source = AudioSource();
    if (source && source->Clip()) {
        const float sourcePitch = source->Pitch();
        const float time = source->Time() / sourcePitch;
        const float clipLength = source->Clip()->Length() / sourcePitch;
        for (size_t i = 0; i < _filters.size(); ++i) volume *= _filters[i]->GetVolumeMultiplier(time, clipLength);
    }
    volume *= _baseVolume * _volumeMultiplier * _parentVolumeMultiplier;
    // Clamped only after all factors are in, so a multiplier above 1 can make up for a low one:
    // 0.5 x 3 x 0.5 gives 0.75, while 0.5 x 3 x 1 is cut to 1.
    return engine::math::Clamp01(volume);
}

void EffectSoundInstance::PushVolume() {
    // Volumes stay linear up to this point; the logarithmic mapping is applied once, on the way to
    // the source.
    if (engine::AudioSource* source = AudioSource())
        source->SetVolume(Framework::MathUtils::GetLogarithmicVolume(GetCurrentVolume()));
}

void EffectSoundInstance::PushPitch() {
    if (engine::AudioSource* source = AudioSource()) source->SetPitch(GetCurrentPitch());
}

// ---- Impact ----

ImpactSoundInstance& ImpactSoundInstance::SetImpactVelocity(float impactVelocity) {
    // A negative velocity counts as no impact, not as its magnitude.
    _impactVelocity = NonNegative(impactVelocity);
    return *this;
}

ImpactSoundInstance& ImpactSoundInstance::SetVelocityRange(float minMagnitude, float maxMagnitude) {
    _velocityRange = Framework::FloatRange(NonNegative(minMagnitude), NonNegative(maxMagnitude));
    return *this;
}

float ImpactSoundInstance::GetCurrentVolume() {
    // Scales the already clamped volume: 0.8 with a proportion of 0.5 gives 0.4.
    return EffectSoundInstance::GetCurrentVolume() * _velocityRange.GetProportion(_impactVelocity);
}

std::string ImpactSoundInstance::GetStatusString() {
    const engine::AudioClipPtr clip = Clip();
    if (!clip) return "No clip";
    // The same proportion that scales the volume, as a whole percentage: 0.5 reads "50%". The
    // volume printed beside it is the unscaled base.
    const double percent = static_cast<double>(_velocityRange.GetProportion(_impactVelocity)) * 100.0;
    return clip->Name() + " (Velocity: " + engine::text::FormatFixed(percent, 0) + "%" +
           ", Volume: " + engine::text::FormatFixed(static_cast<double>(_baseVolume), 2) +
           ", Pitch: " + engine::text::FormatFixed(static_cast<double>(_basePitch), 2) + ")";
}

}  // namespace SoundManager
