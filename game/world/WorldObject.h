#pragma once
// A level object the player's attacks act on: the kick tells it, then pushes its body.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Collider;
}

namespace Game {

class PlayerMeleeAttack;

class WorldObject : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(WorldObject, engine::Behaviour, "Game.WorldObject");

public:
    // Once per kick that reaches one of the object's colliders.
    virtual void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                          engine::Collider* collider);

protected:
    WorldObject() = default;
    WorldObject(const WorldObject&) = default;
};

}  // namespace Game
