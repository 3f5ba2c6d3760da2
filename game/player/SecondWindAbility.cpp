/*
 * Brings the player back through two routines started together: one waits, counts progress and
 * resurrects the health, the other moves the music mixer to a second snapshot and back. They don't
 * wait for each other, so only their tuned durations keep them in step. Both test their reference
 * to the ability after a yield, since it may be gone by then.
 */
#include "game/player/SecondWindAbility.h"

#include "game/player/Health.h"
#include "game/player/IPlayer.h"
#include "game/state/GameSlots.h"
#include "game/state/Music.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

// The shortest real-time wait between the two snapshot transitions.
constexpr float kMinSnapshotDelay = 0.01f;

}  // namespace

void SecondWindAbility::StartResurrection() {
    // Spent before the routines start, so CanResurrect() already reads false during the delay; the
    // flag isn't tested here.
    _canResurrect = false;
    StartRoutine(ResurrectionSequence(this));
    StartRoutine(AudioFade(this));
}

engine::Routine SecondWindAbility::ResurrectionSequence(engine::Ref<SecondWindAbility> self) {
    self->_resurrectionProgress = 0.0f;
    self->_isResurrecting = true;
    co_yield engine::WaitSeconds{self->_resurrectionDelay};
    if (!self) co_return;
    if (self->_resurrectionSound) SoundManager::EffectSoundBankExtenstions::Play(self->_resurrectionSound);
    // With a time of 1 and steps of 0.25, progress reads 0, 0.25, 0.5 and 0.75; the final 1 is set
    // after the loop. A time of zero skips the loop and its division.
    for (float t = 0.0f; t < self->_resurrectionTime; t += engine::Time::Step()) {
        self->_resurrectionProgress = t / self->_resurrectionTime;
        co_yield engine::NextFrame{};
        if (!self) co_return;
    }
    IPlayer* player = self->Owner().FindInParents<IPlayer>(engine::Inactive::Include);
    if (!player) player = IPlayer::LevelPlayer();
    if (Health* health = player ? player->PlayerHealth() : nullptr) health->Resurrect();
    const auto& attackers = GameSlots::Get().areAttackersPresent;
    if (attackers && attackers()) {
        if (const engine::Ref<Music> music = Music::Instance()) music->SpikeIntensity();
    }
    self->_resurrectionProgress = 1.0f;
    self->_isResurrecting = false;
}

engine::Routine SecondWindAbility::AudioFade(engine::Ref<SecondWindAbility> self) {
    if (engine::AudioMixer mixer = Music::Mixer()) mixer.TransitionTo("Resurrect", self->_audioSnapshotFadeInDuration);
    // The wait runs in real time and starts along with the fade in, not after it.
    co_yield engine::WaitRealSeconds{engine::math::Max(self->_audioSnapshotFadeDelay, kMinSnapshotDelay)};
    if (!self) co_return;
    if (engine::AudioMixer mixer = Music::Mixer()) mixer.TransitionTo("Normal", self->_audioSnapshotFadeOutDuration);
}

ENGINE_DESCRIBE(SecondWindAbility) {
    ENGINE_FIELD(_resurrectionDelay);
    ENGINE_FIELD(_resurrectionTime);
    ENGINE_FIELD(_resurrectionSound);
    ENGINE_FIELD(_audioSnapshotFadeInDuration);
    ENGINE_FIELD(_audioSnapshotFadeDelay);
    ENGINE_FIELD(_audioSnapshotFadeOutDuration);
}

}  // namespace Game
