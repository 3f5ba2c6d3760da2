#pragma once
// A sound instance: one playing (or ready) sound, a component on a pooled scene object that
// the sound pool creates, hands out and takes back.
//
// Every active instance updates itself once per frame, late in the frame, on unscaled time
// capped at the maximum frame step, so sounds keep their timing while the game is slowed
// down or paused. Pooled instances sit on inactive objects and are not updated.
//
// States: Pooled -> Fetched (the pool hands it out) -> Playing (Play2D / Play3D / Play) <->
// Paused; StopAndDestroy returns it to the pool from any fetched state. Finishing is a flag:
// the finish callbacks run once, on the transition, and an instance with auto-destroy on then
// returns itself. Everything a user set on an instance is forgotten at the return.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankFilter.h"

namespace SoundManager {

class SoundInstance;

// Where sound instances come from. FetchFromPool hands out a ready instance of exactly the
// class M; ReturnToPool takes one back.
class ISoundPool {
public:
    virtual ~ISoundPool() = default;

    template <class M>
    M& FetchFromPool() {
        return static_cast<M&>(FetchFromPool(engine::TypeOf<M>()));
    }
    template <class M>
    void ReturnToPool(M& sound) {
        ReturnToPool(engine::TypeOf<M>(), sound);
    }

    // The type-erased forms behind the two above: `type` is the exact class handed out;
    // `asType` is the class the caller returns the sound as.
    virtual SoundInstance& FetchFromPool(const engine::TypeInfo& type) = 0;
    virtual void ReturnToPool(const engine::TypeInfo& asType, SoundInstance& sound) = 0;
};

using SoundFilterPtr = std::shared_ptr<SoundBankFilter>;

class SoundInstance : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(SoundInstance, engine::Behaviour, "SoundManager.SoundInstance");

public:
    enum class State : int32_t { Pooled = 0, Fetched = 1, Playing = 2, Paused = 3 };
    enum class PositionMode : int32_t { TwoDimensional = 0, FixedPosition = 1, FollowingTransform = 2 };

    ~SoundInstance() override = default;

    // ---- Properties ----
    float VolumeMultiplier() const { return _volumeMultiplier; }
    float PitchMultiplier() const { return _pitchMultiplier; }
    bool HasFinished() const { return _hasFinished; }
    bool IsFadingIn() const { return _fadeSpeed > 0.0f; }
    bool IsFadingOut() const { return _fadeSpeed < 0.0f; }
    bool IsPooled() const { return _state == State::Pooled; }
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsPersistant() const { return _isPersistant; }
    const engine::AudioMixerGroup& MixerGroup() const { return _mixerGroup; }
    bool AutoDestroy() const { return _autoDestroy; }
    bool IsDelayed() const { return _delayTimer > 0.0f; }
    float CurrentDelay() const { return _delayTimer; }
    State CurrentState() const { return _state; }
    PositionMode CurrentPositionMode() const { return _positionMode; }
    const engine::Ref<engine::Transform>& FollowTransform() const { return _followTransform; }
    float ParentVolumeMultiplier() const { return _parentVolumeMultiplier; }
    float ParentPitchMultiplier() const { return _parentPitchMultiplier; }
    float DelayDuration() const { return _delayDuration; }
    const std::vector<SoundFilterPtr>& Filters() const { return _filters; }
    ISoundPool* SoundPool() const { return _soundPool; }
    // Rises by one at every fetch from a pool, so that an owner can tell whether the
    // instance it registered is still the same use of the object.
    uint32_t FetchCount() const { return _fetchCount; }

    // ---- Starting ----
    void Play2D();
    void Play3D(const engine::Vec3& position);
    void Play3D(const engine::Ref<engine::Transform>& followTransform);
    // By mode: FollowingTransform follows `followTransform`, FixedPosition plays at
    // `position`, TwoDimensional plays in 2D; any other value changes nothing.
    void Play(PositionMode mode, const engine::Ref<engine::Transform>& followTransform,
              const engine::Vec3& position);

    // Set by an owning composite sound, unclamped.
    void SetParentMultipliers(float volumeMultiplier, float pitchMultiplier);
    // Called once when the sound finishes, in the order added.
    SoundInstance& OnFinish(std::function<void()> callback);
    // Sets the finished flag and runs the finish callbacks, once.
    void Finish();

    // ---- Overridable operations ----
    virtual void Reset();
    // Lists the filter only when it is enabled.
    virtual SoundInstance& AddFilter(const SoundFilterPtr& filter);
    virtual void RemoveFilters();
    virtual SoundInstance& Rewind();
    virtual void UpdateSound(float deltaTime);
    virtual SoundInstance& SetPersistant(bool persistant);
    virtual SoundInstance& SetMixerGroup(const engine::AudioMixerGroup& mixerGroup);
    virtual SoundInstance& SetAutoDestroy(bool autoDestroy);
    // Moves the volume multiplier towards `target` by clamp01(speed x the frame step).
    virtual SoundInstance& LerpVolumeMultiplier(float target, float speed);
    virtual SoundInstance& FadeOut(float fadeDuration, bool startFromOne);
    virtual SoundInstance& FadeIn(float fadeDuration, bool startFromZero);
    virtual SoundInstance& FadeOutAndDestroy(float fadeDuration, bool startFromOne);
    virtual SoundInstance& FadeInAndDestroy(float fadeDuration, bool startFromZero);
    virtual SoundInstance& StopFading();
    virtual SoundInstance& SetVolumeMultiplier(float multiplier);
    virtual SoundInstance& SetPitchMultiplier(float multiplier);
    virtual SoundInstance& SetDelay(float delayDuration);
    // Only the pool calls these two.
    virtual void OnFetchedFromPool(ISoundPool* soundPool);
    virtual void OnReturnedToPool();
    // Back to the pool; always empty, so that callers can clear their handle with the result.
    // An instance that holds no pool is left as it is.
    virtual std::nullptr_t StopAndDestroy();
    virtual SoundInstance& Resume() = 0;
    virtual SoundInstance& Pause() = 0;
    virtual std::string GetStatusString() = 0;

    // The step sound instances run on: the unscaled frame step capped at the maximum step.
    static float FrameDeltaTime();

protected:
    SoundInstance() = default;
    SoundInstance(const SoundInstance& other) = default;

    void OnLateFrame() override;

    float _pitchMultiplier = 1.0f;
    float _volumeMultiplier = 1.0f;
    float _parentPitchMultiplier = 1.0f;
    float _parentVolumeMultiplier = 1.0f;
    float _fadeSpeed = 0.0f;
    engine::Ref<engine::Transform> _followTransform;
    PositionMode _positionMode = PositionMode::TwoDimensional;
    bool _isPersistant = false;
    engine::AudioMixerGroup _mixerGroup;
    ISoundPool* _soundPool = nullptr;
    std::vector<std::function<void()>> _onFinish;
    State _state = State::Pooled;
    bool _autoDestroy = true;
    bool _destroyAtEndOfFade = false;
    engine::Ref<SoundInstance> _parentSound;
    std::vector<SoundFilterPtr> _filters;
    float _delayTimer = 0.0f;
    float _delayDuration = 0.0f;
    bool _hasFinished = false;

private:
    uint32_t _fetchCount = 0;
    uint32_t _resetCount = 0;
};

}  // namespace SoundManager
