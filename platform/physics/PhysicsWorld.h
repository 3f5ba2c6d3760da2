#pragma once
// A headless rigid-body world: colliders, bodies and joints keyed by handles, layer
// filtering, one solver step per fixed step, queries, and the contact and trigger events of
// the last step. Main thread only; queries use scratch buffers of the world and are not
// re-entrant.
//
// Colliders without a body are static. A collider attached to a body is a child of the
// body's compound shape at a pose relative to the body's object; the body's frame is its
// object's frame, and its centre of mass comes from its solid colliders (volume-weighted).
// Scale is the lossy world scale of the collider's object: boxes and hulls scale per axis,
// spheres take the largest component, capsules the largest across their axis for the
// radius and the axis component for the height.
//
// Layers: a symmetric 32x32 matrix decides which collider layers meet, for contacts and
// triggers alike, checked per collider. Queries take a layer mask checked per collider and
// do not use the matrix.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
public:
    static constexpr int kDefaultSolverIterations = 10;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- World settings
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);
    int SolverIterations() const;
    void SetSolverIterations(int iterations);
    // Whether queries with TriggerMode::UseGlobal report triggers (true by default).
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // ---- Layers
    // Every pair collides until told otherwise.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const;
    // Layer names ("" when unnamed); NameToLayer gives -1 for an unknown name.
    void SetLayerName(int layer, std::string name);
    const std::string& LayerName(int layer) const;
    int NameToLayer(std::string_view name) const;

    // ---- Stepping
    // Pushes pending changes, runs exactly one solver step of `dt` seconds, then collects the
    // contact and trigger events and the joints that broke. Sleeping bodies stay asleep when
    // gravity changes. Continuous detection clamps a step that would carry a body's inner
    // sphere through something (Bullet skips compound shapes there).
    void Step(float dt);
    // The events of the last step, in pair order of the step.
    const std::vector<ContactEvent>& ContactEvents() const;
    const std::vector<ContactPoint>& ContactPoints() const;
    const std::vector<TriggerEvent>& TriggerEvents() const;
    // Joints that broke in the last step (they stay valid but no longer act).
    const std::vector<JointId>& BrokenJoints() const;

    // ---- Colliders
    // `pose` and `scale` are the world pose and lossy scale of the collider's object.
    ColliderId CreateCollider(const ColliderShape& shape, const Pose& pose, const Vec3& scale = Vec3::One(),
                              int layer = 0);
    // Detaches from the body and removes the collider; its pairs end without exit events.
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;

    const ColliderShape& Shape(ColliderId id) const;
    void SetShape(ColliderId id, const ColliderShape& shape);
    // World pose of the collider's object. For an attached collider this moves it relative
    // to its body (from the body's current pose).
    Pose ColliderPose(ColliderId id) const;
    void SetColliderPose(ColliderId id, const Pose& worldPose);
    // Attached colliders: the pose relative to the body's object.
    void SetColliderLocalPose(ColliderId id, const Pose& localPose);
    Vec3 ColliderScale(ColliderId id) const;
    // Rebuilds the shape only when the scale changed.
    void SetColliderScale(ColliderId id, const Vec3& scale);
    int ColliderLayer(ColliderId id) const;
    void SetColliderLayer(ColliderId id, int layer);
    bool IsTrigger(ColliderId id) const;
    void SetTrigger(ColliderId id, bool trigger);
    bool IsEnabled(ColliderId id) const;
    // A disabled collider takes part in nothing; its pairs end without exit events.
    void SetEnabled(ColliderId id, bool enabled);
    PhysicsMaterial Material(ColliderId id) const;
    void SetMaterial(ColliderId id, const PhysicsMaterial& material);
    // Whether the collider's contact pairs are reported in ContactEvents (true by default).
    // Pairs where neither side reports cost nothing per step; trigger pairs are always
    // reported. Turning it on reports no contact that was already touching.
    bool ContactEventsOf(ColliderId id) const;
    void SetContactEventsOf(ColliderId id, bool report);
    // The body whose compound holds the collider, or none.
    BodyId AttachedBody(ColliderId id) const;
    // Owner data for the caller (a component); 0 by default.
    void SetColliderUser(ColliderId id, uintptr_t user);
    uintptr_t ColliderUser(ColliderId id) const;

    // World bounds from the geometry, with no collision margin.
    Aabb Bounds(ColliderId id) const;
    // World centre of the shape: box, sphere and capsule centres; the bounds centre of meshes.
    Vec3 Center(ColliderId id) const;
    // Nearest point of the collider to p (p itself inside); concave meshes use their bounds.
    Vec3 ClosestPoint(ColliderId id, const Vec3& p) const;
    Vec3 ClosestPointOnBounds(ColliderId id, const Vec3& p) const;

    // Per-pair ignore flags; symmetric. They last until either collider is destroyed.
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool IsCollisionIgnored(ColliderId a, ColliderId b) const;

    // ---- Bodies
    // A dynamic body of mass 1 whose object is at `pose`.
    BodyId CreateBody(const Pose& pose, float mass = 1.0f);
    // Its colliders become static at their current world poses; its joints are destroyed.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    // Moves a collider into the body's compound; localPose is relative to the body's object.
    void AttachCollider(ColliderId collider, BodyId body, const Pose& localPose);
    // Makes the collider static at its current world pose.
    void DetachCollider(ColliderId collider);
    const std::vector<ColliderId>& BodyColliders(BodyId id) const;
    void SetBodyUser(BodyId id, uintptr_t user);
    uintptr_t BodyUser(BodyId id) const;

    // Pose of the body's object.
    Pose BodyPose(BodyId id) const;
    // Teleports the body (no velocity change).
    void SetBodyPose(BodyId id, const Pose& pose);
    // Kinematic bodies: moves to the pose in the next step with the matching velocity, so that
    // dynamic bodies in the way are pushed. Dynamic bodies are teleported.
    void MoveBody(BodyId id, const Pose& pose);

    float Mass(BodyId id) const;
    void SetMass(BodyId id, float mass);
    float Drag(BodyId id) const;
    void SetDrag(BodyId id, float drag);
    float AngularDrag(BodyId id) const;
    void SetAngularDrag(BodyId id, float drag);
    // Radians per second.
    float MaxAngularVelocity(BodyId id) const;
    void SetMaxAngularVelocity(BodyId id, float limit);
    bool UseGravity(BodyId id) const;
    void SetUseGravity(BodyId id, bool use);
    bool IsKinematic(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    bool DetectCollisions(BodyId id) const;
    void SetDetectCollisions(BodyId id, bool detect);
    CollisionDetection CollisionDetectionMode(BodyId id) const;
    void SetCollisionDetectionMode(BodyId id, CollisionDetection mode);
    uint32_t Constraints(BodyId id) const;
    void SetConstraints(BodyId id, uint32_t freezeFlags);
    BodyInterpolation Interpolation(BodyId id) const;
    void SetInterpolation(BodyId id, BodyInterpolation interpolation);

    // Centre of mass in the body's object frame and in the world.
    Vec3 CenterOfMass(BodyId id) const;
    Vec3 WorldCenterOfMass(BodyId id) const;
    // Diagonal inertia and the rotation of its axes in the body's object frame.
    Vec3 InertiaTensor(BodyId id) const;
    Quat InertiaTensorRotation(BodyId id) const;

    Vec3 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, const Vec3& velocity);
    // Radians per second.
    Vec3 AngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const Vec3& angularVelocity);
    Vec3 PointVelocity(BodyId id, const Vec3& worldPoint) const;

    // Appends the dynamic bodies in the world that are not asleep.
    void AwakeBodies(std::vector<BodyId>& out) const;
    // The same bodies in the same order with their owner data and pose, and the owner data
    // of their colliders (colliderUsers[firstCollider, firstCollider + colliderCount)).
    struct AwakeBody {
        uintptr_t user = 0;
        Pose pose;
        uint32_t firstCollider = 0;
        uint32_t colliderCount = 0;
    };
    void AwakePoses(std::vector<AwakeBody>& out, std::vector<uintptr_t>& colliderUsers) const;
    bool IsSleeping(BodyId id) const;
    void Sleep(BodyId id);
    void WakeUp(BodyId id);

    // Forces act for the next step only. Kinematic bodies ignore them.
    void AddForce(BodyId id, const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(BodyId id, const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(BodyId id, const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // Strength `force` at the centre, falling linearly to 0 at `radius` (measured to the
    // centre of mass; nothing beyond; radius 0 means no fall-off), pointing from the centre
    // lowered by upwardsModifier to the centre of mass.
    void AddExplosionForce(BodyId id, float force, const Vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // ---- Joints
    // `connected` may be absent (a joint to the world).
    JointId CreateSixDofJoint(BodyId body, BodyId connected, const SixDofJointSettings& settings);
    JointId CreateHingeJoint(BodyId body, BodyId connected, const HingeJointSettings& settings);
    void DestroyJoint(JointId id);
    bool IsValid(JointId id) const;
    // Rebuilds the joint from new settings (the connected anchor is configured again).
    void SetSixDofSettings(JointId id, const SixDofJointSettings& settings);
    void SetHingeSettings(JointId id, const HingeJointSettings& settings);
    const SixDofJointSettings* SixDofSettings(JointId id) const;
    const HingeJointSettings* HingeSettings(JointId id) const;
    // Drive target of a six-axis joint, applied without rebuilding.
    void SetTargetRotation(JointId id, const Quat& targetRotation);
    BodyId JointBody(JointId id) const;
    BodyId JointConnectedBody(JointId id) const;
    bool IsBroken(JointId id) const;
    // Hinge angle in degrees (see HingeJointSettings).
    float HingeAngle(JointId id) const;
    void SetJointUser(JointId id, uintptr_t user);
    uintptr_t JointUser(JointId id) const;
    // The joints whose body is `body`, in creation order.
    std::vector<JointId> JointsOf(BodyId body) const;
    // Appends the joints on the body or connected to it.
    void JointsTouching(BodyId body, std::vector<JointId>& out) const;

    // ---- Queries
    // Rays do not report a collider containing their origin nor back faces of meshes.
    // Nearest-hit forms return the nearest; all-hit forms report one hit per collider in
    // traversal order; buffer forms fill `out` (unsorted), truncate silently and return
    // the count. Directions need not be unit length (a zero direction hits nothing).
    bool Raycast(const Vec3& origin, const Vec3& direction, WorldHit& hit, float maxDistance = math::kInfinity,
                 LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    bool RaycastAny(const Vec3& origin, const Vec3& direction, float maxDistance = math::kInfinity,
                    LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    std::vector<WorldHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = math::kInfinity,
                                       LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<WorldHit> out,
                        float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                        TriggerMode triggers = TriggerMode::UseGlobal);

    // Shape casts. A nearest-hit cast skips colliders it starts overlapping; all-hit casts
    // report them with distance 0, point zero and normal -direction.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, WorldHit& hit,
                    float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                    TriggerMode triggers = TriggerMode::UseGlobal);
    std::vector<WorldHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                          float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                                          TriggerMode triggers = TriggerMode::UseGlobal);
    int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, std::span<WorldHit> out,
                           float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                           TriggerMode triggers = TriggerMode::UseGlobal);
    bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, WorldHit& hit,
                 const Quat& orientation = Quat::Identity(), float maxDistance = math::kInfinity,
                 LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    std::vector<WorldHit> BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                       const Quat& orientation = Quat::Identity(), float maxDistance = math::kInfinity,
                                       LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    int BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, std::span<WorldHit> out,
                        const Quat& orientation = Quat::Identity(), float maxDistance = math::kInfinity,
                        LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    // Capsules are given by the centres of their two end spheres.
    bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction, WorldHit& hit,
                     float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                     TriggerMode triggers = TriggerMode::UseGlobal);
    std::vector<WorldHit> CapsuleCastAll(const Vec3& point1, const Vec3& point2, float radius,
                                           const Vec3& direction, float maxDistance = math::kInfinity,
                                           LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    int CapsuleCastNonAlloc(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                            std::span<WorldHit> out, float maxDistance = math::kInfinity,
                            LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);

    // Colliders touching or overlapping the shape, each once, in first-seen order.
    std::vector<ColliderId> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                          TriggerMode triggers = TriggerMode::UseGlobal);
    int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<ColliderId> out,
                              LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    std::vector<ColliderId> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                       const Quat& orientation = Quat::Identity(), LayerMask mask = kAllLayers,
                                       TriggerMode triggers = TriggerMode::UseGlobal);
    int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<ColliderId> out,
                           const Quat& orientation = Quat::Identity(), LayerMask mask = kAllLayers,
                           TriggerMode triggers = TriggerMode::UseGlobal);
    std::vector<ColliderId> OverlapCapsule(const Vec3& point1, const Vec3& point2, float radius,
                                           LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    int OverlapCapsuleNonAlloc(const Vec3& point1, const Vec3& point2, float radius, std::span<ColliderId> out,
                               LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    bool CheckSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                     TriggerMode triggers = TriggerMode::UseGlobal);

    // Whether collider a placed with its object at poseA overlaps b at poseB; when they do,
    // `direction` (unit) and `distance` move a out of b. b may be a concave mesh.
    bool ComputePenetration(ColliderId a, const Pose& poseA, ColliderId b, const Pose& poseB, Vec3& direction,
                            float& distance);

    // Pushes pending shape, pose and body changes into the broadphase; queries and Step do
    // it themselves.
    void Flush();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
