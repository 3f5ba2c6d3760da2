/*
 * Runs a timed slow-down on unscaled time, because the scale it produces would otherwise stretch
 * its own countdown. An opened door sets the timer and starts the audio fade as a separate
 * routine. The frame update then moves the scale toward the slow value while the timer is above 0
 * and back to 1 afterwards, with the post-process level following.
 */
#include "game/player/BulletTimeAbility.h"

#include "framework/math/MathUtilsSmoothing.h"
#include "game/state/Music.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/Routine.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {
constexpr float kMinSnapshotDelay = 0.01f;

engine::Routine AudioFade(engine::Ref<BulletTimeAbility> self) {
    if (engine::AudioMixer mixer = Music::Mixer()) mixer.TransitionTo("Bullet Time", self->_audioSnapshotFadeInDuration);
    // Waits in real seconds, so the slowed clock does not lengthen the fade. The lower bound keeps
    // the two transitions apart even when the delay is set to 0.
    co_yield engine::WaitRealSeconds{engine::math::Max(self->_audioSnapshotFadeDelay, kMinSnapshotDelay)};
    if (!self) co_return;
    if (engine::AudioMixer mixer = Music::Mixer()) mixer.TransitionTo("Normal", self->_audioSnapshotFadeOutDuration);
}
}  // namespace

BulletTimeAbility::BulletTimeAbility(const BulletTimeAbility& other)
    : Ability(other),
      _duration(other._duration),
      _timeScale(other._timeScale),
      _audioSnapshotFadeInDuration(other._audioSnapshotFadeInDuration),
      _audioSnapshotFadeDelay(other._audioSnapshotFadeDelay),
      _audioSnapshotFadeOutDuration(other._audioSnapshotFadeOutDuration),
      _kickSlowmoSound(other._kickSlowmoSound) {}

void BulletTimeAbility::OnDoorOpened() {
    SoundManager::EffectSoundBankExtenstions::Play(_kickSlowmoSound);
    _timer = _duration;
    StartRoutine(AudioFade(engine::Ref<BulletTimeAbility>(this)));
}

void BulletTimeAbility::OnFrame() {
    using Framework::MathUtils::ApproachUnscaled;
    // The timer keeps falling below 0 after the slow time ends; only its sign matters here.
    _timer -= engine::Time::UnscaledStep();
    if (_timer > 0.0f) {
        // The level measures how much of the slow-down is reached: with _timeScale 0.2, a current
        // scale of 0.6 gives 1 - 0.4 / 0.8 = 0.5.
        _currentTimeScale = ApproachUnscaled(_currentTimeScale, _timeScale, 5.0f);
        // A slow scale of 1 slows nothing: the level is full at once.
        _postProcessLevel =
            _timeScale == 1.0f
                ? 1.0f
                : 1.0f - engine::math::Saturate((_currentTimeScale - _timeScale) / (1.0f - _timeScale));
    } else {
        _currentTimeScale = ApproachUnscaled(_currentTimeScale, 1.0f, 1.0f);
        _postProcessLevel = ApproachUnscaled(_postProcessLevel, 0.0f, 0.3f);
    }
}

ENGINE_DESCRIBE(BulletTimeAbility) {
    ENGINE_FIELD(_duration);
    ENGINE_FIELD(_timeScale);
    ENGINE_FIELD(_audioSnapshotFadeInDuration);
    ENGINE_FIELD(_audioSnapshotFadeDelay);
    ENGINE_FIELD(_audioSnapshotFadeOutDuration);
    ENGINE_FIELD(_kickSlowmoSound);
}

}  // namespace Game
