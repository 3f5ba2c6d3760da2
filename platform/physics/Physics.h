#pragma once
// The scene's physics: one world for all scenes, its settings and queries, and the records
// the contact and trigger hooks receive. Colliders, bodies and joints are components
// (Collider.h, Rigidbody.h, Joint.h).
//
// Each fixed step: moved transforms are pushed into the world (at the step's start and again
// after the fixed hooks), one solver step runs, dynamic bodies write their poses back (parents
// first), then OnContactBegin goes to the object of each collider of a new contact and to its
// body's object, and OnTriggerBegin/Stay/End to the objects (and body objects) of both sides
// of a trigger pair. Queries push moved transforms first.
//
// Query results hold raw pointers that are valid for the current call only. The scratch
// buffers are the world's; queries are not re-entrant and belong to the main thread.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Component;
class Joint;
class Rigidbody;
class SceneObject;
class PhysicsWorld;
class Transform;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    int triangleIndex = -1;
};

// One contact point seen from thisCollider: the normal points from otherCollider towards it.
struct Contact {
    Vec3 point;
    Vec3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnContactBegin receives, seen from the receiving side.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    SceneObject* object = nullptr;       // its object
    Rigidbody* rigidbody = nullptr;      // its body, if any
    int layer = 0;                       // its object's layer
    Collider* thisCollider = nullptr;
    // This side's body velocity minus the other's, measured before the solver.
    Vec3 relativeVelocity;
    // Impulse the solver applied to this side in the step.
    Vec3 impulse;
    std::span<const Contact> contacts;
};

class Physics {
public:
    static PhysicsWorld& World();

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    static int SolverIterations();
    static void SetSolverIterations(int iterations);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layer matrix.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static LayerMask CollisionMask(int layer);
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerToName(int layer);
    static int NameToLayer(std::string_view name);

    // Per-pair ignore flags between colliders (reset when either is disabled).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(Collider& a, Collider& b);

    // Pushes moved transforms into the world now.
    static void SyncTransforms();

    // Queries; see PhysicsWorld for the rules.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = math::kInfinity,
                        LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = math::kInfinity,
                        LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    // From `from` towards `to`, as long as their distance.
    static bool Linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask mask = kAllLayers,
                         TriggerMode triggers = TriggerMode::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                                              TriggerMode triggers = TriggerMode::UseGlobal);
    static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> out,
                               float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                               TriggerMode triggers = TriggerMode::UseGlobal);

    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                           TriggerMode triggers = TriggerMode::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                                                 TriggerMode triggers = TriggerMode::UseGlobal);
    static int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, std::span<RaycastHit> out,
                                  float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                                  TriggerMode triggers = TriggerMode::UseGlobal);
    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                        const Quat& orientation = Quat::Identity(), float maxDistance = math::kInfinity,
                        LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                              const Quat& orientation = Quat::Identity(),
                                              float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                                              TriggerMode triggers = TriggerMode::UseGlobal);
    static int BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                               std::span<RaycastHit> out, const Quat& orientation = Quat::Identity(),
                               float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                               TriggerMode triggers = TriggerMode::UseGlobal);
    static bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                            RaycastHit& hit, float maxDistance = math::kInfinity, LayerMask mask = kAllLayers,
                            TriggerMode triggers = TriggerMode::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(const Vec3& point1, const Vec3& point2, float radius,
                                                  const Vec3& direction, float maxDistance = math::kInfinity,
                                                  LayerMask mask = kAllLayers,
                                                  TriggerMode triggers = TriggerMode::UseGlobal);
    static int CapsuleCastNonAlloc(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                                   std::span<RaycastHit> out, float maxDistance = math::kInfinity,
                                   LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);

    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                                TriggerMode triggers = TriggerMode::UseGlobal);
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> out,
                                     LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = Quat::Identity(), LayerMask mask = kAllLayers,
                                             TriggerMode triggers = TriggerMode::UseGlobal);
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> out,
                                  const Quat& orientation = Quat::Identity(), LayerMask mask = kAllLayers,
                                  TriggerMode triggers = TriggerMode::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vec3& point1, const Vec3& point2, float radius,
                                                 LayerMask mask = kAllLayers,
                                                 TriggerMode triggers = TriggerMode::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vec3& point1, const Vec3& point2, float radius, std::span<Collider*> out,
                                      LayerMask mask = kAllLayers, TriggerMode triggers = TriggerMode::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                            TriggerMode triggers = TriggerMode::UseGlobal);

    // Penetration of collider a placed at (positionA, rotationA) with collider b at its pose;
    // direction and distance move a out of b.
    static bool ComputePenetration(Collider& a, const Vec3& positionA, const Quat& rotationA, Collider& b,
                                   const Vec3& positionB, const Quat& rotationB, Vec3& direction, float& distance);
};

namespace detail {
// The physics side of the frame loop (installed on first use).
void PhysicsEnsureInstalled();
// A collider or body watches its transform for moves while registered.
void PhysicsWatch(Component& c, bool& registered);
void PhysicsUnwatch(Component& c, bool& registered);
// Enabled joints waiting for their bodies to be in the world.
void PhysicsJointWaits(Joint& j, bool waits);
// Kinematic bodies with a move for the next step.
void PhysicsKinematicMoved(Rigidbody& b);
void PhysicsKinematicGone(Rigidbody& b);
// Colliders of the subtree and waiting joints join a body that entered the world; the
// colliders and joints of a body about to leave are listed first and find their new place
// after.
void PhysicsBodyJoined(Rigidbody& b);
void PhysicsBodyLeaving(Rigidbody& b, std::vector<Collider*>& colliders, std::vector<Joint*>& joints);
void PhysicsBodyLeft(Rigidbody& b, const std::vector<Collider*>& colliders, const std::vector<Joint*>& joints);
// False once the physics state is gone (program exit): components then release nothing.
bool PhysicsAlive();
// Serial of the current world; handles of an older world are dead.
uint64_t PhysicsWorldSerial();
// The pose of collider transform `t` in the frame of `body`, its ancestor or itself, as the
// transform push computes it.
Pose PhysicsLocalPose(const Transform& body, const Transform& t);
}  // namespace detail

}  // namespace engine
