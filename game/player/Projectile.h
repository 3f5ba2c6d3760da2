#pragma once
// What a gun fires. The hitscan bullet casts through the level at once, passes water and, by
// its mode, enemies, and hurts, pushes and marks what it strikes; the object projectile has no
// impact of its own; the kinetic one is a rigid body whose impact does nothing.
#include "game/player/Damage.h"
#include "platform/assets/SceneFile.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Collider;
class ParticleSystem;
}

namespace Game {

class WorldMaterial;
class WorldObject;

class Projectile : public engine::Behaviour {
    ENGINE_TYPE(Projectile, engine::Behaviour, "Game.Projectile");

public:
    engine::Component* GetOwner() const noexcept { return _owner.TryGet(); }
    void SetOwner(engine::Component* owner) noexcept { _owner = owner; }
    // True when the owner is the player.
    bool OwnedByPlayer() const noexcept;
    // The layers this projectile strikes: the player's bullets' mask or everyone else's.
    uint32_t HitMask() const noexcept;

    virtual void Impact(engine::Collider& collider, const engine::Vec3& impactPosition,
                        const engine::Vec3& impactNormal, const engine::Vec3& impactDirection) = 0;

protected:
    engine::Ref<engine::Component> _owner;
};

class HitscanProjectile final : public Projectile {
    ENGINE_TYPE(HitscanProjectile, Projectile, "Game.HitscanProjectile");

public:
    static constexpr float PlayerBulletDodgeChance = 0.7f;
    static constexpr int MAX_PENETRATIONS = 3;
    static constexpr float BULLET_RADIUS = 0.05f;
    static constexpr float kRange = 100.0f;

    struct KnockbackData {
        ENGINE_TYPE(KnockbackData, engine::NoBase, "Game.HitscanProjectile.KnockbackData");

    public:
        float Enemy = 0.0f;
        float Prop = 0.0f;
    };
    enum class PenetrationMode : int32_t { DontPenetrate = 0, PenetrateAllEnemies = 1, PenetrateDeadEnemies = 2 };
    ENGINE_NESTED_ENUM(PenetrationMode, "Game.HitscanProjectile.PenetrationMode", DontPenetrate, PenetrateAllEnemies,
                       PenetrateDeadEnemies);

    // Casts along the forward direction from the position, at most four times; the object goes
    // a frame later.
    void Fire();
    void Impact(engine::Collider& collider, const engine::Vec3& impactPosition, const engine::Vec3& impactNormal,
                const engine::Vec3& impactDirection) override;
    bool ShouldBulletPenetrateCollider(const engine::Collider& collider) const;
    bool HasPassedThroughWater() const noexcept { return _hasPassedThroughWater; }

protected:
    // Goes the frame after it fired.
    void OnFrame() override;

public:

    Game::Damage _damage;
    KnockbackData _knockback;
    PenetrationMode _penetrationMode = PenetrationMode::DontPenetrate;
    engine::Ref<engine::Template> _trailTemplate;

private:
    struct CastHit {
        engine::Vec3 position;
        engine::Vec3 normal;
        engine::Collider* collider = nullptr;
    };
    bool Cast(const engine::Vec3& origin, const engine::Vec3& direction, uint32_t mask, CastHit& hit) const;
    void CreateTrail(const engine::Vec3& start, const engine::Vec3& end);
    // A well-known world material; absent, with one error line, when the data lacks it.
    const WorldMaterial* Material(engine::Ref<WorldMaterial> (*value)(), const char* name) const;
    static void InstantiateEffect(const engine::Ref<engine::Template>& effect, const engine::Vec3& position,
                                  const engine::Quat& rotation, engine::Transform* parent);
    // The material's effect facing back along the bullet and the one facing along the normal.
    static void CreateAlignedEffects(const WorldMaterial& material, const engine::Vec3& position,
                                     const engine::Vec3& direction, const engine::Vec3& normal,
                                     engine::Transform* parent);
    void CreateWorldImpactEffect(const engine::Vec3& position, const engine::Vec3& direction,
                                 const engine::Vec3& normal, engine::Collider& collider,
                                 const WorldObject* worldObject, bool spawnParticles);

    bool _hasPassedThroughWater = false;
    int32_t _firedFrame = -1;
};

// A rigid-body bullet. Its impact does nothing (no gun fires one and it carries no damage);
// it still dies on striking its owner's mask.
class KineticProjectile final : public Projectile {
    ENGINE_TYPE(KineticProjectile, Projectile, "Game.KineticProjectile");

public:
    static constexpr float MINIMUM_LIFE_TIME = 0.2f;

    void Impact(engine::Collider&, const engine::Vec3&, const engine::Vec3&, const engine::Vec3&) override {}

    float _speed = 0.0f;
    float _lifeTime = 10.0f;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    void Kill();

    float _lifeTimer = 0.0f;
    bool _hitboxRestored = false;
    // Found among the descendants at creation (particle systems are not stored data), then
    // loose in the world, following the bullet.
    engine::Ref<engine::ParticleSystem> _trailParticles;
    std::vector<engine::Ref<engine::Collider>> _colliders;
};

class ObjectProjectile final : public Projectile {
    ENGINE_TYPE_NO_MEMBERS(ObjectProjectile, Projectile, "Game.ObjectProjectile");

public:
    void Impact(engine::Collider&, const engine::Vec3&, const engine::Vec3&, const engine::Vec3&) override {}
};

}  // namespace Game
