#include "framework/engine/JointExtensions.h"

#include <limits>

#include "platform/core/Log.h"

namespace Framework {

using engine::Quat;
using engine::Vec3;

void JointExtensions::SetTargetRotationLocal(engine::SixDofJoint& joint, const Quat& targetLocalRotation,
                                             const Quat& startLocalRotation) {
    if (joint.Settings().configuredInWorldSpace)
        engine::Log::Error(
            "SetTargetRotationLocal should not be used with joints that are configured in world space. For world "
            "space joints, use SetTargetRotation.",
            &joint);
    SetTargetRotationInternal(joint, targetLocalRotation, startLocalRotation, Space::Local);
}

void JointExtensions::SetTargetRotation(engine::SixDofJoint& joint, const Quat& targetWorldRotation,
                                        const Quat& startWorldRotation) {
    if (!joint.Settings().configuredInWorldSpace)
        engine::Log::Error(
            "SetTargetRotation must be used with joints that are configured in world space. For local space joints, "
            "use SetTargetRotationLocal.",
            &joint);
    SetTargetRotationInternal(joint, targetWorldRotation, startWorldRotation, Space::World);
}

void JointExtensions::SetTargetRotationInternal(engine::SixDofJoint& joint, const Quat& targetRotation,
                                                const Quat& startRotation, Space space) {
    const Vec3 right = joint.Settings().axis;
    const Vec3 forward = Vec3::Cross(right, joint.Settings().secondaryAxis).Normalized();
    const Vec3 up = Vec3::Cross(forward, right).Normalized();
    const Quat worldToJoint = Quat::LookAlong(forward, up);
    const Quat change = space == Space::Local ? targetRotation.Inverse() * startRotation
                                              : startRotation * targetRotation.Inverse();
    joint.SetTargetRotation(worldToJoint.Inverse() * change * worldToJoint);
}

void JointExtensions::SetupAsCharacterJoint(engine::SixDofJoint& joint) {
    engine::SixDofJointSettings s = joint.Settings();
    s.xMotion = s.yMotion = s.zMotion = engine::JointMotion::Locked;
    s.angularXMotion = s.angularYMotion = s.angularZMotion = engine::JointMotion::Limited;
    s.breakForce = std::numeric_limits<float>::infinity();
    s.breakTorque = std::numeric_limits<float>::infinity();
    s.rotationDriveMode = engine::RotationDriveMode::Slerp;
    s.slerpDrive.maximumForce = std::numeric_limits<float>::infinity();
    joint.SetSettings(s);
}

void JointExtensions::SetupAngularJoint(engine::SixDofJoint& joint, engine::Rigidbody* connectedAnchor,
                                        const Vec3& primaryAxis, const Vec3& secondaryAxis, const Vec3& anchor,
                                        float lowXLimit, float highXLimit, float yLimit, float zLimit) {
    engine::SixDofJointSettings s = joint.Settings();
    s.axis = primaryAxis;
    s.secondaryAxis = secondaryAxis;
    s.anchor = anchor;
    s.autoConfigureConnectedAnchor = true;
    s.xMotion = s.yMotion = s.zMotion = engine::JointMotion::Locked;
    s.angularXMotion = s.angularYMotion = s.angularZMotion = engine::JointMotion::Limited;
    s.lowAngularXLimit = engine::JointLimit{lowXLimit, 0.0f, 0.0f};
    s.highAngularXLimit = engine::JointLimit{highXLimit, 0.0f, 0.0f};
    s.angularYLimit = engine::JointLimit{yLimit, 0.0f, 0.0f};
    s.angularZLimit = engine::JointLimit{zLimit, 0.0f, 0.0f};
    // One rebuild for the settings, then the connected body.
    joint.SetSettings(s);
    joint.SetConnectedBody(connectedAnchor);
}

}  // namespace Framework
