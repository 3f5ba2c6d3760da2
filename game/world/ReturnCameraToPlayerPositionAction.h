#pragma once
// Moves the player camera from where it is back to the player's eyes over a duration of
// scaled time, easing position and rotation each by its own curve. The poses are taken once,
// at execution.
#include "framework/math/Easing.h"
#include "game/world/TriggerComponent.h"

namespace Game {

class ReturnCameraToPlayerPositionAction final : public TriggerAction {
    ENGINE_TYPE(ReturnCameraToPlayerPositionAction, TriggerAction, "Game.ReturnCameraToPlayerPositionAction");

public:
    // The eyes sit this far below the top of the player.
    static constexpr float kEyeDrop = 0.25f;

    ReturnCameraToPlayerPositionAction() = default;
    ReturnCameraToPlayerPositionAction(const ReturnCameraToPlayerPositionAction& other)
        : TriggerAction(other),
          _duration(other._duration),
          _positionEasing(other._positionEasing),
          _rotationEasing(other._rotationEasing) {}

    void Execute() override;
    std::string GetDescription() const override { return "Return Camera To Player Position"; }

    float _duration = 0.0f;
    Framework::EasingType _positionEasing = Framework::EasingType::Linear;
    Framework::EasingType _rotationEasing = Framework::EasingType::Linear;
};

}  // namespace Game
