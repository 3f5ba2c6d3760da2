// Hinge and six-axis joints, both on btGeneric6DofSpring2Constraint. The connected body is
// Bullet's body A and the jointed body is B. The constraint measures a single-axis turn of B
// relative to A with the opposite sign to our rotations, so angles, limits, targets and motor
// speeds about an axis are negated on the way in and out.
#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Settings carry angles in degrees while Bullet wants radians, so 90 becomes about 1.5708.
constexpr float kDeg = 0.017453292f;

// Joint frame in the body's object frame: X = axis, Y = secondary made perpendicular, Z = X x Y.
btTransform JointFrame(const Vec3& anchor, const Vec3& axis, const Vec3& secondary) {
    btVector3 x = ToBt(axis);
    // Normalising a zero axis would put NaN into the frame, so a near-zero axis falls back to X.
    if (x.length2() < 1e-10f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(secondary);
    y -= x * x.dot(y);
    // A secondary parallel to the axis leaves nothing after the projection. A hinge about (0,1,0)
    // hits this, because hinges pass (0,1,0) as secondary; btPlaneSpace1 then picks a
    // perpendicular.
    if (y.length2() < 1e-10f) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes rows, so x, y and z end up as columns and the basis maps joint space
    // to body space.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(anchor));
}

// Bullet compares one impulse per constraint, so the smaller of the two limits is used and turned
// into an impulse by the step length: force 100 and torque 50 at dt 0.02 give 1.0. The joint is
// unbreakable when that limit is infinite or NaN; a negative one counts as 0.
btScalar BreakThreshold(float force, float torque, float dt) {
    const float limit = math::Min(force, torque);
    if (std::isnan(limit) || limit == math::kInfinity) return SIMD_INFINITY;
    return math::Max(limit, 0.0f) * dt;
}

// Bullet reads lo == hi as locked and lo > hi as free, hence the pair 1, -1. Limited ranges are
// sorted first, since swapped ends would otherwise free the axis.
void Range(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float lo, float hi) {
    switch (motion) {
        case JointMotion::Locked: c.setLimit(axis, 0.0f, 0.0f); break;
        case JointMotion::Free: c.setLimit(axis, 1.0f, -1.0f); break;
        case JointMotion::Limited: c.setLimit(axis, math::Min(lo, hi), math::Max(lo, hi)); break;
    }
}

// Turns one axis's spring on when it has stiffness or damping and a positive maximum force. The
// target is in the constraint's own units and sign, so callers convert it beforehand.
void Drive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& d, float target) {
    const bool on = (d.spring > 0.0f || d.damper > 0.0f) && d.maximumForce > 0.0f;
    c.enableSpring(axis, on);
    if (!on) return;
    c.setStiffness(axis, math::Max(d.spring, 0.0f));
    c.setDamping(axis, math::Max(d.damper, 0.0f));
    c.setEquilibriumPoint(axis, target);
}

// Angles of the rotation the drives aim for, in the constraint's own X-Z-Y order.
btVector3 DriveTargets(const Quat& targetRotation) {
    // The split into angles has to use the same order as the RO_XZY passed in BuildJoint; with
    // another order, a target that turns about several axes would aim at a different pose.
    btVector3 xyz(0, 0, 0);
    btGeneric6DofSpring2Constraint::matrixToEulerXZY(btMatrix3x3(ToBt(targetRotation.Inverse())), xyz);
    return xyz;
}

void ConfigureSixDof(btGeneric6DofSpring2Constraint& c, const SixDofJointSettings& s) {
    const float l = std::fabs(s.linearLimit.limit);
    Range(c, 0, s.xMotion, -l, l);
    Range(c, 1, s.yMotion, -l, l);
    Range(c, 2, s.zMotion, -l, l);
    // Negating a range also swaps its ends: low -20 and high 70 become -70 to 20 degrees.
    Range(c, 3, s.angularXMotion, -s.highAngularXLimit.limit * kDeg, -s.lowAngularXLimit.limit * kDeg);
    const float y = std::fabs(s.angularYLimit.limit) * kDeg, z = std::fabs(s.angularZLimit.limit) * kDeg;
    Range(c, 4, s.angularYMotion, -y, y);
    Range(c, 5, s.angularZMotion, -z, z);
    for (int i = 0; i < 3; ++i) c.setBounce(i, s.linearLimit.bounciness);
    // An axis has a single bounce value for both ends, so the larger of the two wins.
    c.setBounce(3, math::Max(s.lowAngularXLimit.bounciness, s.highAngularXLimit.bounciness));
    c.setBounce(4, s.angularYLimit.bounciness);
    c.setBounce(5, s.angularZLimit.bounciness);
    const btVector3 target = DriveTargets(s.targetRotation);
    // In slerp mode one drive serves the three angular axes; otherwise X has its own and Y and Z
    // share one.
    const bool slerp = s.rotationDriveMode == RotationDriveMode::Slerp;
    Drive(c, 3, slerp ? s.slerpDrive : s.angularXDrive, target.x());
    Drive(c, 4, slerp ? s.slerpDrive : s.angularYZDrive, target.y());
    Drive(c, 5, slerp ? s.slerpDrive : s.angularYZDrive, target.z());
}

