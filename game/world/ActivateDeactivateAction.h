#pragma once
// Activates its objects in order, then deactivates its other objects in order; an object in
// both lists ends inactive.
#include <vector>

#include "game/world/TriggerComponent.h"

namespace Game {

class ActivateDeactivateAction final : public TriggerAction {
    ENGINE_TYPE(ActivateDeactivateAction, TriggerAction, "Game.ActivateDeactivateAction");

public:
    ActivateDeactivateAction() = default;
    ActivateDeactivateAction(const ActivateDeactivateAction& other)
        : TriggerAction(other), _activateObjects(other._activateObjects), _deactivateObjects(other._deactivateObjects) {}

    void Execute() override;
    // "Activate: " and the names, then on a new line "Deactivate: " and the names; an empty
    // list leaves its part out.
    std::string GetDescription() const override;

    std::vector<engine::Ref<engine::SceneObject>> _activateObjects;
    std::vector<engine::Ref<engine::SceneObject>> _deactivateObjects;
};

}  // namespace Game
