#pragma once
// Fires when the player walks into the trigger volume on its object. Every other layer is
// ignored.
#include "game/world/Trigger.h"

namespace engine {
class BoxCollider;
}

namespace Game {

class AreaTrigger final : public Trigger, public IDrawTriggerGizmos {
    ENGINE_TYPE(AreaTrigger, Trigger, "Game.AreaTrigger");

public:
    AreaTrigger() = default;
    AreaTrigger(const AreaTrigger& other) : Trigger(other) {}

    std::string GetDescription() const override { return "Area Trigger"; }
    // The footprint of the box collider in world space; nothing without one.
    std::vector<TriggerGizmo> GetTriggerGizmos() const override;

protected:
    void OnTriggerBegin(engine::Collider& other) override;

private:
    // Found on first use.
    mutable engine::Ref<engine::BoxCollider> _boxCollider;
};

}  // namespace Game