// Locks every axis but 3, the turn about the joint's X axis, and puts limits, spring and motor on
// that one.
void ConfigureHinge(btGeneric6DofSpring2Constraint& c, const HingeJointSettings& s) {
    for (int i = 0; i < 3; ++i) c.setLimit(i, 0.0f, 0.0f);
    // With a minimum of -30 and a maximum of 90 degrees the constraint gets -90 to 30, that is
    // about -1.571 to 0.524 radians.
    if (s.useLimits) c.setLimit(3, -math::Max(s.minAngle, s.maxAngle) * kDeg, -math::Min(s.minAngle, s.maxAngle) * kDeg);
    else c.setLimit(3, 1.0f, -1.0f);
    c.setLimit(4, 0.0f, 0.0f);
    c.setLimit(5, 0.0f, 0.0f);
    c.setBounce(3, s.bounciness);
    c.enableSpring(3, s.useSpring);
    if (s.useSpring) {
        c.setStiffness(3, math::Max(s.spring, 0.0f));
        c.setDamping(3, math::Max(s.damper, 0.0f));
        c.setEquilibriumPoint(3, -s.targetPosition * kDeg);
    }
    c.enableMotor(3, s.useMotor);
    if (s.useMotor) {
        c.setTargetVelocity(3, -s.motorTargetVelocity * kDeg);
        c.setMaxMotorForce(3, math::Max(s.motorForce, 0.0f));
    }
}

}  // namespace

// The world keeps a raw pointer to the constraint, so it has to be removed there before the record
// frees it.
void PhysicsWorld::Impl::DropConstraint(JointRec& j) {
    if (!j.constraint) return;
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

// Builds the constraint from the record's settings and connectedFrame, replacing an existing one.
// Callers store both in the record first. A broken joint keeps its record but gets no constraint,
// even after a settings change.
void PhysicsWorld::Impl::BuildJoint(JointRec& j) {
    DropConstraint(j);
    if (j.broken) return;
    BodyRec& b = Get(j.body);
    BodyRec* c = TryGet(j.connected);
    if (b.dirty || (c != nullptr && c->dirty)) {  // built after the rebuild
        // A slot can be queued twice, for instance by two settings changes before the rebuild; the
        // drop at the top makes a second build replace the first.
        pendingJoints.push_back(j.slot);
        return;
    }
    const btTransform frameB = j.kind == JointKind::Hinge
                                   ? JointFrame(j.hinge.anchor, j.hinge.axis, Vec3{0, 1, 0})
                                   : JointFrame(j.six.anchor, j.six.axis, j.six.secondaryAxis);
    // Bullet wants frames relative to the rigid body, whose frame differs from the object's by
    // principal. With principal shifted by (0,1,0) and an anchor at (0,0.5,0), the origin becomes
    // (0,-0.5,0).
    const btTransform inB = b.principal.inverse() * frameB;
    // Without a connected body, A is Bullet's shared fixed body and connectedFrame is already a
    // world frame, so no principal is taken out.
    btRigidBody& rbA = c != nullptr ? *c->rb : btTypedConstraint::getFixedBody();
    const btTransform inA = c != nullptr ? c->principal.inverse() * j.connectedFrame : j.connectedFrame;
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, *b.rb, inA, inB, RO_XZY);
    btGeneric6DofSpring2Constraint& con = *j.constraint;
    float breakForce, breakTorque;
    bool collide;
    if (j.kind == JointKind::Hinge) {
        ConfigureHinge(con, j.hinge);
        breakForce = j.hinge.breakForce;
        breakTorque = j.hinge.breakTorque;
        collide = j.hinge.enableCollision;
    } else {
        ConfigureSixDof(con, j.six);
        breakForce = j.six.breakForce;
        breakTorque = j.six.breakTorque;
        collide = j.six.enableCollision;
    }
    // The threshold is an impulse for a step of lastDt, so it fits steps of that length.
    con.setBreakingImpulseThreshold(BreakThreshold(breakForce, breakTorque, lastDt));
    // The slot number leads from a Bullet constraint back to its record.
    con.setUserConstraintId(static_cast<int>(j.slot));
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    world->addConstraint(&con, !collide);
    // A sleeping body would not react to the new constraint until something else woke it.
    b.rb->activate(true);
    if (c != nullptr) c->rb->activate(true);
}

