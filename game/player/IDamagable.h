#pragma once
// The small interfaces through which hits, deaths, revivals, kicks, explosions, interactions,
// aiming and interruptions reach the components that care. Implementers are found at run time
// on the struck or affected object and its ancestors (children, for health listeners).
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Collider;
class Component;
class Transform;
}  // namespace engine

namespace Game {

class Damage;
class Explosion;
class PlayerMeleeAttack;

// Takes hits. `position` is the world point of the hit, `direction` the blow's direction (zero
// from some dealers), `source` the dealer, `target` the struck collider.
class IDamagable {
    ENGINE_INTERFACE(IDamagable, "Game.IDamagable");

public:
    virtual ~IDamagable() = default;
    virtual void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                               engine::Component* source, engine::Collider* target) = 0;
};

// Told of the hit that killed.
class IDeathListener {
    ENGINE_INTERFACE(IDeathListener, "Game.IDeathListener");

public:
    virtual ~IDeathListener() = default;
    virtual void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                         engine::Component* source, engine::Collider* target) = 0;
};

class IResurrectListener {
    ENGINE_INTERFACE(IResurrectListener, "Game.IResurrectListener");

public:
    virtual ~IResurrectListener() = default;
    virtual void OnResurrect() = 0;
};

// Told once per kick for each implementer among the struck collider's ancestors.
class IKickListener {
    ENGINE_INTERFACE(IKickListener, "Game.IKickListener");

public:
    virtual ~IKickListener() = default;
    virtual void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                          engine::Collider* collider) = 0;
};

class IExplosionListener {
    ENGINE_INTERFACE(IExplosionListener, "Game.IExplosionListener");

public:
    virtual ~IExplosionListener() = default;
    virtual void OnExplosionNearby(const engine::Vec3& position, const Explosion& explosion, engine::Component* source) = 0;
};

class IInteractable {
    ENGINE_INTERFACE(IInteractable, "Game.IInteractable");

public:
    virtual ~IInteractable() = default;
    virtual void OnInteraction() = 0;
};

// A weapon that aims from a point of its own.
class IAimableWeapon {
    ENGINE_INTERFACE(IAimableWeapon, "Game.IAimableWeapon");

public:
    virtual ~IAimableWeapon() = default;
    virtual engine::Transform* GetAimTransform() = 0;
};

// Cancels an action an enemy has started.
class IInterruptable {
    ENGINE_INTERFACE(IInterruptable, "Game.IInterruptable");

public:
    virtual ~IInterruptable() = default;
    virtual void OnInterrupted() = 0;
};

}  // namespace Game
