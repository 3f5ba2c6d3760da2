#pragma once
// A level object the player's attacks act on: it names its world material, plays the
// material's kick and bullet sounds, and tells its listeners when it is kicked.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/Signal.h"

namespace engine {
class Collider;
}

namespace Game {

class PlayerMeleeAttack;
class Projectile;
class WorldMaterial;

// What a kicked object's listeners receive: the kick, the hit position, the knock-back
// direction and the struck collider.
using KickDelegate = void(const PlayerMeleeAttack& attack, const engine::Vec3& position,
                          const engine::Vec3& direction, engine::Collider* collider);
using KickEvent = engine::Signal<const PlayerMeleeAttack&, const engine::Vec3&, const engine::Vec3&, engine::Collider*>;

class WorldObject : public engine::Behaviour {
    ENGINE_TYPE(WorldObject, engine::Behaviour, "Game.WorldObject");

public:
    // Once per kick that reaches one of the object's colliders, after its kick listeners and
    // the kick damage: raises OnObjectKicked, then plays the material's kick sound there.
    void OnKicked(const PlayerMeleeAttack& attack, const engine::Vec3& position, const engine::Vec3& direction,
                  engine::Collider* collider);
    // The material's bullet sound at the position, after a random delay from its range.
    void OnBulletImpact(const Projectile& projectile, const engine::Vec3& position);
    void SetMaterial(const engine::Ref<Game::WorldMaterial>& material) { _material = material; }

    const engine::Ref<Game::WorldMaterial>& WorldMaterial() const noexcept { return _material; }

    engine::Ref<Game::WorldMaterial> _material;
    KickEvent OnObjectKicked;

    WorldObject() = default;
    // Listeners stay with the original.
    WorldObject(const WorldObject& other) : engine::Behaviour(other), _material(other._material) {}
};

// A fixed prop; a flying door may break against it.
class StaticObject final : public WorldObject {
    ENGINE_TYPE_NO_MEMBERS(StaticObject, WorldObject, "Game.StaticObject");
};

}  // namespace Game
