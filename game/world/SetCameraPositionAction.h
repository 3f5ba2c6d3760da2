#pragma once
// Places the player camera at its transform's world position and rotation.
#include "game/world/TriggerComponent.h"

namespace Game {

class SetCameraPositionAction final : public TriggerAction {
    ENGINE_TYPE(SetCameraPositionAction, TriggerAction, "Game.SetCameraPositionAction");

public:
    SetCameraPositionAction() = default;
    SetCameraPositionAction(const SetCameraPositionAction& other)
        : TriggerAction(other), _positionTransform(other._positionTransform) {}

    void Execute() override;
    std::string GetDescription() const override { return "Set Camera Position"; }

    engine::Ref<engine::Transform> _positionTransform;
};

}  // namespace Game