namespace {

// The connected body's frame for the joint: where the body's joint frame sits now, so the
// joint starts at rest; a manual anchor replaces the position.
btTransform ConnectedFrame(PhysicsWorld::Impl& m, BodyRec& b, BodyRec* c, const btTransform& frameB, bool automatic,
                           const Vec3& connectedAnchor) {
    // With the body at (0,2,0), its anchor at (0,1,0) and the connected body at (3,0,0), all
    // unrotated, the world point is (0,3,0) and the connected frame sits at (-3,3,0).
    const btTransform world = b.ObjectTransform() * frameB;
    btTransform f = c != nullptr ? c->ObjectTransform().inverse() * world : world;
    // The orientation still comes from the current poses, so a manual anchor can leave the
    // positions apart, and the solver then pulls them together.
    if (!automatic) f.setOrigin(ToBt(connectedAnchor));
    (void)m;
    return f;
}

}  // namespace

JointId PhysicsWorld::CreateSixDofJoint(BodyId body, BodyId connected, const SixDofJointSettings& settings) {
    Impl& m = *impl_;
    BodyRec& b = m.Get(body);
    BodyRec* c = connected ? &m.Get(connected) : nullptr;
    // Checked before NewRecord, so the throw leaves no half-filled record behind.
    if (c == &b) throw ArgumentError("A joint cannot connect a body to itself.", "connected");
    JointRec& j = NewRecord(m.joints, m.freeJoints);
    j.kind = JointKind::SixDof;
    j.six = settings;
    j.body = body;
    j.connected = connected;
    j.connectedFrame = ConnectedFrame(m, b, c, JointFrame(settings.anchor, settings.axis, settings.secondaryAxis),
                                      settings.autoConfigureConnectedAnchor, settings.connectedAnchor);
    // Both bodies list the slot, so either side can find the joint; DestroyJoint removes it from
    // both lists.
    b.joints.push_back(j.slot);
    if (c != nullptr) c->joints.push_back(j.slot);
    m.BuildJoint(j);
    return j.Id();
}

JointId PhysicsWorld::CreateHingeJoint(BodyId body, BodyId connected, const HingeJointSettings& settings) {
    Impl& m = *impl_;
    BodyRec& b = m.Get(body);
    BodyRec* c = connected ? &m.Get(connected) : nullptr;
    if (c == &b) throw ArgumentError("A joint cannot connect a body to itself.", "connected");
    JointRec& j = NewRecord(m.joints, m.freeJoints);
    j.kind = JointKind::Hinge;
    j.hinge = settings;
    j.body = body;
    j.connected = connected;
    // The hinge frame uses the same fixed secondary (0,1,0) here as in BuildJoint; two different
    // ones would twist the rest pose.
    j.connectedFrame = ConnectedFrame(m, b, c, JointFrame(settings.anchor, settings.axis, Vec3{0, 1, 0}),
                                      settings.autoConfigureConnectedAnchor, settings.connectedAnchor);
    b.joints.push_back(j.slot);
    if (c != nullptr) c->joints.push_back(j.slot);
    m.BuildJoint(j);
    return j.Id();
}

void PhysicsWorld::DestroyJoint(JointId id) {
    Impl& m = *impl_;
    // A stale id is ignored, so destroying a joint twice does nothing the second time.
    if (!IsValid(id)) return;
    JointRec& j = m.Get(id);
    m.DropConstraint(j);
    // The connected side may be empty or already gone, which TryGet reports as null.
    for (BodyId side : {j.body, j.connected}) {
        if (BodyRec* b = m.TryGet(side)) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), j.slot), b->joints.end());
    }
    j.alive = false;
    m.freeJoints.push_back(j.slot);
}

bool PhysicsWorld::IsValid(JointId id) const {
    const Impl& m = *impl_;
    // The generation tells a reused slot from its earlier joint, and alive rejects the id of a
    // destroyed joint whose slot is still free.
    return id.index < m.joints.size() && m.joints[id.index]->alive && m.joints[id.index]->generation == id.generation;
}

