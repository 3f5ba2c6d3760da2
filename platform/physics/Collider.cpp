/*
 * Keeps a collider in the physics world in step with an enabled collider component. Enabling
 * creates it from the component's stored fields and attaches it to a rigid body found through the
 * object's parents; disabling destroys it, while the fields stay for the next enable. Setters
 * store their value first and push it on only while the handle is valid, so they work in either
 * state. Spatial queries sync transforms before asking the world, and fall back to the transform's
 * position when there is no world collider.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Copies settings only. The world handle, attached body and registration are not taken over, so
// the copy makes its own world collider when enabled.
Collider::Collider(const Collider& other) : Behaviour(other), trigger_(other.trigger_), material_(other.material_) {}

Collider::~Collider() {
    if (!detail::PhysicsAlive()) return;
    Leave();
    detail::PhysicsUnwatch(*this, registered_);
}

// An id counts only in the world that issued it. If serial_ is 3 and the current world's serial is
// 4, the result is an empty id, so a stale id cannot name a collider of the newer world.
ColliderId Collider::Handle() const {
    return serial_ == detail::PhysicsWorldSerial() ? id_ : ColliderId{};
}

Collider* Collider::FromHandle(ColliderId id) {
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(id)) return nullptr;
    // Reverses the cast in Join, which stores a Collider pointer and not one to the derived class;
    // both sides must keep using that type.
    return reinterpret_cast<Collider*>(w.ColliderUser(id));
}

void Collider::OnEnabled() {
    detail::PhysicsWatch(*this, registered_);
    Join();
}

void Collider::OnDisabled() { Leave(); }

void Collider::Join() {
    PhysicsWorld& w = Physics::World();
    const Transform& t = GetTransform();
    const Pose pose{t.Position(), t.Rotation()};
    // Joining again with a valid handle keeps the existing world collider and only works out its
    // body anew.
    if (!w.IsValid(Handle())) {
        id_ = w.CreateCollider(Shape(), pose, t.WorldScale(), Owner().Layer());
        serial_ = detail::PhysicsWorldSerial();
        w.SetColliderUser(id_, reinterpret_cast<uintptr_t>(this));
        w.SetTrigger(id_, trigger_);
        w.SetMaterial(id_, material_);
        body_ = nullptr;
    }
    Rigidbody* b = Owner().FindInParents<Rigidbody>();
    // A body that is not in the world cannot be attached to, so the collider stands alone until a
    // later Join finds the body present.
    if (b != nullptr && !b->InWorld()) b = nullptr;
    if (b != nullptr) {
        w.AttachCollider(id_, b->Handle(), detail::PhysicsLocalPose(b->GetTransform(), t));
    } else if (w.AttachedBody(id_)) {
        w.DetachCollider(id_);
        // While attached, the collider was placed by a pose relative to the body, so after
        // detaching it needs its world pose set again.
        w.SetColliderPose(id_, pose);
    }
    body_ = b;
    // Runs after body_ is set, because Listens also looks at the body's object.
    UpdateContactEvents();
}

// One component with a ContactBegin hook, on this object or on the attached body's, is enough;
// whether that component is enabled is not considered.
bool Collider::Listens() const {
    auto listens = [](const SceneObject& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (o.ComponentAt(i).Type().Implements(Hook::ContactBegin)) return true;
        return false;
    };
    return listens(Owner()) || (body_ != nullptr && listens(body_->Owner()));
}

void Collider::UpdateContactEvents() {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetContactEventsOf(id_, Listens());
}

void Collider::Leave() {
    body_ = nullptr;
    // The handle must not be looked up once physics is gone, but the body pointer is dropped
    // either way. Calling this twice is harmless, since the id is emptied at the end.
    if (!detail::PhysicsAlive()) return;
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.DestroyCollider(id_);
    id_ = ColliderId{};
}

void Collider::ShapeChanged() {
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetShape(id_, Shape());
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetTrigger(id_, trigger);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    PhysicsWorld& w = Physics::World();
    if (w.IsValid(Handle())) w.SetMaterial(id_, material);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // body_ is a raw pointer, given out only while the world collider it belongs to is valid.
    return Physics::World().IsValid(Handle()) ? body_ : nullptr;
}

Aabb Collider::Bounds() const {
    PhysicsWorld& w = Physics::World();
    // Without a world collider the bounds are a zero-size box at the object's position, so
    // ClosestPointOnBounds then has just that point to work with.
    if (!w.IsValid(Handle())) return Aabb(GetTransform().Position(), Vec3{});
    Physics::SyncTransforms();
    return w.Bounds(id_);
}

Vec3 Collider::Center() const {
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(Handle())) return GetTransform().Position();
    Physics::SyncTransforms();
    return w.Center(id_);
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
    PhysicsWorld& w = Physics::World();
    if (!w.IsValid(Handle())) return GetTransform().Position();
    Physics::SyncTransforms();
    return w.ClosestPoint(id_, p);
}

Vec3 Collider::ClosestPointOnBounds(const Vec3& p) const { return Bounds().ClosestPoint(p); }

void BoxCollider::SetCenterOffset(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vec3& s) {
    size_ = s;
    ShapeChanged();
}
void SphereCollider::SetCenterOffset(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetCenterOffset(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // Checked before anything is stored: 0 to 2 are accepted, while 3 throws and leaves both the
    // axis and the world shape as they were.
    if (axis < 0 || axis > 2) throw ArgumentOutOfRange("axis", text::IntToText(axis));
    axis_ = static_cast<Axis>(axis);
    ShapeChanged();
}
void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

ENGINE_DESCRIBE(Collider) {
    type.Field("isTrigger", &Collider::trigger_);
    type.Field("material", &Collider::material_);
}
ENGINE_DESCRIBE(BoxCollider) {
    type.Field("center", &BoxCollider::center_);
    type.Field("size", &BoxCollider::size_);
}
ENGINE_DESCRIBE(SphereCollider) {
    type.Field("center", &SphereCollider::center_);
    type.Field("radius", &SphereCollider::radius_);
}
ENGINE_DESCRIBE(CapsuleCollider) {
    type.Field("center", &CapsuleCollider::center_);
    type.Field("radius", &CapsuleCollider::radius_);
    type.Field("height", &CapsuleCollider::height_);
    type.Field("direction", &CapsuleCollider::axis_);
}
ENGINE_DESCRIBE(MeshCollider) { type.Field("convex", &MeshCollider::convex_); }

}  // namespace engine
