#pragma once
// Value types of the physics world: handles, shapes, materials, query hits, contact and
// trigger events and joint settings. The world itself is in PhysicsWorld.h.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace engine {

// Bit n stands for layer n (0..31).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// Registers the physics components and the records they store.
void RegisterPhysicsTypes();

// A slot index plus a generation; a default handle is absent. Handles of destroyed items
// are never reused (the generation moves on).
template <class Tag>
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = absent

    constexpr explicit operator bool() const { return generation != 0; }
    friend constexpr bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

struct ColliderTag;
struct BodyTag;
struct JointTag;
using ColliderId = PhysicsHandle<ColliderTag>;
using BodyId = PhysicsHandle<BodyTag>;
using JointId = PhysicsHandle<JointTag>;

struct Pose {
    Vec3 position;
    Quat rotation;

    // This pose applied to a point or pose given in its frame.
    Vec3 operator*(const Vec3& p) const { return position + rotation * p; }
    Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
    Pose Inverse() const {
        const Quat inv = rotation.Inverse();
        return {inv * -position, inv};
    }
};

// Whether a query reports trigger colliders; UseGlobal follows the world's setting.
enum class TriggerMode { UseGlobal, Ignore, Include };

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

// Axis of a capsule in its collider's frame.
enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };
ENGINE_ENUM(Axis, "Engine.Physics.Axis", X, Y, Z)

// Triangles for mesh colliders: three indices per triangle, wound clockwise seen from the
// front (outside) in this left-handed frame. Shared by every collider made from it.
struct PhysicsMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

// The geometry of one collider in its own object's frame (before the object's scale).
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    Vec3 center;
    Vec3 size{1, 1, 1};     // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, including both caps
    Axis axis = Axis::Y;    // capsule
    std::shared_ptr<const PhysicsMesh> mesh;
    bool convex = false;    // mesh: use the convex hull of the vertices

    static ColliderShape Box(const Vec3& center, const Vec3& size) {
        ColliderShape s;
        s.kind = ColliderKind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
    static ColliderShape Sphere(const Vec3& center, float radius) {
        ColliderShape s;
        s.kind = ColliderKind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
    static ColliderShape Capsule(const Vec3& center, float radius, float height, Axis axis = Axis::Y) {
        ColliderShape s;
        s.kind = ColliderKind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.axis = axis;
        return s;
    }
    static ColliderShape Mesh(std::shared_ptr<const PhysicsMesh> mesh, bool convex) {
        ColliderShape s;
        s.kind = ColliderKind::Mesh;
        s.mesh = std::move(mesh);
        s.convex = convex;
        return s;
    }
};

// Friction and bounciness (0..1); a contact uses the average of its two colliders.
struct PhysicsMaterial {
    ENGINE_TYPE(PhysicsMaterial, NoBase, "Engine.Physics.PhysicsMaterial");
    float friction = 0.6f;
    float bounciness = 0.0f;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetection : int32_t { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
ENGINE_ENUM(CollisionDetection, "Engine.Physics.CollisionDetection", Discrete, Continuous, ContinuousDynamic,
            ContinuousSpeculative)

// Freeze flags of a body, per world axis.
enum BodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class BodyInterpolation : int32_t { None, Interpolate, Extrapolate };
ENGINE_ENUM(BodyInterpolation, "Engine.Physics.BodyInterpolation", None, Interpolate, Extrapolate)

// One hit of a ray or shape cast. A shape cast that starts overlapping a collider reports
// (all-hits forms only) distance 0, point zero and normal = -direction.
struct WorldHit {
    ColliderId collider;
    BodyId body;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;  // mesh colliders
};

// A contact point seen from collider `a` of its pair: the normal points from b towards a.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0.0f;  // negative while penetrating
    ColliderId a;
    ColliderId b;
};

enum class ContactPhase { Enter, Stay, Exit };

// Collisions between two colliders in the last step. relativeVelocity = velocity of a's body
// minus velocity of b's body (at their centres of mass), measured before the solver of the
// step. impulse is the total normal impulse the solver applied to a in that step. A pair
// begins on real overlap (a point at distance <= 0) and lasts while Bullet keeps points for
// it. Contact events need a dynamic body on one side.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId a;
    ColliderId b;
    BodyId bodyA;
    BodyId bodyB;
    Vec3 relativeVelocity;
    Vec3 impulse;
    uint32_t firstPoint = 0;  // range in PhysicsWorld::ContactPoints()
    uint32_t pointCount = 0;
};

// `trigger` is a trigger collider and `other` overlaps it (both may be triggers).
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId trigger;
    ColliderId other;
};

