#pragma once
// Tries to fire when its previous trigger fires or its previous action executes, at once,
// inside that component's step; so chains without delays fire in one frame. Subscribed only
// while enabled.
#include "game/world/Trigger.h"

namespace Game {

class FollowOnTrigger final : public Trigger, public IDrawTriggerGizmos {
    ENGINE_TYPE(FollowOnTrigger, Trigger, "Game.FollowOnTrigger");

public:
    static constexpr const char* kPrefix = "Follow on: ";

    FollowOnTrigger() = default;
    FollowOnTrigger(const FollowOnTrigger& other)
        : Trigger(other), _previousTrigger(other._previousTrigger), _previousAction(other._previousAction) {}

    // "Follow on: " and what it follows, without repeating the prefix along a chain.
    std::string GetDescription() const override;
    // Arrows to the previous trigger's object, then to the previous action's, each when set.
    std::vector<TriggerGizmo> GetTriggerGizmos() const override;

    engine::Ref<Trigger> _previousTrigger;
    engine::Ref<TriggerAction> _previousAction;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnPreviousDone();
};

}  // namespace Game
