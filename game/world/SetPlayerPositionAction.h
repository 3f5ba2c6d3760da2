#pragma once
// Puts the player object at its transform's world position and rotation.
#include "game/world/TriggerComponent.h"

namespace Game {

class SetPlayerPositionAction final : public TriggerAction {
    ENGINE_TYPE(SetPlayerPositionAction, TriggerAction, "Game.SetPlayerPositionAction");

public:
    SetPlayerPositionAction() = default;
    SetPlayerPositionAction(const SetPlayerPositionAction& other)
        : TriggerAction(other), _positionTransform(other._positionTransform) {}

    void Execute() override;
    std::string GetDescription() const override { return "Set Player Position"; }

    engine::Ref<engine::Transform> _positionTransform;
};

}  // namespace Game
