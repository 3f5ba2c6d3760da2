#pragma once
// A rigid body component. It is in the world while its object is active; its compound holds
// the enabled colliders on its object and below that are not under another body. Settings
// made while it is out of the world are kept and applied when it joins.
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Collider;
class Joint;

class Rigidbody final : public Component {
    ENGINE_TYPE(Rigidbody, Component, "Engine.Physics.Rigidbody");

public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const noexcept { return mass_; }
    void SetMass(float mass);
    float Drag() const noexcept { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const noexcept { return angularDrag_; }
    void SetAngularDrag(float drag);
    float MaxAngularVelocity() const noexcept { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float limit);
    bool UseGravity() const noexcept { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const noexcept { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool DetectCollisions() const noexcept { return detect_; }
    void SetDetectCollisions(bool detect);
    CollisionDetection CollisionDetectionMode() const noexcept { return detection_; }
    void SetCollisionDetectionMode(CollisionDetection mode);
    uint32_t Constraints() const noexcept { return static_cast<uint32_t>(constraints_); }
    void SetConstraints(uint32_t freezeFlags);
    BodyInterpolation Interpolation() const noexcept { return interpolation_; }
    void SetInterpolation(BodyInterpolation interpolation);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);
    Vec3 PointVelocity(const Vec3& worldPoint) const;

    // Body pose (its object's pose).
    Vec3 Position() const;
    Quat Rotation() const;
    // Teleports body and transform.
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    // Kinematic bodies move there in the next step with the matching velocity; dynamic ones
    // are teleported.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& r);

    Vec3 CenterOfMass() const;
    Vec3 WorldCenterOfMass() const;
    Vec3 InertiaTensor() const;
    Quat InertiaTensorRotation() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The bodies this body's joints connect to (null entries for joints to the world).
    std::vector<Rigidbody*> ConnectedBodies() const;

    BodyId Handle() const;
    static Rigidbody* FromHandle(BodyId id);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend struct PhysicsSync;
    friend class Collider;
    friend class Joint;
    bool InWorld() const;
    void Join();
    void Leave();
    void MarkMoved();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool detect_ = true;
    CollisionDetection detection_ = CollisionDetection::Discrete;
    int32_t constraints_ = kFreezeNone;  // BodyConstraints bits
    BodyInterpolation interpolation_ = BodyInterpolation::None;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    BodyId id_;
    uint64_t serial_ = 0;
    bool moved_ = false;  // a kinematic move is pending for the next step
    bool registered_ = false;
};

}  // namespace engine
