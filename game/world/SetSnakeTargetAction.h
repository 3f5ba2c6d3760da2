/*
 * Holds the snakes and the one target they share until Execute passes it on.
 */
#pragma once
// Gives each of its snakes the target to head for.
#include <vector>

#include "game/world/TriggerComponent.h"

namespace Game {

// A forward declaration is enough for the references here; the .cpp includes the full type to call
// SetTarget.
class Snake;

class SetSnakeTargetAction final : public TriggerAction {
    ENGINE_TYPE(SetSnakeTargetAction, TriggerAction, "Game.SetSnakeTargetAction");

public:
    SetSnakeTargetAction() = default;
    SetSnakeTargetAction(const SetSnakeTargetAction& other)
        : TriggerAction(other), _snakes(other._snakes), _target(other._target) {}

    void Execute() override;
    std::string GetDescription() const override { return "Set Snake Target"; }

    std::vector<engine::Ref<Snake>> _snakes;
    engine::Ref<engine::Transform> _target;
};

}  // namespace Game
