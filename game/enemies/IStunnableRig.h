#pragma once
// A rig that plays a stun.
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace Game {

class Damage;

class IStunnableRig {
    ENGINE_INTERFACE(IStunnableRig, "Game.IStunnableRig");

public:
    virtual ~IStunnableRig() = default;
    virtual void Stun(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                      engine::Component* source, engine::Collider* target) = 0;
    // The enemy-state type the enemy changes to after the stun.
    virtual const engine::TypeInfo* GetStunState() const = 0;
};

}  // namespace Game
