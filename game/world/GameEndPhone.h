#pragma once
// The phone ringing at the end of the game: kicking it, or walking up to it, answers it, which
// starts the music, fades the screen out and loads the end-game screen.
#include "game/player/IDamagable.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace Game {

class GameEndPhone final : public engine::Behaviour, public IKickListener {
    ENGINE_TYPE(GameEndPhone, engine::Behaviour, "Game.GameEndPhone");

public:
    static constexpr float kFadeDuration = 0.55f;
    static constexpr float kLoadDelay = 0.35f;
    static constexpr float kKickShakeMagnitude = 2.0f;
    static constexpr float kKickShakeDuration = 1.0f;

    GameEndPhone() = default;
    GameEndPhone(const GameEndPhone& other);

    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider) override;
    // Once: with kick feedback the kick sound and a camera shake; the music; the fade and the
    // end-game screen.
    void AnswerPhone(bool playKickFeedback);

    bool IsAnswering() const noexcept { return _isAnswering; }

    engine::Ref<SoundManager::EffectSoundBank> _ringSound;
    engine::Ref<SoundManager::EffectSoundBank> _kickSound;
    bool _answerWhenPlayerIsNear = true;
    float _autoAnswerDistance = 5.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    static engine::Routine Answer();

    bool _isAnswering = false;
};

}  // namespace Game
