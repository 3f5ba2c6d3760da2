#pragma once
// Tries to fire at every kick of its world object. Subscribed at creation, never removed.
#include "game/world/Trigger.h"

namespace engine {
class Collider;
}

namespace Game {

class PlayerMeleeAttack;
class WorldObject;

class ObjectKickedTrigger final : public Trigger, public IDrawTriggerGizmos {
    ENGINE_TYPE(ObjectKickedTrigger, Trigger, "Game.ObjectKickedTrigger");

public:
    ObjectKickedTrigger() = default;
    ObjectKickedTrigger(const ObjectKickedTrigger& other) : Trigger(other), _object(other._object) {}

    // "Kick Trigger: " and the object's name; empty without an object.
    std::string GetDescription() const override;
    // A dotted line at the object; nothing without one.
    std::vector<TriggerGizmo> GetTriggerGizmos() const override;

    engine::Ref<WorldObject> _object;

protected:
    void OnCreate() override;

private:
    void OnObjectKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                        engine::Collider* collider);
};

}  // namespace Game
