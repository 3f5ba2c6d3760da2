/*
 * Keeps one sound's volume, pitch, delay, fade and finish state, changed through chainable
 * setters. The fade methods do little more than store a signed speed; UpdateSound, run from
 * OnLateFrame, applies it and may hand the instance back through StopAndDestroy. The pool's two
 * hooks, one at fetch and one at return, both run Reset to drop the settings of the previous use.
 * _resetCount lets Finish notice a Reset made inside one of its own callbacks.
 */
#include "sound/SoundInstance.h"

#include <limits>
#include <utility>

#include "platform/core/Time.h"
#include "platform/math/Scalar.h"

namespace SoundManager {

float SoundInstance::FrameDeltaTime() {
    return engine::math::Min(engine::Time::UnscaledStep(), engine::Time::MaxStep());
}

void SoundInstance::OnLateFrame() { UpdateSound(FrameDeltaTime()); }

// ---- Starting ----

void SoundInstance::Play2D() {
    _positionMode = PositionMode::TwoDimensional;
    _state = State::Playing;
}

void SoundInstance::Play3D(const engine::Vec3& position) {
    GetTransform().SetPosition(position);
    _positionMode = PositionMode::FixedPosition;
    _state = State::Playing;
}

void SoundInstance::Play3D(const engine::Ref<engine::Transform>& followTransform) {
    _followTransform = followTransform;
    _positionMode = PositionMode::FollowingTransform;
    _state = State::Playing;
}

void SoundInstance::Play(PositionMode mode, const engine::Ref<engine::Transform>& followTransform,
                         const engine::Vec3& position) {
    switch (mode) {
        case PositionMode::FollowingTransform:
            Play3D(followTransform);
            break;
        case PositionMode::FixedPosition:
            Play3D(position);
            break;
        case PositionMode::TwoDimensional:
            Play2D();
            break;
        default:
            break;
    }
}

void SoundInstance::SetParentMultipliers(float volumeMultiplier, float pitchMultiplier) {
    _parentVolumeMultiplier = volumeMultiplier;
    _parentPitchMultiplier = pitchMultiplier;
}

// The callback must not be empty, because Finish calls it unchecked and an empty std::function
// throws. One added after the sound has finished waits for Rewind and another Finish.
SoundInstance& SoundInstance::OnFinish(std::function<void()> callback) {
    _onFinish.push_back(std::move(callback));
    return *this;
}

// The flag is set before the callbacks run, so a callback that calls Finish again returns at once.
// The list is kept for use after a Rewind: with A and B listed and B adding C, this pass runs A
// and B and leaves A, B, C. If a callback causes a Reset, the remaining old callbacks still run,
// but only those added since that Reset stay listed.
void SoundInstance::Finish() {
    if (_hasFinished) return;
    _hasFinished = true;
    // A callback may stop this sound, which resets it and empties the list; run them from a
    // list of our own and put it back only when the sound is still in the same use.
    const uint32_t resets = _resetCount;
    std::vector<std::function<void()>> running;
    running.swap(_onFinish);
    for (size_t i = 0; i < running.size(); ++i) running[i]();
    if (_resetCount != resets) return;
    for (auto& added : _onFinish) running.push_back(std::move(added));
    _onFinish.swap(running);
}

// ---- Overridable operations ----

void SoundInstance::Reset() {
    // Tells a Finish that is still running callbacks that its list belongs to an earlier use.
    // _state and _soundPool are left alone here; the two pool hooks set them afterwards.
    ++_resetCount;
    _delayTimer = 0.0f;
    _delayDuration = 0.0f;
    _fadeSpeed = 0.0f;
    _pitchMultiplier = 1.0f;
    _volumeMultiplier = 1.0f;
    _parentPitchMultiplier = 1.0f;
    _parentVolumeMultiplier = 1.0f;
    _onFinish.clear();
    _isPersistant = false;
    _hasFinished = false;
    _destroyAtEndOfFade = false;
    _followTransform.Reset();
    _mixerGroup = engine::AudioMixerGroup();
    _autoDestroy = true;
    _positionMode = PositionMode::TwoDimensional;
    GetTransform().SetPosition(engine::Vec3{});
    RemoveFilters();
}

SoundInstance& SoundInstance::AddFilter(const SoundFilterPtr& filter) {
    if (filter && filter->IsEnabled()) _filters.push_back(filter);
    return *this;
}

void SoundInstance::RemoveFilters() { _filters.clear(); }

SoundInstance& SoundInstance::Rewind() {
    _hasFinished = false;
    return *this;
}

void SoundInstance::UpdateSound(float deltaTime) {
    // A zero step moves nothing, even under an unbounded fade speed.
    const float step = deltaTime > 0.0f ? _fadeSpeed * deltaTime : 0.0f;
    if (_fadeSpeed != 0.0f && _destroyAtEndOfFade) {
        const float next = _volumeMultiplier + step;
        // The comparison is strict, so landing exactly on 0 or 1 does not end the sound. At speed
        // -0.5 and steps of 0.25 s, the volume falls from 1 to 0 in eight updates, and the ninth,
        // which would give -0.125, stops it.
        if (next > 1.0f || next < 0.0f) {
            StopAndDestroy();
            return;
        }
    }
    for (size_t i = 0; i < _filters.size(); ++i) _filters[i]->Update(deltaTime);
    _volumeMultiplier = engine::math::Clamp01(_volumeMultiplier + step);
}

SoundInstance& SoundInstance::SetPersistant(bool persistant) {
    _isPersistant = persistant;
    return *this;
}

SoundInstance& SoundInstance::SetMixerGroup(const engine::AudioMixerGroup& mixerGroup) {
    _mixerGroup = mixerGroup;
    return *this;
}

SoundInstance& SoundInstance::SetAutoDestroy(bool autoDestroy) {
    _autoDestroy = autoDestroy;
    return *this;
}

SoundInstance& SoundInstance::LerpVolumeMultiplier(float target, float speed) {
    // Clamping the share keeps a long frame from overshooting the target. With speed 4 and a step
    // of 0.05 s the share is 0.2, so two calls take the volume from 1 towards 0 as 0.8, then 0.64.
    const float t = engine::math::Clamp01(speed * FrameDeltaTime());
    _volumeMultiplier += (engine::math::Clamp01(target) - _volumeMultiplier) * t;
    return *this;
}

// The speed is that of a full fade from 1 to 0, so a 2 s fade that starts at 0.5 reaches 0 after 1
// s.
SoundInstance& SoundInstance::FadeOut(float fadeDuration, bool startFromOne) {
    if (fadeDuration == 0.0f) {
        _volumeMultiplier = 0.0f;
        return *this;
    }
    if (startFromOne) _volumeMultiplier = 1.0f;
    // A negative duration completes the fade at the next update.
    _fadeSpeed = fadeDuration < 0.0f ? -std::numeric_limits<float>::infinity() : -1.0f / fadeDuration;
    return *this;
}

SoundInstance& SoundInstance::FadeIn(float fadeDuration, bool startFromZero) {
    if (fadeDuration == 0.0f) {
        _volumeMultiplier = 1.0f;
        return *this;
    }
    if (startFromZero) _volumeMultiplier = 0.0f;
    _fadeSpeed = fadeDuration < 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / fadeDuration;
    return *this;
}

SoundInstance& SoundInstance::FadeOutAndDestroy(float fadeDuration, bool startFromOne) {
    _destroyAtEndOfFade = true;
    return FadeOut(fadeDuration, startFromOne);
}

SoundInstance& SoundInstance::FadeInAndDestroy(float fadeDuration, bool startFromZero) {
    _destroyAtEndOfFade = true;
    return FadeIn(fadeDuration, startFromZero);
}

// The destroy flag is cleared with the speed; left set, it would make the next plain fade end in
// StopAndDestroy too.
SoundInstance& SoundInstance::StopFading() {
    _destroyAtEndOfFade = false;
    _fadeSpeed = 0.0f;
    return *this;
}

SoundInstance& SoundInstance::SetVolumeMultiplier(float multiplier) {
    _volumeMultiplier = engine::math::Clamp01(multiplier);
    return *this;
}

SoundInstance& SoundInstance::SetPitchMultiplier(float multiplier) {
    _pitchMultiplier = multiplier;
    return *this;
}

SoundInstance& SoundInstance::SetDelay(float delayDuration) {
    // Negative and NaN durations both fail this test and become 0, meaning no delay.
    const float d = delayDuration > 0.0f ? delayDuration : 0.0f;
    _delayTimer = d;
    _delayDuration = d;
    return *this;
}

void SoundInstance::OnFetchedFromPool(ISoundPool* soundPool) {
    Reset();
    _soundPool = soundPool;
    _state = State::Fetched;
    ++_fetchCount;
}

// Dropping the pool pointer makes a later StopAndDestroy do nothing until the next fetch.
void SoundInstance::OnReturnedToPool() {
    Reset();
    _soundPool = nullptr;
    _state = State::Pooled;
}

std::nullptr_t SoundInstance::StopAndDestroy() {
    if (ISoundPool* pool = _soundPool) pool->ReturnToPool<SoundInstance>(*this);
    return nullptr;
}

}  // namespace SoundManager
