#pragma once
// Ragdoll bones. A PhysicsRigBone sits on each bone of a ragdoll; its builder (run when a
// template is made, never in play) gives the bone a rigid body, a capsule collider on a child
// object and a joint to the nearest body above it, from the bone's data. In play only the
// bone type is read.
#include <cstdint>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

enum class PhysicsRigBoneType : int32_t { Head = 0, Torso = 1, Arm = 2, Hand = 3, Leg = 4, Foot = 5, Custom = 6 };
ENGINE_ENUM(PhysicsRigBoneType, "Game.PhysicsRigBoneType", Head, Torso, Arm, Hand, Leg, Foot, Custom)

enum class PhysicsRigBoneColliderAxis : int32_t { X = 0, Y = 1, Z = 2, NoCollider = 3 };
ENGINE_ENUM(PhysicsRigBoneColliderAxis, "Game.PhysicsRigBoneColliderAxis", X, Y, Z, NoCollider)

struct PhysicsRigBoneData {
    ENGINE_TYPE(PhysicsRigBoneData, engine::NoBase, "Game.PhysicsRigBoneData");

    PhysicsRigBoneType BoneType = PhysicsRigBoneType::Torso;
    PhysicsRigBoneColliderAxis ColliderAxis = PhysicsRigBoneColliderAxis::Z;
    // Joint axis of a Custom bone, local to the bone.
    engine::Vec3 PrimaryAxis{1, 0, 0};
    // Kept and copied; the builder does not read it.
    engine::Vec3 SecondaryAxis{0, 1, 0};
    float ColliderLength = 0.2f;  // capsule height
    float ColliderRadius = 0.1f;
    // In the collider's rotated frame.
    engine::Vec3 ColliderOffset;
    // In the joint's axis frame.
    engine::Vec3 JointOffset;
    // Degrees: the total swing range about the primary axis, then the Y and Z limits.
    engine::Vec3 JointLimits{120, 90, 45};
    // Degrees; shifts the primary range, clamped to half of JointLimits.x either way.
    float XLimitOffset = 0.0f;
};

class PhysicsRigBone : public engine::Behaviour {
    ENGINE_TYPE(PhysicsRigBone, engine::Behaviour, "Game.PhysicsRigBone");

public:
    PhysicsRigBone() = default;
    PhysicsRigBone(const PhysicsRigBone&) = default;

    // Torso when the bone has no data.
    PhysicsRigBoneType BoneType() const noexcept { return _hasRigData ? _rigData.BoneType : PhysicsRigBoneType::Torso; }
    bool HasRigData() const noexcept { return _hasRigData; }
    const PhysicsRigBoneData& RigData() const noexcept { return _rigData; }
    void SetRigData(const PhysicsRigBoneData& data) noexcept {
        _rigData = data;
        _hasRigData = true;
    }
    void ClearRigData() noexcept { _hasRigData = false; }

    // Builds or updates the bone's body, collider and joint from its data; nothing without data.
    void RebuildRig();
    // Copies this bone's settings to its mirror bone (the bone nearest to this one's position
    // mirrored across the rig's x) and rebuilds it.
    void SetupAndRebuildMirrorBoneRig();
    // Takes every data field of the other bone, unmirrored, and rebuilds.
    void ImportSettings(const PhysicsRigBone& importBone);
    // Called after the builder has rebuilt the bone.
    virtual void OnRigRebuilt() {}

    // Editor drawing aid; draws nothing in the game.
    static void DrawBoneChain(const PhysicsRigBone& rootBone, const engine::Quat& rootRotation,
                              const engine::Vec3& rootPosition, float alpha);

    // The outermost bone among this bone's ancestors, or this bone.
    const PhysicsRigBone& GetRootBone() const;
    // The root bone's parent; null when the root bone has none.
    engine::Transform* GetRigTransform() const;
    // The bone's local axis (up, down, left, right, forward, back; first wins a tie) whose world
    // direction is nearest to the direction.
    engine::Vec3 GetClosestAxis(const engine::Vec3& direction) const;
    // The bone's world direction (up, -up, right, -right, forward, -forward; first wins a tie)
    // nearest to the direction.
    engine::Vec3 GetClosestAxisDirection(const engine::Vec3& direction) const;
    // World direction along which the bone's chain runs.
    engine::Vec3 GetHierarchyDirection() const;
    // The joint's primary and secondary axes, local to the bone. Throws ArgumentOutOfRange
    // for a bone type outside the enumeration.
    engine::Vec3 GetPrimaryAxis(const engine::Vec3& hierarchyDirection) const;
    engine::Vec3 GetSecondaryAxis(const engine::Vec3& hierarchyDirection, const engine::Vec3& primaryAxis) const;
    engine::Vec3 GetZLimitGizmoDirection(const engine::Vec3& primaryDirection) const;

    PhysicsRigBoneData _rigData;
    bool _hasRigData = true;
};

}  // namespace Game
