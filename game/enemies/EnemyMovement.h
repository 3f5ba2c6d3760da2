#pragma once
// How a walking enemy moves: a navigation agent that only plans, a rigid body of the
// enemy's own and a capsule on the navigation layer. Each fixed step pushes the body out of
// other enemies, the player and the level, checks the ground and drives the body with the
// planned velocity; each frame keeps the enemy upright, feeds the rig and plays footsteps.
// An override velocity (a hook's pull) replaces navigation while it is non-zero.
//
// The collider buffer and the reachability path are shared by every enemy: main thread only,
// calls must not nest.
#include <cstdint>
#include <limits>

#include "game/player/IDamagable.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundBank.h"

namespace engine {
class CapsuleCollider;
class NavAgent;
class Rigidbody;
}  // namespace engine

namespace Game {

class Health;
class HumanoidRig;

// Whether the body is on the ground.
enum class BodyStatus : int32_t { Normal = 0, Falling = 1 };
ENGINE_ENUM(BodyStatus, "Game.BodyStatus", Normal, Falling)

// The result of the last navigation request.
enum class NavigationStatus : int32_t {
    Stopped = 0,
    Navigating = 1,
    CannotMove = 2,
    DestinationUnreachable = 3,
    DestinationReached = 4
};
ENGINE_ENUM(NavigationStatus, "Game.NavigationStatus", Stopped, Navigating, CannotMove, DestinationUnreachable,
            DestinationReached)

class EnemyMovement final : public engine::Behaviour, public IDeathListener {
    ENGINE_TYPE(EnemyMovement, engine::Behaviour, "Game.EnemyMovement");

public:
    static constexpr float NAV_AGENT_RADIUS = 0.45f;
    static constexpr float NAV_AGENT_HEIGHT = 2.0f;
    static constexpr float BOX_CAST_WIDTH = 0.45f;
    static constexpr float MIN_PLAYER_DISTANCE = 1.0f;
    static constexpr float FOOT_GROUNDED_DISTANCE = 0.15f;
    static constexpr float DESTINATION_REACHED_DISTANCE = 0.025f;
    static constexpr int32_t COLLIDER_BUFFER_SIZE = 64;

    // True only on arrival; false on the way and when the enemy cannot go.
    bool Navigate(const engine::Vec3& target, bool run);
    bool WalkTowards(const engine::Vec3& target) { return Navigate(target, false); }
    bool RunTowards(const engine::Vec3& target) { return Navigate(target, true); }
    void Stop();
    // Turns the heading toward the point or along the direction; a zero direction does nothing.
    void FaceTowardsPoint(const engine::Vec3& point);
    void FaceDirection(const engine::Vec3& direction);
    bool IsDestinationReachable(const engine::Vec3& target);
    // A partial path gives its last corner; otherwise the enemy's own position.
    bool IsDestinationReachable(const engine::Vec3& target, engine::Vec3& partialPathDestination);
    // Whether the position stands on the mesh; the direction leads back onto it when not.
    bool IsOnNavMesh(const engine::Vec3& position, float tolerance, engine::Vec3& directionToNavmesh) const;

    // A non-zero velocity replaces navigation until it is set back to zero.
    void SetOverrideVelocity(const engine::Vec3& velocity);
    const engine::Vec3& OverrideVelocity() const noexcept { return _overrideVelocity; }

    void OnDeath(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target) override;

    Game::NavigationStatus NavigationStatus() const noexcept { return _navigationStatus; }
    Game::BodyStatus BodyStatus() const noexcept { return _bodyStatus; }
    // The navigation capsule; null once the enemy died.
    engine::CapsuleCollider* Collider() const;
    engine::NavAgent* Agent() const;
    engine::Rigidbody* Body() const;
    // The unit planned velocity, or the enemy's forward while it is zero.
    engine::Vec3 NavigationDirection() const;
    const engine::Vec3& MovementVelocity() const noexcept { return _movementVelocity; }
    bool IsWalking() const noexcept { return _isWalking; }
    bool IsRunning() const noexcept { return _isRunning; }
    float HeightAboveGround() const noexcept { return _heightAboveGround; }

    // The position moved out of the level's colliders; `collisionResponse` sums the pushes.
    engine::Vec3 CalculateDepentratedPosition(const engine::Vec3& position, engine::Vec3& collisionResponse);
    engine::Vec3 CalculateDepentratedPosition(const engine::Vec3& position);

    float _walkSpeed = 2.0f;
    float _runSpeed = 3.0f;
    float _turnSpeed = 120.0f;
    float _acceleration = 8.0f;
    engine::Ref<SoundManager::EffectSoundBank> _footstepSound;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    bool IsAlive() const;
    Game::NavigationStatus CalculateNavigation(const engine::Vec3& target, bool run);
    void KeepUpright();
    void PlayFootsteps();

    engine::Ref<engine::NavAgent> _nav;
    engine::NavPath _path;
    engine::Ref<HumanoidRig> _rig;
    engine::Ref<Health> _health;
    bool _isWalking = false;
    bool _isRunning = false;
    float _heightAboveGround = std::numeric_limits<float>::infinity();
    bool _leftFootGrounded = true;
    bool _rightFootGrounded = true;
    engine::Vec3 _overrideVelocity;
    engine::Vec3 _movementVelocity;
    Game::BodyStatus _bodyStatus = Game::BodyStatus::Normal;
    Game::NavigationStatus _navigationStatus = Game::NavigationStatus::Stopped;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::CapsuleCollider> _collider;
};

}  // namespace Game
