#pragma once
// Snakes: small physics creatures, a head and a chain of segment bodies steered by forces,
// that slither along a path toward a target, rear up when it is within reach and lunge,
// biting whatever the head touches. One hit of anything kills a snake; only a dead one is
// culled. A snake is not an enemy. Also here: the bucket a carrier enemy throws snakes out
// of, and the carrier's attack state. A snake has at least five segments (culling reads the
// fifth).
#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemies/EnemyState.h"
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/world/ICullable.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class Joint;
class Material;
class Renderer;
class Rigidbody;
class Template;
}  // namespace engine

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class Enemy;
class EnemyCoverPoints;
class Player;
class Projectile;
class Snake;
class WorldMaterial;

// The head: it bites what its bite sphere touches while it attacks, then cools down.
class SnakeHead final : public engine::Behaviour {
    ENGINE_TYPE(SnakeHead, engine::Behaviour, "Game.SnakeHead");

public:
    SnakeHead() = default;
    SnakeHead(const SnakeHead&) = default;

    // A lunge begins: attacking, with the cooldown at its full length.
    void StartAttack();
    // No more attacking; the cooldown starts over.
    void StopAttack();
    bool IsAttacking() const noexcept { return _isAttacking; }
    float AttackCooldownTimer() const noexcept { return _attackCooldownTimer; }
    Snake* GetSnake() const noexcept { return _snake.TryGet(); }

    float _attackCooldown = 1.0f;
    Game::Damage _damage;
    engine::Vec3 _attackPointOffset;
    float _attackPointRadius = 0.2f;
    engine::Ref<SoundManager::EffectSoundBank> _hitSound;
    engine::Ref<engine::SceneObject> _tongue;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    void Bite();

    engine::Ref<Snake> _snake;
    bool _isAttacking = false;
    float _attackCooldownTimer = 0.0f;
};

class Snake final : public engine::Behaviour, public IDamagable, public ICullable {
    ENGINE_TYPE(Snake, engine::Behaviour, "Game.Snake");

public:
    static constexpr float CULLING_RADIUS = 3.0f;
    static constexpr size_t CULLING_SEGMENT = 4;
    static constexpr float KICK_KNOCKBACK_SCALE = 0.3f;

    Snake() = default;
    Snake(const Snake&) = default;

    // Plans the path (all areas) from the head to the target, each end moved onto the
    // navigation mesh within 1 m when it can be; the only place the path is planned.
    void SetTarget(const engine::Ref<engine::Transform>& target);
    const engine::Ref<engine::Transform>& Target() const noexcept { return _target; }
    // The carrier that released the snake; null for a placed one.
    engine::Component* GetOwner() const noexcept;
    engine::Vec3 HeadPosition() const;
    bool IsAlive() const noexcept { return _isAlive; }
    float AttackChargeTimer() const noexcept { return _attackChargeTimer; }
    float WiggleAngle() const noexcept { return _wiggleAngle; }
    const engine::NavPath& Path() const noexcept { return _path; }
    SnakeHead* Head() const noexcept { return _snakeHead.TryGet(); }

    // The first damage of any kind kills it.
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;
    // The fifth segment's body; the head's position for a shorter snake.
    engine::Vec3 GetCullingPosition() override;
    float GetCullingRadius() override { return CULLING_RADIUS; }
    void OnCullingChanged(bool isVisible, Room* room, CullingDistance distance) override;

