/*
 * Turns a bone's data into a rigid body, a capsule and a joint, and copies those settings to the
 * bone on the other side. The parent of the outermost bone serves as the rig, whose axes say what
 * right, up and forward mean. A rebuild first finds the direction the chain runs in, derives the
 * primary axis from it and then the secondary axis, and uses this pair to orient both the capsule
 * and the joint. The results depend on the pose the bones are in at the time of the rebuild.
 */
#include "game/enemies/PhysicsRigBone.h"

#include <array>
#include <string>

#include "platform/core/Error.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

using engine::Vec3;

// The first bone below `t` in depth-first pre-order, `t` itself excluded.
const PhysicsRigBone* FirstDescendantBone(const engine::Transform& t) {
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        const engine::Transform& child = t.Child(i);
        if (const PhysicsRigBone* bone = child.Owner().Get<PhysicsRigBone>()) return bone;
        if (const PhysicsRigBone* below = FirstDescendantBone(child)) return below;
    }
    return nullptr;
}

// The nearest bone above the bone.
const PhysicsRigBone* NearestAncestorBone(const PhysicsRigBone& bone) {
    for (const engine::Transform* t = bone.GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (const PhysicsRigBone* found = t->Owner().Get<PhysicsRigBone>()) return found;
    return nullptr;
}

// Of the candidates, the first whose angle to `direction` is smallest.
template <size_t N>
size_t Nearest(const std::array<Vec3, N>& candidates, const Vec3& direction) {
    size_t best = 0;
    float bestAngle = Vec3::Angle(candidates[0], direction);
    for (size_t i = 1; i < N; ++i) {
        const float angle = Vec3::Angle(candidates[i], direction);
        if (angle < bestAngle) {
            best = i;
            bestAngle = angle;
        }
    }
    return best;
}

// World directions of the rig. The defaults, the world's own axes, are used when the root bone has
// no parent.
struct RigAxes {
    Vec3 right = Vec3::Right();
    Vec3 up = Vec3::Up();
    Vec3 forward = Vec3::Forward();
};

RigAxes AxesOf(const engine::Transform* rig) {
    if (rig == nullptr) return {};
    return {rig->Right(), rig->Up(), rig->Forward()};
}

// Reports the number, since a value outside the enumeration has no name.
engine::ArgumentOutOfRange BadBoneType(PhysicsRigBoneType type) {
    return engine::ArgumentOutOfRange("BoneType", std::to_string(static_cast<int32_t>(type)));
}

// Pre-order, so a bone is listed before the bones below it.
void Collect(const engine::Transform& t, std::vector<PhysicsRigBone*>& out) {
    t.Owner().AppendAll(out);
    for (size_t i = 0; i < t.ChildCount(); ++i) Collect(t.Child(i), out);
}

}  // namespace

