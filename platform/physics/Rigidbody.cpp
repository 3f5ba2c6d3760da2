/*
 * Keeps the settings and velocities of a physics body in the component and mirrors them onto a
 * body in the physics world while the component is enabled. Join creates that body from the stored
 * fields; Leave reads the velocities back, destroys the body and clears the id. In between, the
 * other methods check the handle first: with a valid one they go to the world, otherwise they use
 * the stored fields or the transform, or do nothing. Settings made while disabled therefore take
 * effect at the next Join.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Copies settings and stored velocities but not id_, serial_, registered_ or moved_. A copy that
// took the id would share, and on Leave destroy, the source's body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      detect_(o.detect_),
      detection_(o.detection_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_) {}

// Once physics is gone there is no world to leave or registry to clear, so nothing is touched.
// Otherwise the body goes first, since its user value is a raw pointer to this component.
Rigidbody::~Rigidbody() {
    if (!detail::PhysicsAlive()) return;
    Leave();
    detail::PhysicsUnwatch(*this, registered_);
    if (moved_) detail::PhysicsKinematicGone(*this);
}

// An id counts only in the world that issued it. NewRecord gives a fresh slot generation 1, so the
// first bodies of two successive worlds could both be {0, 1}; comparing serials turns the old one
// into an empty id.
BodyId Rigidbody::Handle() const { return serial_ == detail::PhysicsWorldSerial() ? id_ : BodyId{}; }

bool Rigidbody::InWorld() const { return Physics::World().IsValid(Handle()); }

Rigidbody* Rigidbody::FromHandle(BodyId id) {
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(id)) return nullptr;
    // Reverses the cast Join makes when it stores `this`; a body whose user value is still 0 gives
    // null.
    return reinterpret_cast<Rigidbody*>(w.BodyUser(id));
}

void Rigidbody::OnEnabled() {
    detail::PhysicsWatch(*this, registered_);
    Join();
}

void Rigidbody::OnDisabled() { Leave(); }

// Does nothing when a body already exists, so repeated calls create one body only.
void Rigidbody::Join() {
    if (InWorld()) return;
    PhysicsWorld& w = Physics::World();
    const Transform& t = GetTransform();
    id_ = w.CreateBody({t.Position(), t.Rotation()}, mass_);
    // Must be set along with id_, as Handle() yields an empty id until the serial matches.
    serial_ = detail::PhysicsWorldSerial();
    w.SetBodyUser(id_, reinterpret_cast<uintptr_t>(this));
    w.SetDrag(id_, drag_);
    w.SetAngularDrag(id_, angularDrag_);
    w.SetMaxAngularVelocity(id_, maxAngularVelocity_);
    w.SetUseGravity(id_, useGravity_);
    w.SetKinematic(id_, kinematic_);
    w.SetDetectCollisions(id_, detect_);
    w.SetCollisionDetectionMode(id_, detection_);
    w.SetConstraints(id_, Constraints());
    w.SetInterpolation(id_, interpolation_);
    w.SetVelocity(id_, velocity_);
    w.SetAngularVelocity(id_, angularVelocity_);
    // A kinematic move noted for an earlier body must not carry over to the new one, so it is
    // withdrawn before the flag is cleared.
    if (moved_) detail::PhysicsKinematicGone(*this);
    moved_ = false;
    // Comes last, so that whatever reacts to the new body finds its id and settings in place.
    detail::PhysicsBodyJoined(*this);
}

void Rigidbody::Leave() {
    if (!detail::PhysicsAlive()) return;
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(Handle())) return;
    // SetVelocity writes only to the world while the body is there, so the fields are stale by now
    // and are refreshed for the next Join. A kinematic body keeps the velocities stored earlier.
    if (!kinematic_) {
        velocity_ = w.Velocity(id_);
        angularVelocity_ = w.AngularVelocity(id_);
    }
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    // The two lists are filled while the body still exists and handed on after it is destroyed and
    // id_ is emptied, so the second call already sees this component as out of the world.
    detail::PhysicsBodyLeaving(*this, colliders, joints);
    w.DestroyBody(id_);
    id_ = BodyId{};
    detail::PhysicsBodyLeft(*this, colliders, joints);
}

// In the world the field is read back after the call, so it holds the value the world settled on
// rather than the one requested. Out of it the value is stored as given, for Join to pass on.
#define ENGINE_BODY_SETTER(Name, field, Type)          \
    void Rigidbody::Set##Name(Type value) {            \
        PhysicsWorld& w = Physics::World();            \
        if (w.IsValid(Handle())) {                     \
            w.Set##Name(id_, value);                   \
            field = w.Name(id_);                       \
        } else {                                       \
            field = value;                             \
        }                                              \
    }
// The name must match a setter and a getter of PhysicsWorld: Mass expands to w.SetMass(id_, value)
// followed by mass_ = w.Mass(id_).
ENGINE_BODY_SETTER(Mass, mass_, float)
ENGINE_BODY_SETTER(Drag, drag_, float)
ENGINE_BODY_SETTER(AngularDrag, angularDrag_, float)
ENGINE_BODY_SETTER(MaxAngularVelocity, maxAngularVelocity_, float)
ENGINE_BODY_SETTER(UseGravity, useGravity_, bool)
ENGINE_BODY_SETTER(DetectCollisions, detect_, bool)
ENGINE_BODY_SETTER(Interpolation, interpolation_, BodyInterpolation)
#undef ENGINE_BODY_SETTER

void Rigidbody::SetKinematic(bool kinematic) {
    // Stored in both cases, because Leave and MarkMoved decide by this field and not by asking the
    // world.
    kinematic_ = kinematic;
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetKinematic(id_, kinematic);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetection mode) {
    detection_ = mode;
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetCollisionDetectionMode(id_, mode);
}

void Rigidbody::SetConstraints(uint32_t freezeFlags) {
    // Bits outside kFreezeAll are dropped first, so the field and the world receive the same
    // flags.
    constraints_ = static_cast<int32_t>(freezeFlags & kFreezeAll);
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetConstraints(id_, Constraints());
}

Vec3 Rigidbody::Velocity() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.Velocity(id_) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    PhysicsWorld& w = Physics::World();
    // Out of the world one bad component rejects the whole vector: (1, NaN, 0) leaves velocity_ as
    // it was.
    if (w.IsValid(Handle())) w.SetVelocity(id_, velocity);
    else if (std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z)) velocity_ = velocity;
}

Vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.AngularVelocity(id_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetAngularVelocity(id_, angularVelocity);
    else if (std::isfinite(angularVelocity.x) && std::isfinite(angularVelocity.y) && std::isfinite(angularVelocity.z))
        angularVelocity_ = angularVelocity;
}

Vec3 Rigidbody::PointVelocity(const Vec3& worldPoint) const {
    PhysicsWorld& w = Physics::World();
    // Without a body the point plays no part: the stored linear velocity is returned, with no
    // share from the rotation.
    return w.IsValid(Handle()) ? w.PointVelocity(id_, worldPoint) : velocity_;
}

Vec3 Rigidbody::Position() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.BodyPose(id_).position : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.BodyPose(id_).rotation : GetTransform().Rotation();
}

void Rigidbody::SetPosition(const Vec3& p) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) {
        const Pose now = w.BodyPose(id_);
        w.SetBodyPose(id_, {p, now.rotation});
        // The transform follows at once, but only for a finite position.
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) GetTransform().SetPosition(p);
    } else {
        GetTransform().SetPosition(p);
    }
}

void Rigidbody::SetRotation(const Quat& r) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) {
        const Pose now = w.BodyPose(id_);
        w.SetBodyPose(id_, {now.position, r});
        // Takes the rotation back from the world instead of using r, so transform and body agree
        // on what was accepted.
        GetTransform().SetRotation(w.BodyPose(id_).rotation);
    } else {
        GetTransform().SetRotation(r);
    }
}

// With a body this hands the world a target pose and leaves the transform alone here; without one
// it simply places the transform.
void Rigidbody::MovePosition(const Vec3& p) {
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(Handle())) {
        GetTransform().SetPosition(p);
        return;
    }
    w.MoveBody(id_, {p, w.BodyPose(id_).rotation});
    MarkMoved();
}

void Rigidbody::MoveRotation(const Quat& r) {
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(Handle())) {
        GetTransform().SetRotation(r);
        return;
    }
    w.MoveBody(id_, {w.BodyPose(id_).position, r});
    MarkMoved();
}

// Concerns kinematic bodies only, and reports once while the flag is set: two moves in a row make
// one PhysicsKinematicMoved call.
void Rigidbody::MarkMoved() {
    if (!kinematic_ || moved_) return;
    moved_ = true;
    detail::PhysicsKinematicMoved(*this);
}

Vec3 Rigidbody::CenterOfMass() const {
    PhysicsWorld& w = Physics::World();
    // Without a body the mass queries fall back to neutral values: zero centre, the transform's
    // position, unit inertia and identity rotation.
    return w.IsValid(Handle()) ? w.CenterOfMass(id_) : Vec3{};
}
Vec3 Rigidbody::WorldCenterOfMass() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.WorldCenterOfMass(id_) : GetTransform().Position();
}
Vec3 Rigidbody::InertiaTensor() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.InertiaTensor(id_) : Vec3::One();
}
Quat Rigidbody::InertiaTensorRotation() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.InertiaTensorRotation(id_) : Quat::Identity();
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) && w.IsSleeping(id_);
}
void Rigidbody::Sleep() {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.Sleep(id_);
}
void Rigidbody::WakeUp() {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.WakeUp(id_);
}

// Forces and torques are not stored: a call made while there is no body is lost, not replayed by
// Join.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.AddForce(id_, force, mode);
}
void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.AddRelativeForce(id_, force, mode);
}
void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.AddForceAtPosition(id_, force, position, mode);
}
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.AddTorque(id_, torque, mode);
}
void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.AddRelativeTorque(id_, torque, mode);
}
void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.AddExplosionForce(id_, force, position, radius, upwardsModifier, mode);
}

std::vector<Rigidbody*> Rigidbody::ConnectedBodies() const {
    std::vector<Rigidbody*> out;
    // One entry per unbroken joint found on the owner, so a body held by two joints appears twice.
    // The result of ConnectedBody() is added unchecked.
    for (Joint* j : Owner().GetAll<Joint>())
        if (!j->IsBroken()) out.push_back(j->ConnectedBody());
    return out;
}

// Lists the settings but neither the velocities nor the world bookkeeping. The entries point at
// the fields themselves, not at the setters, and it is Join that carries the fields into a body.
ENGINE_DESCRIBE(Rigidbody) {
    type.Field("mass", &Rigidbody::mass_);
    type.Field("drag", &Rigidbody::drag_);
    type.Field("angularDrag", &Rigidbody::angularDrag_);
    type.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
    type.Field("useGravity", &Rigidbody::useGravity_);
    type.Field("isKinematic", &Rigidbody::kinematic_);
    type.Field("detectCollisions", &Rigidbody::detect_);
    type.Field("collisionDetectionMode", &Rigidbody::detection_);
    type.Field("constraints", &Rigidbody::constraints_);
    type.Field("interpolation", &Rigidbody::interpolation_);
}

}  // namespace engine
