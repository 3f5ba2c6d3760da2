#pragma once
// Operations on the configurable (six-axis) joint: target rotations from desired body
// rotations, and ball-and-socket set-ups.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace Framework {

class JointExtensions {
public:
    // For joints configured in local space; on a world-space joint it logs an error and
    // still sets the local form.
    static void SetTargetRotationLocal(engine::SixDofJoint& joint, const engine::Quat& targetLocalRotation,
                                       const engine::Quat& startLocalRotation);
    // For joints configured in world space; on a local-space joint it logs an error and still
    // sets the world form.
    static void SetTargetRotation(engine::SixDofJoint& joint, const engine::Quat& targetWorldRotation,
                                  const engine::Quat& startWorldRotation);
    // Linear motions locked, angular ones limited, unbreakable, slerp drive without a force limit.
    static void SetupAsCharacterJoint(engine::SixDofJoint& joint);
    static void SetupAngularJoint(engine::SixDofJoint& joint, engine::Rigidbody* connectedAnchor,
                                  const engine::Vec3& primaryAxis, const engine::Vec3& secondaryAxis,
                                  const engine::Vec3& anchor, float lowXLimit, float highXLimit, float yLimit,
                                  float zLimit);

private:
    enum class Space { World, Local };
    static void SetTargetRotationInternal(engine::SixDofJoint& joint, const engine::Quat& targetRotation,
                                          const engine::Quat& startRotation, Space space);
};

}  // namespace Framework
