/*
 * Configures a hinge joint from a few level settings. Setup reuses the object's joint or adds one,
 * so running it again updates that joint instead of stacking another. DirectionVector is separate:
 * it gives the chosen direction in world space and plays no part in Setup.
 */
#include "game/world/HingeHelper.h"

#include <limits>

#include "platform/physics/Joint.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

engine::Vec3 HingeHelper::DirectionVector() const {
    const engine::Transform& t = GetTransform();
    switch (_direction) {
        case HingeDirection::X: return t.Right();
        case HingeDirection::Y: return t.Up();
        case HingeDirection::Z: return t.Forward();
        case HingeDirection::NegativeX: return -t.Right();
        case HingeDirection::NegativeY: return -t.Up();
        case HingeDirection::NegativeZ: return -t.Forward();
        // A stored value outside the six directions falls back to forward.
        default: return t.Forward();
    }
}

void HingeHelper::Setup() {
    engine::SceneObject& owner = Owner();
    engine::HingeJoint* joint = owner.Get<engine::HingeJoint>();
    if (!joint) joint = &owner.Add<engine::HingeJoint>();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts from the joint's current settings, so those not assigned below keep their values.
    engine::HingeJointSettings s = joint->Settings();
    // A hinge cannot turn about the way it points, so the Y directions take the local x axis and
    // the X and Z directions the y axis. The sign makes no difference here.
    const bool aboutX = _direction == HingeDirection::Y || _direction == HingeDirection::NegativeY;
    s.axis = aboutX ? engine::Vec3(1.0f, 0.0f, 0.0f) : engine::Vec3(0.0f, 1.0f, 0.0f);
    s.anchor = _anchor;
    s.autoConfigureConnectedAnchor = true;
    s.useMotor = true;
    s.motorTargetVelocity = -1.0f;
    s.motorForce = 1.0f;
    // Both angles at zero mean no limits, not a locked hinge.
    s.useLimits = _forwardAngle != 0.0f || _backwardAngle != 0.0f;
    if (s.useLimits) {
        // The forward angle is the negative side: the defaults of 180 and 0 allow -180 to 0
        // degrees.
        s.minAngle = -_forwardAngle;
        s.maxAngle = _backwardAngle;
        s.bounciness = _bounciness;
    }
    // Zero stands for unbreakable and becomes infinity; passed on as it is, it would be a joint
    // with no strength.
    s.breakForce = _breakForce == 0.0f ? inf : _breakForce;
    s.breakTorque = _breakTorque == 0.0f ? inf : _breakTorque;
    joint->SetConnectedBody(_connectedBody.TryGet());
    joint->SetSettings(s);
}

ENGINE_DESCRIBE(HingeHelper) {
    ENGINE_FIELD(_connectedBody);
    ENGINE_FIELD(_anchor);
    ENGINE_FIELD(_direction);
    ENGINE_FIELD(_forwardAngle).Range(0.0f, std::numeric_limits<float>::infinity());
    ENGINE_FIELD(_backwardAngle).Range(0.0f, std::numeric_limits<float>::infinity());
    ENGINE_FIELD(_bounciness);
    ENGINE_FIELD(_minBounceVelocity);
    ENGINE_FIELD(_breakForce);
    ENGINE_FIELD(_breakTorque);
}

}  // namespace Game
