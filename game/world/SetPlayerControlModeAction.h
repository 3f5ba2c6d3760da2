#pragma once
// Hands the player to the cut-scene or back to the player's own control.
#include "game/player/Player.h"
#include "game/world/TriggerComponent.h"

namespace Game {

class SetPlayerControlModeAction final : public TriggerAction {
    ENGINE_TYPE(SetPlayerControlModeAction, TriggerAction, "Game.SetPlayerControlModeAction");

public:
    SetPlayerControlModeAction() = default;
    SetPlayerControlModeAction(const SetPlayerControlModeAction& other) : TriggerAction(other), _mode(other._mode) {}

    void Execute() override;
    // "Set Control Mode: " and the mode's name.
    std::string GetDescription() const override;

    PlayerControlMode _mode = PlayerControlMode::PlayerControlled;
};

}  // namespace Game
