/*
 * Runs the ending from a ringing phone. A kick or the distance check in OnFrame both go through
 * AnswerPhone, which lets only the first call pass, starts the music and launches the Answer
 * routine. That routine raises the HUD fade frame by frame, waits, then loads the end screen.
 */
#include "game/world/GameEndPhone.h"

#include "game/player/CameraShake.h"
#include "game/player/IPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameState.h"
#include "game/state/Music.h"
#include "platform/core/Time.h"
#include "sound/EffectSoundInstance.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

// The answering flag is not copied, so a copy of an answered phone can be answered again.
GameEndPhone::GameEndPhone(const GameEndPhone& other)
    : engine::Behaviour(other),
      _ringSound(other._ringSound),
      _kickSound(other._kickSound),
      _answerWhenPlayerIsNear(other._answerWhenPlayerIsNear),
      _autoAnswerDistance(other._autoAnswerDistance) {}

void GameEndPhone::OnFirstFrame() {
    // Play can yield an empty reference, in which case there is no ring to loop.
    if (engine::Ref<SoundManager::EffectSoundInstance> ring =
            SoundManager::EffectSoundBankExtenstions::Play(_ringSound, GetTransform().Position()))
        ring->SetLooping(true);
}

void GameEndPhone::OnFrame() {
    if (_isAnswering || !_answerWhenPlayerIsNear || !Player::Instance()) return;
    // A straight-line distance, height included, with the limit itself counting as near. Walking
    // up gives no kick sound or shake.
    if ((Player::Position() - GetTransform().Position()).Length() <= _autoAnswerDistance) AnswerPhone(false);
}

void GameEndPhone::OnKicked(const PlayerMeleeAttack&, const engine::Vec3&, const engine::Vec3&, engine::Collider*) {
    AnswerPhone(true);
}

void GameEndPhone::AnswerPhone(bool playKickFeedback) {
    if (_isAnswering) return;
    // Set before anything else and not cleared afterwards, so later kicks and frames cannot start
    // a second fade and load.
    _isAnswering = true;
    if (playKickFeedback) {
        SoundManager::EffectSoundBankExtenstions::Play(_kickSound);
        if (const Player* player = Player::Instance().TryGet())
            if (PlayerCamera* camera = player->Camera())
                if (CameraShake* shake = camera->GetCameraShake()) shake->AddShake(kKickShakeMagnitude, kKickShakeDuration);
    }
    if (Music* music = Music::Instance().TryGet()) music->PlayMusic();
    StartRoutine(Answer());
}

engine::Routine GameEndPhone::Answer() {
    const auto fade = [](float level) {
        // With the slot empty the fade is skipped, but the routine still runs its course and loads
        // the screen.
        if (const auto& setFade = ServiceSlots::Get().setHudFadeLevel) setFade(level);
    };
    for (float elapsed = 0.0f; elapsed < kFadeDuration; elapsed += engine::Time::Step()) {
        fade(elapsed / kFadeDuration);
        co_yield engine::NextFrame{};
    }
    // The loop stops once the time is used up, so its last level is below 1; this call makes the
    // screen fully faded before the wait.
    fade(1.0f);
    co_yield engine::WaitSeconds{kLoadDelay};
    GameState::LoadGameEndScreen();
}

ENGINE_DESCRIBE(GameEndPhone) {
    ENGINE_FIELD(_ringSound);
    ENGINE_FIELD(_kickSound);
    ENGINE_FIELD(_answerWhenPlayerIsNear);
    ENGINE_FIELD(_autoAnswerDistance);
    ENGINE_METHOD(AnswerPhone);
    type.Implements<IKickListener>();
}

}  // namespace Game