// Goes all the way to the top of the scene instead of stopping at the first bone found, so plain
// transforms between two bones do not cut the chain.
const PhysicsRigBone& PhysicsRigBone::GetRootBone() const {
    const PhysicsRigBone* root = this;
    for (const engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (const PhysicsRigBone* bone = t->Owner().Get<PhysicsRigBone>()) root = bone;
    return *root;
}

engine::Transform* PhysicsRigBone::GetRigTransform() const { return GetRootBone().GetTransform().Parent(); }

// Compares in world space but returns the local axis, because the joint wants its axes local to
// the bone. GetClosestAxisDirection makes the same choice and returns the world direction.
Vec3 PhysicsRigBone::GetClosestAxis(const Vec3& direction) const {
    static constexpr std::array<Vec3, 6> kAxes{Vec3::Up(),      Vec3::Down(),    Vec3::Left(),
                                               Vec3::Right(),   Vec3::Forward(), Vec3::Back()};
    const engine::Quat rotation = GetTransform().Rotation();
    std::array<Vec3, 6> world;
    for (size_t i = 0; i < kAxes.size(); ++i) world[i] = rotation * kAxes[i];
    return kAxes[Nearest(world, direction)];
}

Vec3 PhysicsRigBone::GetClosestAxisDirection(const Vec3& direction) const {
    const engine::Transform& t = GetTransform();
    const std::array<Vec3, 6> world{t.Up(), -t.Up(), t.Right(), -t.Right(), t.Forward(), -t.Forward()};
    return world[Nearest(world, direction)];
}

// A bone with another bone below it points straight at that one, unsnapped; where the chain forks,
// the first branch in child order decides. A bone at the end of a chain has nothing to point at,
// so its type decides, and the result is snapped to one of its own axes.
Vec3 PhysicsRigBone::GetHierarchyDirection() const {
    if (&GetRootBone() == this) return Vec3::Up();
    const engine::Transform& t = GetTransform();
    if (const PhysicsRigBone* child = FirstDescendantBone(t))
        return (child->GetTransform().Position() - t.Position()).Normalized();
    const engine::Transform* rig = GetRigTransform();
    const RigAxes axes = AxesOf(rig);
    const PhysicsRigBone* ancestor = NearestAncestorBone(*this);
    switch (BoneType()) {
        case PhysicsRigBoneType::Custom:
            if (ancestor != nullptr)
                return GetClosestAxisDirection(t.Position() - ancestor->GetTransform().Position());
            return GetClosestAxisDirection(Vec3::Up());
        case PhysicsRigBoneType::Arm:
        case PhysicsRigBoneType::Hand: {
            // The side comes from the position in the rig's space, so it holds however the rig is
            // turned: a hand at x = -0.3 points along the rig's left, one at x = 0.3 along its
            // right.
            const float x = rig != nullptr ? rig->WorldToLocalPoint(t.Position()).x : t.Position().x;
            return GetClosestAxisDirection(x < 0.0f ? -axes.right : axes.right);
        }
        case PhysicsRigBoneType::Leg: return GetClosestAxisDirection(Vec3::Down());
        case PhysicsRigBoneType::Foot: return GetClosestAxisDirection(axes.forward);
        default: return GetClosestAxisDirection(Vec3::Up());
    }
}

// Arms and hands take a cross product with the chain direction `h`, so the axis flips when `h`
// does: a left and a right arm pointing opposite ways get opposite axes. The other body types use
// a rig axis and do not depend on `h`. A Custom bone's axis is taken from its data as it stands,
// without snapping.
Vec3 PhysicsRigBone::GetPrimaryAxis(const Vec3& h) const {
    const RigAxes axes = AxesOf(GetRigTransform());
    switch (BoneType()) {
        case PhysicsRigBoneType::Head:
        case PhysicsRigBoneType::Torso: return GetClosestAxis(-axes.right);
        case PhysicsRigBoneType::Arm: return GetClosestAxis(Vec3::Cross(axes.forward, h));
        case PhysicsRigBoneType::Hand: return GetClosestAxis(Vec3::Cross(h, axes.up));
        case PhysicsRigBoneType::Leg:
        case PhysicsRigBoneType::Foot: return GetClosestAxis(axes.right);
        case PhysicsRigBoneType::Custom: return _rigData.PrimaryAxis;
    }
    throw BadBoneType(BoneType());
}

Vec3 PhysicsRigBone::GetSecondaryAxis(const Vec3& h, const Vec3& primaryAxis) const {
    const RigAxes axes = AxesOf(GetRigTransform());
    switch (BoneType()) {
        case PhysicsRigBoneType::Head:
        case PhysicsRigBoneType::Torso:
        case PhysicsRigBoneType::Arm:
        case PhysicsRigBoneType::Leg: return GetClosestAxis(axes.forward);
        case PhysicsRigBoneType::Hand: return GetClosestAxis(-axes.up);
        case PhysicsRigBoneType::Foot: return GetClosestAxis(axes.up);
        case PhysicsRigBoneType::Custom: return GetClosestAxis(Vec3::Cross(h, primaryAxis));
    }
    throw BadBoneType(BoneType());
}

// Unlike the two axis getters, this does not throw for an unknown type; such a type and Custom get
// the primary direction back.
Vec3 PhysicsRigBone::GetZLimitGizmoDirection(const Vec3& primaryDirection) const {
    switch (BoneType()) {
        case PhysicsRigBoneType::Head:
        case PhysicsRigBoneType::Torso:
        case PhysicsRigBoneType::Arm:
        case PhysicsRigBoneType::Hand:
        case PhysicsRigBoneType::Leg: return GetClosestAxisDirection(AxesOf(GetRigTransform()).forward);
        case PhysicsRigBoneType::Foot: return GetClosestAxisDirection(Vec3::Down());
        default: return primaryDirection;
    }
}

// Can be run again on a built bone: the body, capsule and joint found there are updated and only
// what is absent is added. Rebuild parents before children, because the joint connects to the
// nearest body that already exists above; with the parent's body still absent, a child would be
// tied to a higher one or get no joint.
void PhysicsRigBone::RebuildRig() {
    if (!_hasRigData) return;
    engine::SceneObject& owner = Owner();
    if (owner.Get<engine::Rigidbody>() == nullptr) owner.Add<engine::Rigidbody>();

    // The search stops below the rig transform, so a rigid body on the rig itself or above it is
    // never joined to the bones. The root bone gets no parent body and therefore no joint.
    engine::Rigidbody* parentBody = nullptr;
    const engine::Transform* rig = GetRigTransform();
    if (&GetRootBone() != this)
        for (const engine::Transform* t = GetTransform().Parent(); t != nullptr && t != rig; t = t->Parent())
            if ((parentBody = t->Owner().Get<engine::Rigidbody>()) != nullptr) break;

    const Vec3 h = GetHierarchyDirection();
    const Vec3 primary = GetPrimaryAxis(h);
    const Vec3 secondary = GetSecondaryAxis(h, primary);
    const engine::Quat axisFrame = engine::Quat::LookAlong(primary, secondary);

    // This test also guards the table of quarter turns below, which has entries for X, Y and Z
    // only.
    if (_rigData.ColliderAxis != PhysicsRigBoneColliderAxis::NoCollider) {
        engine::Transform& bone = GetTransform();
        engine::CapsuleCollider* capsule = nullptr;
        // Looks at direct children only and passes over inactive ones; the first active child with
        // a capsule is reused, so repeated rebuilds do not pile up colliders.
        for (size_t i = 0; i < bone.ChildCount() && capsule == nullptr; ++i) {
            const engine::SceneObject& child = bone.Child(i).Owner();
            if (child.IsActiveFlag()) capsule = child.Get<engine::CapsuleCollider>();
        }
        const std::string name = owner.Name() + " Collider";
        if (capsule == nullptr) {
            engine::SceneObject& child = engine::SceneObject::Create(name);
            child.GetTransform().SetParent(&bone, engine::KeepWorld::No);
            capsule = &child.Add<engine::CapsuleCollider>();
        }
        engine::SceneObject& colliderObject = capsule->Owner();
        // A reused collider is renamed too, so it follows a renamed bone.
        colliderObject.SetName(name);
        static constexpr std::array<Vec3, 3> kQuarterAxes{Vec3::Right(), Vec3::Up(), Vec3::Forward()};
        // The quarter turn is multiplied on the right, so it turns about the frame's own axis, not
        // the world's. The offset below is rotated by the finished `q`, so changing ColliderAxis
        // also changes the way the same offset points.
        const engine::Quat q = engine::Quat::LookAlong(bone.LocalToWorldDirection(primary),
                                                       bone.LocalToWorldDirection(secondary)) *
                               engine::Quat::FromAxisAngle(kQuarterAxes[static_cast<size_t>(_rigData.ColliderAxis)], 90.0f);
        colliderObject.GetTransform().SetWorldPose(bone.Position() + q * _rigData.ColliderOffset, q);
        // The pose sets position and rotation only; a local scale of one keeps the child from
        // adding a scale of its own to the height and radius.
        colliderObject.GetTransform().SetLocalScale(Vec3::One());
        capsule->SetHeight(_rigData.ColliderLength);
        capsule->SetRadius(_rigData.ColliderRadius);
    }

    if (parentBody != nullptr) {
        engine::SixDofJoint* joint = owner.Get<engine::SixDofJoint>();
        if (joint == nullptr) joint = &owner.Add<engine::SixDofJoint>();
        // With JointLimits.x = 120 the half is 60. An XLimitOffset of 20 gives limits of -40 and
        // 80; an offset of 90 is clamped to 60 and gives 0 and 120. The clamp thus keeps zero
        // inside the range.
        const float half = _rigData.JointLimits.x / 2.0f;
        const float offset = engine::math::Clamp(_rigData.XLimitOffset, -half, half);
        engine::SixDofJointSettings s = engine::SixDofJointSettings::Character(
            axisFrame * _rigData.JointOffset, primary, secondary, -half + offset, half + offset,
            _rigData.JointLimits.y, _rigData.JointLimits.z);
        s.autoConfigureConnectedAnchor = true;
        for (engine::JointLimit* limit : {&s.lowAngularXLimit, &s.highAngularXLimit, &s.angularYLimit, &s.angularZLimit}) {
            limit->bounciness = 0.0f;
            limit->contactDistance = 0.0f;
        }
        joint->SetConnectedBody(parentBody);
        joint->SetSettings(s);
    }

    // Comes last so that an override finds the body, collider and joint finished. It is not
    // reached for a bone without data.
    OnRigRebuilt();
}

// In the rig's space a bone at (0.2, 1.1, 0) looks for the bone nearest to (-0.2, 1.1, 0). Without
// a rig, world positions are mirrored instead.
void PhysicsRigBone::SetupAndRebuildMirrorBoneRig() {
    const engine::Transform* rig = GetRigTransform();
    const auto local = [rig](const Vec3& p) { return rig != nullptr ? rig->WorldToLocalPoint(p) : p; };
    Vec3 wanted = local(GetTransform().Position());
    wanted.x = -wanted.x;
    std::vector<PhysicsRigBone*> bones;
    Collect(GetRootBone().GetTransform(), bones);
    PhysicsRigBone* mirror = nullptr;
    float best = 0.0f;
    // This bone is among the candidates. For one on the centre line it is its own nearest match,
    // and the test after the loop then leaves everything as it is. Squared distances are enough to
    // compare, and the first bone found wins a tie.
    for (PhysicsRigBone* bone : bones) {
        const float d = (local(bone->GetTransform().Position()) - wanted).SqrLength();
        if (mirror == nullptr || d < best) {
            mirror = bone;
            best = d;
        }
    }
    if (mirror != nullptr && mirror != this) mirror->ImportSettings(*this);
}

// Marks the bone as having data even if it was cleared before; otherwise RebuildRig would return
// at once.
void PhysicsRigBone::ImportSettings(const PhysicsRigBone& importBone) {
    _rigData = importBone._rigData;
    _hasRigData = true;
    RebuildRig();
}

void PhysicsRigBone::DrawBoneChain(const PhysicsRigBone&, const engine::Quat&, const Vec3&, float) {}

ENGINE_DESCRIBE(PhysicsRigBoneData) {
    ENGINE_FIELD(BoneType);
    ENGINE_FIELD(ColliderAxis);
    ENGINE_FIELD(PrimaryAxis);
    ENGINE_FIELD(SecondaryAxis);
    ENGINE_FIELD(ColliderLength).Range(0, 1e9f);
    ENGINE_FIELD(ColliderRadius).Range(0, 1e9f);
    ENGINE_FIELD(ColliderOffset);
    ENGINE_FIELD(JointOffset);
    ENGINE_FIELD(JointLimits);
    ENGINE_FIELD(XLimitOffset);
}

// Both fields belong together: while _hasRigData is false, BoneType() answers Torso whatever the
// data holds.
ENGINE_DESCRIBE(PhysicsRigBone) {
    ENGINE_FIELD(_rigData);
    ENGINE_FIELD(_hasRigData);
}

}  // namespace Game