    engine::Ref<engine::Rigidbody> _headRigidbody;
    std::vector<engine::Ref<engine::Rigidbody>> _segmentRigidbodies;
    std::vector<engine::Ref<engine::Rigidbody>> _keepUprightRigidbodies;
    engine::Ref<engine::Rigidbody> _attackPoseRaisedSegment;
    engine::Ref<SnakeHead> _snakeHead;
    engine::PhysicsMaterial _deadPhysicMaterial;
    float _uprightForce = 0.0f;
    float _headRaiseForce = 0.0f;
    float _headFaceForce = 0.0f;
    float _acceleration = 0.0f;
    float _maxSpeed = 0.0f;
    float _wiggleMaxAngle = 0.0f;
    float _deathKnockbackForce = 0.0f;
    bool _targetPlayerOnSpawn = false;
    float _attackRange = 0.0f;
    float _attackChargeDuration = 0.0f;
    float _attackLaunchSpeed = 0.0f;
    float _attackingHeadHeight = 0.0f;
    engine::Ref<WorldMaterial> _worldMaterial;
    engine::Ref<SoundManager::EffectSoundBank> _movementSound;
    engine::Ref<SoundManager::EffectSoundBank> _attackChargeSound;
    engine::Ref<SoundManager::EffectSoundBank> _attackSound;
    engine::Ref<SoundManager::EffectSoundBank> _deathSound;
    engine::Color _bloodColour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    std::vector<engine::Ref<engine::Renderer>> _eyeRenderers;
    std::shared_ptr<engine::Material> _deadEyesMaterial;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    // Leaves the enemy manager's and the culling manager's lists.
    void OnDestroyed() override;

private:
    void MoveAlongPath();
    void TryToCharge();
    void KeepHeadRaised(float height, const engine::Vec3& lookDirection);
    void Launch(const engine::Vec3& point);
    void KeepUpright(float direction);
    engine::Rigidbody* HeadBody() const noexcept;

    engine::Ref<Player> _player;
    engine::Ref<Projectile> _projectile;
    engine::Ref<engine::Transform> _target;
    engine::NavPath _path;
    bool _isAlive = true;
    float _wiggleAngle = 0.0f;
    float _attackChargeTimer = 0.0f;
    engine::Ref<SoundManager::EffectSoundInstance> _movementSoundInstance;
};

// The snake bucket a carrier holds: it dangles from the hand and lets a last snake loose
// when the carrier dies.
class SnakeBucket final : public engine::Behaviour, public IDeathListener {
    ENGINE_TYPE(SnakeBucket, engine::Behaviour, "Game.SnakeBucket");

public:
    static constexpr float FINAL_SNAKE_DELAY = 0.2f;
    static constexpr float FINAL_SNAKE_HEIGHT = 0.3f;

    SnakeBucket() = default;
    SnakeBucket(const SnakeBucket&) = default;

    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;
    // Nothing solid (triggers aside) overlaps the spawn sphere.
    bool CanSpawnSnake() const;
    void ReleaseFinalSnake();
    engine::Vec3 SpawnPoint() const;
    engine::Joint* HandJoint() const noexcept;
    Enemy* Carrier() const noexcept;

    engine::Vec3 _snakeSpawnPointOffset;
    float _snakeSpawnPointRadius = 0.2f;
    engine::Ref<engine::Template> _snakeProjectileTemplate;
    engine::Ref<engine::SceneObject> _propSnakes;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Joint> _handJoint;
    bool _hasHandJoint = false;
};

// The carrier is surprised, runs for cover and throws snakes out of its bucket at growing
// intervals, running for cover again after each while it sees the player.
class SnakeBucketAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(SnakeBucketAttackState, EnemyState, "Game.SnakeBucketAttackState");

public:
    static constexpr float COVER_REACHED_DISTANCE = 0.1f;
    static inline float _snakeReleaseInterval = 1.0f;
    static inline float _snakeReleaseIntervalMultiplier = 2.5f;

    bool IsRunningForCover() const noexcept { return _isRunningForCover; }
    bool HasFinishedSurprise() const noexcept { return _hasFinishedSurprise; }
    int32_t NumSnakesReleased() const noexcept { return _numSnakesReleased; }
    float SnakeReleaseCooldown() const noexcept { return _snakeReleaseCooldown; }
    const engine::Vec3& CoverPoint() const noexcept { return _coverPoint; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ReleaseSnake();
    void RunForCover();

    engine::Ref<EnemyCoverPoints> _enemyCoverPoints;
    float _snakeReleaseCooldown = 0.0f;
    bool _isRunningForCover = false;
    engine::Vec3 _coverPoint;
    bool _hasFinishedSurprise = false;
    int32_t _numSnakesReleased = 0;
};

}  // namespace Game
