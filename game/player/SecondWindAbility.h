#pragma once
// One resurrection per level: a while after the player's death its health comes back full.
#include "game/player/Ability.h"
#include "sound/SoundBank.h"

namespace Game {

class SecondWindAbility final : public Ability {
    ENGINE_TYPE(SecondWindAbility, Ability, "Game.SecondWindAbility");

public:
    bool IsResurrecting() const noexcept { return _isResurrecting; }
    float ResurrectionProgress() const noexcept { return _resurrectionProgress; }
    bool CanResurrect() const noexcept { return _canResurrect; }

    // Spends the ability: after the delay, progress runs over the resurrection time, then the
    // player's health is resurrected. The music fades through the "Resurrect" snapshot.
    void StartResurrection();

    float _resurrectionDelay = 2.0f;
    float _resurrectionTime = 1.0f;
    engine::Ref<SoundManager::EffectSoundBank> _resurrectionSound;
    float _audioSnapshotFadeInDuration = 1.0f;
    float _audioSnapshotFadeDelay = 1.0f;
    float _audioSnapshotFadeOutDuration = 1.0f;

private:
    static engine::Routine ResurrectionSequence(engine::Ref<SecondWindAbility> self);
    static engine::Routine AudioFade(engine::Ref<SecondWindAbility> self);

    bool _isResurrecting = false;
    bool _canResurrect = true;
    float _resurrectionProgress = 0.0f;
};

}  // namespace Game
