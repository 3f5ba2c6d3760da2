/*
 * Records the bone's local and world pose at creation, then in each late frame eases the world
 * pose toward where the parent now puts that local pose.
 */
#include "game/enemies/AntiJitterBone.h"

#include "framework/math/MathUtilsSmoothing.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void AntiJitterBone::OnCreate() {
    const engine::Transform& t = GetTransform();
    _positionOffset = t.LocalPosition();
    _rotationOffset = t.LocalRotation();
    _position = t.Position();
    _rotation = t.Rotation();
}

void AntiJitterBone::OnLateFrame() {
    engine::Transform& t = GetTransform();
    const engine::Transform* parent = t.Parent();
    const engine::Vec3 target = parent != nullptr ? parent->LocalToWorldPoint(_positionOffset) : _positionOffset;
    const engine::Quat targetRotation = parent != nullptr ? parent->Rotation() * _rotationOffset : _rotationOffset;
    // Starts from the stored pose, not the transform's, which may already have been moved along
    // with the parent.
    _position = Framework::MathUtils::Approach(_position, target, 10.0f);
    _rotation = Framework::MathUtils::SlerpApproach(_rotation, targetRotation, 10.0f);
    const engine::Vec3 lag = _position - target;
    // A lag of 0.2 is cut to 0.05 in the same direction.
    if (lag.Length() > kMaxLag) _position = target + lag.Normalized() * kMaxLag;
    t.SetWorldPose(_position, _rotation);
}

}  // namespace Game
