#pragma once
// Plays its sound bank in 2D; nothing without a bank.
#include "game/world/TriggerComponent.h"
#include "sound/SoundBank.h"

namespace Game {

class PlaySoundAction final : public TriggerAction {
    ENGINE_TYPE(PlaySoundAction, TriggerAction, "Game.PlaySoundAction");

public:
    PlaySoundAction() = default;
    PlaySoundAction(const PlaySoundAction& other) : TriggerAction(other), _soundBank(other._soundBank) {}

    void Execute() override;
    // "Play sound: " and the bank's name; empty without a bank.
    std::string GetDescription() const override;

    engine::Ref<SoundManager::EffectSoundBank> _soundBank;
};

}  // namespace Game
