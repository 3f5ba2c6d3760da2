#pragma once
// The player's kinematic character controller, on the child of the player's tree that holds
// the kinematic body and its colliders. Each fixed step turns the wanted direction, jumps,
// gravity, slopes, steps and queued pushes into a velocity, moves the body in short
// sub-steps while pushing it out of whatever it overlaps, and moves the player's root to the
// same pose. After every frame's updates it places the camera rig: smoothed in height,
// trailing a little sideways, interpolated between fixed steps, and low while dead.
//
// The probes and the overlap query write into two 64-entry buffers made with the component;
// results beyond 64 are not seen. Nothing is allocated per step.
#include <array>
#include <limits>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Game {

class Player;

class PlayerMovement final : public engine::Behaviour {
    ENGINE_TYPE(PlayerMovement, engine::Behaviour, "Game.PlayerMovement");

public:
    static constexpr float DEAD_EYE_HEIGHT_OFFSET = 0.35f;
    static constexpr float MAX_CAMERA_DISPLACEMENT = 0.4f;
    static constexpr int BUFFER_SIZE = 64;

    PlayerMovement() = default;
    // A copy keeps the tuning; the state starts afresh.
    PlayerMovement(const PlayerMovement& other);

    bool IsGrounded() const noexcept { return _isGrounded; }
    float LastGroundHeight() const noexcept { return _lastGroundHeight; }
    engine::Vec3 Velocity() const noexcept { return _velocity; }
    engine::Vec3 MeasuredVelocity() const noexcept { return _measuredVelocity; }
    engine::Vec3 RawInputDirection() const noexcept { return _inputDirection; }
    float TimeSinceLastJump() const;
    float EyeHeightOffset() const;
    const std::vector<engine::Ref<engine::Collider>>& PlayerColliders() const noexcept { return _playerColliders; }

    // The wanted direction in the body's own frame (y = 0); stored normalised, zero when
    // shorter than 1e-5.
    void Move(const engine::Vec3& relativeDirection);
    // Stamps the jump request with the game time; it is honoured for the jump grace time.
    void TryJump();
    void StopMoving() { _inputDirection = engine::Vec3::Zero(); }
    // A velocity change the next fixed step adds once.
    void AddExternalAcceleration(const engine::Vec3& acceleration);
    // Scales the horizontal velocity down to the lateral limit and lowers the vertical part
    // to at most the vertical limit.
    void ClampVelocity(float maxLateralVelocity, float maxVerticalVelocity);
    // Casts the ground probes down from the body for castDistance; heightAboveGround is the
    // body's height above the highest hit (+infinity when nothing was hit).
    bool CalculateHeightAboveGround(float& heightAboveGround, float castDistance);
    // False only for a low wall whose wall feature says it lets the player through.
    bool CanCollide(const engine::Collider& collider) const;

    // Raised at each jump.
    engine::Signal<> OnJump;

    // One fixed step: simulate, move the body and the root, measure the step.
    void OnFixedStep() override;

    // Tuning, as the editor groups it.
    // Camera: rates per second of exponential smoothing.
    float _upwardCameraSmoothing = 10.0f;
    float _downwardCameraSmoothing = 15.0f;
    float _lateralCameraSmoothing = 20.0f;
    // Lateral movement.
    float _groundFriction = 8.0f;
    float _groundAcceleration = 60.0f;
    float _maxVelocityGround = 4.0f;
    float _airAcceleration = 20.0f;
    float _maxVelocityAir = 7.0f;
    // Vertical movement.
    float _gravityMultiplier = 2.5f;
    float _terminalVelocity = 15.0f;
    float _jumpVelocity = 6.0f;
    float _jumpGraceTime = 0.2f;
    // Slopes.
    float _stepHeight = 0.5f;
    float _maxStepAngle = 65.0f;
    float _maxJumpAngle = 65.0f;
    float _minSlidingAngle = 45.0f;
    float _maxSlideVelocity = 7.0f;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    struct GroundProbe {
        bool found = false;
        engine::Vec3 normal = engine::Vec3::Up();
        float groundHeight = -std::numeric_limits<float>::infinity();
        engine::Rigidbody* groundRigidbody = nullptr;  // valid for the step only
        engine::Collider* edgeCollider = nullptr;
    };

    // False (with one error line) when a part of the player's tree is missing.
    bool HasParts();
    engine::Vec3 Simulate(float dt);
    engine::Vec3 ApplyAcceleration(const engine::Vec3& direction, const engine::Vec3& previousVelocity,
                                   float acceleration, float maxVelocity, float multiplier, float dt) const;
    float GetMoveSpeedMultiplier(bool isGrounded) const;
    bool ShouldJumpNow() const;
    GroundProbe DetectGround(const engine::Vec3& center);
    engine::Vec3 ResolveCollisions(engine::Vec3 position, engine::Vec3& collisionResponse, bool& headHitRoof,
                                   float dt);
    void PlaceCamera();
    void ReportOnce(const char* problem);

    engine::Ref<Player> _player;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vec3 _inputDirection;
    std::vector<engine::Ref<engine::Collider>> _playerColliders;
    engine::Ref<engine::Collider> _playerHeadCollider;
    engine::Ref<engine::Collider> _steppedEdgeCollider;
    engine::Vec3 _velocity;
    engine::Vec3 _lastGroundNormal = engine::Vec3::Up();
    std::array<engine::RaycastHit, BUFFER_SIZE> _raycastHitBuffer{};
    std::array<engine::Collider*, BUFFER_SIZE> _colliderBuffer{};
    float _lastGroundedTime = -std::numeric_limits<float>::infinity();
    float _jumpInputTime = -std::numeric_limits<float>::infinity();
    float _lastJumpTime = -std::numeric_limits<float>::infinity();
    float _cameraHeight = 0.0f;
    float _lastGroundHeight = 0.0f;
    bool _isGrounded = false;
    float _verticalCameraOffset = 0.0f;
    engine::LayerMask _collisionMask = 0;
    float _lastPhysicsStepTime = 0.0f;
    engine::Vec3 _lastPhysicsStepPosition;
    engine::Vec3 _measuredVelocity;
    std::vector<engine::Vec3> _externalAccelerations;
    bool _reported = false;
};

}  // namespace Game
