#pragma once
// A blast that explosive things carry. Exploding it at a point hurts every damageable thing in
// sight inside the damage radius once with the full amounts, pushes the bodies in sight up to
// two metres further, tells explosion listeners and shakes and shell-shocks the player's camera
// by its distance. A blast set off from inside another keeps its own working state.
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace Game {

class Explosion {
    ENGINE_TYPE(Explosion, engine::NoBase, "Game.Explosion");

public:
    static constexpr float EXPLOSION_DAMAGE = 100.0f;
    static constexpr float ADDITIONAL_PHYSICS_RADIUS = 2.0f;
    static constexpr float MIN_ADDITIONAL_SHELLSHOCK_RADIUS = 5.0f;
    static constexpr float MAX_ADDITIONAL_SHELLSHOCK_RADIUS = 12.0f;
    static constexpr int kMaxColliders = 1000;

    Explosion() = default;
    Explosion(float doorOpeningRadius, float damageRadius, float force, float cameraShake)
        : DoorOpeningRadius(doorOpeningRadius), DamageRadius(damageRadius), Force(force), CameraShake(cameraShake) {}

    void Explode(const engine::Vec3& position, engine::Component* damageSource) const {
        Explode(position, damageSource, EXPLOSION_DAMAGE, EXPLOSION_DAMAGE);
    }
    void Explode(const engine::Vec3& position, engine::Component* damageSource, float playerDamage,
                 float enemyDamage) const;

    // Whether a ray from the position to the collider's centre meets nothing that blocks
    // explosions before the collider; `toCollider` runs from the position to the centre.
    static bool IsColliderInLOS(const engine::Vec3& position, engine::Collider& collider, engine::Vec3& toCollider);

    float DoorOpeningRadius = 0.0f;
    float DamageRadius = 0.0f;
    float Force = 0.0f;
    float CameraShake = 0.0f;
};

}  // namespace Game
