#pragma once
// A navigation agent that plans only: it keeps a crowd agent on the level's mesh, and the
// body that owns it moves itself, writing its position back each frame and reading the
// agent's velocity. The crowd updates in the frame's crowd phase on the scaled step (not at
// step 0).
//
// Positions are the object's: the agent stands `BaseOffset` below the mesh point it tracks.
// Without a mesh, or when the crowd is full (an error line), the agent is inert: queries
// answer zero velocities, no path, nothing pending and an unknown (infinite) remaining
// distance. A new mesh re-attaches every enabled agent.
// Angular speed, auto-braking, priority, auto re-plan and the position and rotation update
// flags are stored for their callers; the crowd has no use for them.
#include <cstdint>
#include <limits>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class NavPath;

class NavAgent final : public Behaviour {
    ENGINE_TYPE(NavAgent, Behaviour, "Engine.Nav.NavAgent");

public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);
    ~NavAgent() override;

    // Crowd parameters; changes reach a live agent at once.
    float Speed() const noexcept { return speed_; }
    void SetSpeed(float metresPerSecond);
    float Acceleration() const noexcept { return acceleration_; }
    void SetAcceleration(float metresPerSecondSquared);
    float Radius() const noexcept { return radius_; }
    void SetRadius(float metres);
    float Height() const noexcept { return height_; }
    void SetHeight(float metres);
    float BaseOffset() const noexcept { return baseOffset_; }
    void SetBaseOffset(float metres) noexcept { baseOffset_ = metres; }
    float StoppingDistance() const noexcept { return stoppingDistance_; }
    void SetStoppingDistance(float metres) noexcept { stoppingDistance_ = metres; }

    float AngularSpeed() const noexcept { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) noexcept { angularSpeed_ = degreesPerSecond; }
    bool AutoBraking() const noexcept { return autoBraking_; }
    void SetAutoBraking(bool on) noexcept { autoBraking_ = on; }
    int AvoidancePriority() const noexcept { return avoidancePriority_; }
    void SetAvoidancePriority(int priority) noexcept { avoidancePriority_ = priority; }
    bool AutoRepath() const noexcept { return autoRepath_; }
    void SetAutoRepath(bool on) noexcept { autoRepath_ = on; }
    bool UpdatePosition() const noexcept { return updatePosition_; }
    void SetUpdatePosition(bool on) noexcept { updatePosition_ = on; }
    bool UpdateRotation() const noexcept { return updateRotation_; }
    void SetUpdateRotation(bool on) noexcept { updateRotation_ = on; }

    // True while the agent has a place in a crowd.
    bool IsOnMesh() const noexcept { return index_ >= 0; }

    // Moves towards the target (snapped to the mesh). A target within 0.1 m of the live
    // request is skipped (a request resets the corridor). Un-stops the agent. False when the
    // agent is inert, the target is not on the mesh, or not finite (an error line).
    bool SetDestination(const Vec3& target);
    // The same towards the end of a path that is not Invalid.
    bool SetPath(const NavPath& path);
    // Drops the move request and zeroes the velocities; a later destination resumes.
    void Stop();
    bool IsStopped() const noexcept { return stopped_; }
    // Clears the stop flag; a destination kept from before the stop is requested again.
    void Resume();

    // The tracked position: the owner writes it each frame (the corridor follows it). A
    // position that is not finite is refused with an error line.
    void SetNextPosition(const Vec3& position);
    Vec3 NextPosition() const;
    // Places the agent at a position afresh (the corridor restarts there).
    bool Warp(const Vec3& position);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // The velocity the agent wants after avoidance.
    Vec3 DesiredVelocity() const;
    Vec3 Destination() const noexcept { return destination_; }

    // A path is still being computed.
    bool PathPending() const;
    // A valid target with a corridor.
    bool HasPath() const;
    // Along the corners to the end; 0 with no target, +infinity while unknown.
    float RemainingDistance() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend struct NavState;
    void Attach();
    void Detach();
    void PushParameters();
    bool Request(const Vec3& target);

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.45f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    float stoppingDistance_ = 0.0f;
    float angularSpeed_ = 120.0f;
    bool autoBraking_ = true;
    int avoidancePriority_ = 50;
    bool autoRepath_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;

    int index_ = -1;        // crowd agent index
    uint64_t crowdSerial_ = 0;
    bool stopped_ = false;
    bool hasTarget_ = false;
    Vec3 destination_;
};

}  // namespace engine
