/*
 * Ties a joint component to a joint in the physics world, which can exist while the component is
 * enabled, unbroken and its bodies are in the world. Enabling, disabling, a new connected body and
 * new settings go through one rebuild, which drops the old joint and tries to make a new one. A
 * wanted joint that could not be built goes on a waiting list and is tried again when a body joins
 * the world.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Takes over the connected body but not the handle, so a copy builds a joint of its own once
// enabled.
Joint::Joint(const Joint& other) : Component(other), connected_(other.connected_) {}

Joint::~Joint() {
    // At exit the physics state may be gone before the component, and then there is no world to
    // call.
    if (!detail::PhysicsAlive()) return;
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.DestroyJoint(id_);
    detail::PhysicsJointWaits(*this, false);
}

// A reset raises the serial, so an id from the former world reads as absent.
JointId Joint::Handle() const { return serial_ == detail::PhysicsWorldSerial() ? id_ : JointId{}; }

Rigidbody* Joint::Body() const { return Owner().Get<Rigidbody>(); }
Rigidbody* Joint::ConnectedBody() const { return connected_.TryGet(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = Ref<Rigidbody>(body);
    Rebuild();
}

void Joint::OnEnabled() {
    detail::PhysicsEnsureInstalled();
    wanted_ = true;
    Rebuild();
}

void Joint::OnDisabled() {
    wanted_ = false;
    Rebuild();
}

void Joint::Rebuild() {
    BuildInWorld();
    UpdateWaiting();
}

void Joint::UpdateWaiting() {
    detail::PhysicsJointWaits(*this, wanted_ && !broken_ && !Physics::World().IsValid(Handle()));
}

void Joint::BuildInWorld() {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.DestroyJoint(id_);
    id_ = JointId{};
    if (!wanted_ || broken_) return;
    Rigidbody* body = Body();
    if (body == nullptr || !body->InWorld()) return;
    Rigidbody* connected = ConnectedBody();
    if (connected != nullptr && !connected->InWorld()) return;
    if (connected == body) return;
    id_ = Build(w, body->Handle(), connected != nullptr ? connected->Handle() : BodyId{});
    serial_ = detail::PhysicsWorldSerial();
    // Step and BodyLeaving get from a joint id back to this component through this pointer.
    w.SetJointUser(id_, reinterpret_cast<uintptr_t>(this));
}

void HingeJoint::SetSettings(const HingeJointSettings& settings) {
    settings_ = settings;
    Rebuild();
}

float HingeJoint::Angle() const {
    PhysicsWorld& w = Physics::World();
    return w.IsValid(Handle()) ? w.HingeAngle(Handle()) : 0.0f;
}

JointId HingeJoint::Build(PhysicsWorld& world, BodyId body, BodyId connected) {
    return world.CreateHingeJoint(body, connected, settings_);
}

void SixDofJoint::SetSettings(const SixDofJointSettings& settings) {
    settings_ = settings;
    Rebuild();
}

void SixDofJoint::SetTargetRotation(const Quat& target) {
    settings_.targetRotation = target;
    PhysicsWorld& w = Physics::World();
    // A joint not built yet picks up the stored target in Build.
    if (w.IsValid(Handle())) w.SetTargetRotation(Handle(), target);
}

JointId SixDofJoint::Build(PhysicsWorld& world, BodyId body, BodyId connected) {
    return world.CreateSixDofJoint(body, connected, settings_);
}

ENGINE_DESCRIBE(Joint) { type.Field("connectedBody", &Joint::connected_); }
ENGINE_DESCRIBE(HingeJoint) { type.Field("settings", &HingeJoint::settings_); }
ENGINE_DESCRIBE(SixDofJoint) { type.Field("settings", &SixDofJoint::settings_); }

}  // namespace engine
