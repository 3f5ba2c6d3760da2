#pragma once
// A level object the player's attacks act on: it names its world material, the kick tells it,
// then pushes its body, and a bullet plays its material's hit sound.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Collider;
}

namespace Game {

class PlayerMeleeAttack;
class Projectile;
class WorldMaterial;

class WorldObject : public engine::Behaviour {
    ENGINE_TYPE(WorldObject, engine::Behaviour, "Game.WorldObject");

public:
    // Once per kick that reaches one of the object's colliders.
    virtual void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                          engine::Collider* collider);
    // The material's bullet sound at the position, after a random delay from its range.
    void OnBulletImpact(const Projectile& projectile, const engine::Vec3& position);

    const engine::Ref<Game::WorldMaterial>& WorldMaterial() const noexcept { return _material; }

    engine::Ref<Game::WorldMaterial> _material;

protected:
    WorldObject() = default;
    WorldObject(const WorldObject&) = default;
};

}  // namespace Game