// A degree of freedom of a six-axis joint.
enum class JointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };
ENGINE_ENUM(JointMotion, "Engine.Physics.JointMotion", Locked, Limited, Free)

// Degrees for angles, metres for the linear limit.
struct JointLimit {
    ENGINE_TYPE(JointLimit, NoBase, "Engine.Physics.JointLimit");
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

// spring = stiffness, damper = damping; a zero spring and damper drives nothing.
struct JointDrive {
    ENGINE_TYPE(JointDrive, NoBase, "Engine.Physics.JointDrive");
    float spring = 0.0f;
    float damper = 0.0f;
    float maximumForce = std::numeric_limits<float>::infinity();
};

enum class RotationDriveMode : int32_t { XAndYZ = 0, Slerp = 1 };
ENGINE_ENUM(RotationDriveMode, "Engine.Physics.RotationDriveMode", XAndYZ, Slerp)

// A joint between a body and a connected body (or the world when absent). Axes and anchor
// are in the body's local frame; the joint frame is X = axis, Y = secondaryAxis made
// perpendicular, Z = X x Y. With autoConfigureConnectedAnchor the connected anchor is taken
// from the bodies' poses when the joint is built; otherwise it is in the connected body's
// frame (world space for a world joint).
struct SixDofJointSettings {
    ENGINE_TYPE(SixDofJointSettings, NoBase, "Engine.Physics.SixDofJointSettings");
    Vec3 anchor;
    Vec3 axis{1, 0, 0};
    Vec3 secondaryAxis{0, 1, 0};
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor;
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    JointLimit linearLimit;
    JointLimit lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XAndYZ;
    JointDrive angularXDrive, angularYZDrive, slerpDrive;
    // The drives pull the body's rotation relative to its start towards inverse(targetRotation),
    // expressed in the joint frame.
    Quat targetRotation;
    bool configuredInWorldSpace = false;  // stored for callers that check it
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;

    // Linear motions locked, angular motions limited: a ball-and-socket joint with a twist
    // range about the axis and swing limits about the other two, as ragdoll limbs use.
    static SixDofJointSettings Character(const Vec3& anchor, const Vec3& axis, const Vec3& secondaryAxis,
                                         float lowTwist, float highTwist, float swingY, float swingZ) {
        SixDofJointSettings s;
        s.anchor = anchor;
        s.axis = axis;
        s.secondaryAxis = secondaryAxis;
        s.xMotion = s.yMotion = s.zMotion = JointMotion::Locked;
        s.angularXMotion = s.angularYMotion = s.angularZMotion = JointMotion::Limited;
        s.lowAngularXLimit.limit = lowTwist;
        s.highAngularXLimit.limit = highTwist;
        s.angularYLimit.limit = swingY;
        s.angularZLimit.limit = swingZ;
        return s;
    }
};

// A hinge turning about `axis` through `anchor` (body frame). The hinge angle is the body's
// turn relative to the connected body about the axis, in degrees, 0 when built.
struct HingeJointSettings {
    ENGINE_TYPE(HingeJointSettings, NoBase, "Engine.Physics.HingeJointSettings");
    Vec3 anchor;
    Vec3 axis{1, 0, 0};
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor;
    bool useLimits = false;
    float minAngle = 0.0f, maxAngle = 0.0f;  // degrees
    float bounciness = 0.0f;
    bool useSpring = false;
    float spring = 0.0f, damper = 0.0f, targetPosition = 0.0f;  // targetPosition in degrees
    bool useMotor = false;
    float motorTargetVelocity = 0.0f;  // degrees per second
    float motorForce = 0.0f;
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;
};

}  // namespace engine