void PhysicsWorld::SetSixDofSettings(JointId id, const SixDofJointSettings& settings) {
    Impl& m = *impl_;
    JointRec& j = m.Get(id);
    if (j.kind != JointKind::SixDof) throw InvalidOperation("The joint is not a six-axis joint.");
    j.six = settings;
    BodyRec& b = m.Get(j.body);
    // The frame is measured again from the present poses, so with an automatic anchor the pose at
    // this call becomes the new rest pose.
    j.connectedFrame = ConnectedFrame(m, b, m.TryGet(j.connected),
                                      JointFrame(settings.anchor, settings.axis, settings.secondaryAxis),
                                      settings.autoConfigureConnectedAnchor, settings.connectedAnchor);
    m.BuildJoint(j);
}

void PhysicsWorld::SetHingeSettings(JointId id, const HingeJointSettings& settings) {
    Impl& m = *impl_;
    JointRec& j = m.Get(id);
    if (j.kind != JointKind::Hinge) throw InvalidOperation("The joint is not a hinge.");
    j.hinge = settings;
    BodyRec& b = m.Get(j.body);
    j.connectedFrame = ConnectedFrame(m, b, m.TryGet(j.connected), JointFrame(settings.anchor, settings.axis, Vec3{0, 1, 0}),
                                      settings.autoConfigureConnectedAnchor, settings.connectedAnchor);
    m.BuildJoint(j);
}

// Returns null for a joint of the other kind. The pointer leads into the record, so later settings
// changes show through it.
const SixDofJointSettings* PhysicsWorld::SixDofSettings(JointId id) const {
    const JointRec& j = impl_->Get(id);
    return j.kind == JointKind::SixDof ? &j.six : nullptr;
}

const HingeJointSettings* PhysicsWorld::HingeSettings(JointId id) const {
    const JointRec& j = impl_->Get(id);
    return j.kind == JointKind::Hinge ? &j.hinge : nullptr;
}

// Moves the spring targets on the existing constraint instead of rebuilding it, which keeps the
// rest pose measured earlier.
void PhysicsWorld::SetTargetRotation(JointId id, const Quat& targetRotation) {
    Impl& m = *impl_;
    JointRec& j = m.Get(id);
    if (j.kind != JointKind::SixDof) throw InvalidOperation("The joint is not a six-axis joint.");
    j.six.targetRotation = targetRotation;
    // A joint still waiting to be built picks up the stored target in BuildJoint.
    if (!j.constraint) return;
    const btVector3 t = DriveTargets(targetRotation);
    for (int i = 0; i < 3; ++i) j.constraint->setEquilibriumPoint(3 + i, t[i]);
    m.Get(j.body).rb->activate(true);
}

BodyId PhysicsWorld::JointBody(JointId id) const { return impl_->Get(id).body; }

BodyId PhysicsWorld::JointConnectedBody(JointId id) const {
    const JointRec& j = impl_->Get(id);
    // The record can still name a connected body that no longer exists; callers get an empty id
    // then.
    return IsValid(j.connected) ? j.connected : BodyId{};
}

bool PhysicsWorld::IsBroken(JointId id) const { return impl_->Get(id).broken; }

float PhysicsWorld::HingeAngle(JointId id) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    const JointRec& j = impl_->Get(id);
    if (!j.constraint) return 0.0f;
    // Recomputes the angles from the bodies' current transforms, since getAngle returns the last
    // computed value. Index 0 is the turn about X, and the sign is flipped back: -0.5236 radians
    // reads as 30 degrees.
    j.constraint->calculateTransforms();
    return -j.constraint->getAngle(0) * math::kRad2Deg;
}

void PhysicsWorld::SetJointUser(JointId id, uintptr_t user) { impl_->Get(id).user = user; }
uintptr_t PhysicsWorld::JointUser(JointId id) const { return impl_->Get(id).user; }

std::vector<JointId> PhysicsWorld::JointsOf(BodyId body) const {
    const Impl& m = *impl_;
    const BodyRec& b = m.Get(body);
    std::vector<JointId> out;
    for (uint32_t js : b.joints) {
        const JointRec& j = *m.joints[js];
        // The body's list also holds joints in which it is the connected side; those are left out
        // here but kept by JointsTouching.
        if (j.body == body) out.push_back(j.Id());
    }
    return out;
}

// Appends to out without clearing it, so results for several bodies can be gathered, and a joint
// between two of them appears twice.
void PhysicsWorld::JointsTouching(BodyId body, std::vector<JointId>& out) const {
    const Impl& m = *impl_;
    for (uint32_t js : m.Get(body).joints) out.push_back(m.joints[js]->Id());
}

}  // namespace engine
