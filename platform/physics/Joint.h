#pragma once
// Joint components: they sit on an object with a Rigidbody and join it to a connected body
// (or to the world). A joint is built when both bodies are in the world and rebuilt when its
// settings change. A joint that breaks is destroyed at the end of the frame.
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Rigidbody;

class Joint : public Component {
    ENGINE_TYPE(Joint, Component, "Engine.Physics.Joint");

public:
    ~Joint() override;

    Rigidbody* Body() const;
    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    bool IsBroken() const noexcept { return broken_; }
    JointId Handle() const;

protected:
    Joint() = default;
    Joint(const Joint& other);

    void OnEnabled() override;
    void OnDisabled() override;
    void Rebuild();
    virtual JointId Build(PhysicsWorld& world, BodyId body, BodyId connected) = 0;

private:
    friend struct PhysicsSync;
    void BuildInWorld();
    // Enabled and not built: it waits for its bodies.
    void UpdateWaiting();

    Ref<Rigidbody> connected_;
    JointId id_;
    uint64_t serial_ = 0;
    bool broken_ = false;
    bool wanted_ = false;  // enabled, waiting for its bodies
};

class HingeJoint final : public Joint {
    ENGINE_TYPE(HingeJoint, Joint, "Engine.Physics.HingeJoint");

public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;
    const HingeJointSettings& Settings() const noexcept { return settings_; }
    void SetSettings(const HingeJointSettings& settings);
    // Degrees; 0 when not built.
    float Angle() const;

protected:
    JointId Build(PhysicsWorld& world, BodyId body, BodyId connected) override;

private:
    HingeJointSettings settings_;
};

// The configurable joint: per-axis motions, limits and drives.
class SixDofJoint final : public Joint {
    ENGINE_TYPE(SixDofJoint, Joint, "Engine.Physics.SixDofJoint");

public:
    SixDofJoint() = default;
    SixDofJoint(const SixDofJoint&) = default;
    const SixDofJointSettings& Settings() const noexcept { return settings_; }
    void SetSettings(const SixDofJointSettings& settings);
    Quat TargetRotation() const noexcept { return settings_.targetRotation; }
    // Applied without rebuilding the joint.
    void SetTargetRotation(const Quat& target);

protected:
    JointId Build(PhysicsWorld& world, BodyId body, BodyId connected) override;

private:
    SixDofJointSettings settings_;
};

}  // namespace engine
