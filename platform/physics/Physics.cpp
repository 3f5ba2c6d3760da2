/*
 * Keeps one physics world in step with the scene and answers queries against it. At a fixed step
 * the transforms written since the last push go into the world, the world is stepped, and the
 * resulting poses are written back to the transforms; contacts and triggers are then handed to the
 * components in a slot of their own. Queries push the transforms first, so they see the scene as
 * it stands. The world, the lists of waiting joints and moved kinematic bodies, and the scratch
 * buffers live in one shared state, created on first use together with the frame hooks. A reset
 * replaces the world and raises a serial, by which components notice that their old handles are
 * void.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <memory>

#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

// Kept outside State so that it can still be read after State is destroyed, when a component's
// destructor asks whether there is a world left to call.
bool g_alive = false;

struct State {
    State() { g_alive = true; }
    ~State() { g_alive = false; }
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    // Starts at 1 while a component's own serial starts at 0, so a component that has not been
    // built yet does not match the world.
    uint64_t serial = 1;
    bool installed = false;
    // Enabled joints waiting for their bodies, and kinematic bodies moved for the next step.
    std::vector<Joint*> waitingJoints;
    // Step reads these pointers, so a body has to be taken off with PhysicsKinematicGone before it
    // is destroyed.
    std::vector<Rigidbody*> movedKinematic;
    // Scratch, reused every step and query.
    std::vector<Transform*> moved;
    std::vector<WorldHit> hits;
    std::vector<ColliderId> ids;
    std::vector<JointId> jointIds;
    std::vector<Joint*> joints;
    // One contact list for each side of a pair; the second has the normals negated and the
    // colliders swapped.
    std::vector<Contact> contactsA, contactsB;
    std::vector<PhysicsWorld::AwakeBody> awake;
    std::vector<uintptr_t> colliderUsers;
    // Depth and place, the body, and its entry in `awake` (-1 for a moved kinematic body).
    struct Write {
        // The depth of the transform is in the upper 32 bits and the place in the list in the
        // lower 32, so one integer comparison sorts by both.
        int64_t key;
        Rigidbody* body;
        int awake;
    };
    // BodyJoined, Step and Dispatch fill the scratch lists from here up and read them in the same
    // call; nothing in them is meant to last until the next one.
    std::vector<Write> order;
    std::vector<SceneObject*> walk;
    std::vector<Collider*> found;
};

// Built at the first call, which is also the moment PhysicsAlive turns true.
State& S() {
    static State s;
    return s;
}

// Does nothing when the item is not in the list, so callers need not check first.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Turns the world's handles into components; a handle with no component behind it gives a null
// pointer in the result.
RaycastHit ToHit(const WorldHit& h) {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    r.collider = Collider::FromHandle(h.collider);
    r.rigidbody = Rigidbody::FromHandle(h.body);
    r.triangleIndex = h.triangleIndex;
    return r;
}

// The objects a hook for this collider goes to: its own, then its body's when different.
struct Receivers {
    SceneObject* objects[2] = {nullptr, nullptr};
    int count = 0;
};

// A collider on a child object reports to two objects, the child and the body's. With the body on
// the same object the second entry is left out, or its components would get the hook twice.
Receivers ReceiversOf(Collider& c) {
    Receivers r;
    r.objects[r.count++] = &c.Owner();
    if (Rigidbody* b = c.AttachedRigidbody())
        if (&b->Owner() != &c.Owner()) r.objects[r.count++] = &b->Owner();
    return r;
}

template <class F>
void ForEachComponent(const Receivers& r, F&& f) {
    for (int k = 0; k < r.count; ++k) {
        SceneObject* o = r.objects[k];
        // A hook may destroy the object it runs on, so the reference is tested before each
        // component. The count is read afresh as well, since a hook may add or remove components.
        const Ref<Object> alive(o);
        for (size_t i = 0; alive && i < o->ComponentCount(); ++i) f(o->ComponentAt(i));
    }
}

}  // namespace

// Moves the frame's transforms into the world and the world's results back.
struct PhysicsSync {
    template <class F>
    static void ForEachCollider(SceneObject& o, F&& f) {
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<Collider*>(&o.ComponentAt(i))) f(*c);
    }

    // A contact listener added to an object turns contact events on for the colliders that
    // report to it: its own, and those of its body.
    static void ComponentAdded(Component& added) {
        // Contact events depend on listeners for this hook, so adding a component without it
        // changes nothing here.
        if (!added.Type().Implements(Hook::ContactBegin)) return;
        SceneObject& o = added.Owner();
        ForEachCollider(o, [](Collider& c) { c.UpdateContactEvents(); });
        // The body's colliders may sit on objects further down, which the loop over the object's
        // own components does not reach.
        if (Rigidbody* b = o.Get<Rigidbody>(); b != nullptr && b->InWorld())
            for (ColliderId id : S().world->BodyColliders(b->Handle()))
                if (Collider* c = Collider::FromHandle(id)) c->UpdateContactEvents();
    }

    // The pose of `t` in the frame of `body`, its ancestor or itself, from the local poses in
    // between, when none of them is scaled: turning the body then leaves it exactly as it was,
    // so the body's shape is not rebuilt. False when a scale is in the way.
    static bool LocalPoseUnder(const Transform& body, const Transform& t, Pose& local) {
        // The comparison is exact: a scale of 1.0001 already counts as scaled and sends LocalPose
        // to its other way.
        const Vec3 one{1.0f, 1.0f, 1.0f};
        if (body.WorldScale() != one) return false;
        local = Pose{Vec3{}, Quat::Identity()};
        // Climbs from t to the body and puts each parent's pose in front. With t at (0, 1, 0)
        // under an unrotated parent at (2, 0, 0), local is (0, 1, 0) after the first round and (2,
        // 1, 0) after the second. The body's own pose is left out, so t equal to the body gives
        // the identity.
        for (const Transform* x = &t; x != &body; x = x->Parent()) {
            // Running out of parents means that t is not below the body.
            if (x == nullptr || x->LocalScale() != one) return false;
            local = Pose{x->LocalPosition(), x->LocalRotation()} * local;
        }
        return true;
    }

    // Only the transforms written since the last push are looked at.
    static void PushTransforms() {
        State& s = S();
        s.moved.clear();
        // Takes over the transforms noted as moved; the changed flag stays set on them until the
        // second loop below clears it.
        Transform::TakeMoved(s.moved);
        if (s.moved.empty()) return;
        PhysicsWorld& w = *s.world;
        // A transform whose watchers hold its pose (a body or collider made since its last
        // write) only has its flag cleared.
        for (Transform* t : s.moved) {
            // Bodies go first, in a loop of their own, so that they stand at their new poses
            // before the second loop places or rejoins colliders.
            if (!t->HasChanged() || t->PoseSeen()) continue;
            Rigidbody* b = t->Owner().Get<Rigidbody>();
            // A body with moved_ set has a kinematic move pending for the next step, and pushing
            // its transform would overwrite that move.
            if (b == nullptr || b->moved_ || !b->InWorld()) continue;
            w.SetBodyPose(b->id_, {t->Position(), t->Rotation()});
        }
        for (Transform* t : s.moved) {
            if (!t->HasChanged()) continue;
            if (t->PoseSeen()) {
                t->SetHasChanged(false);
                continue;
            }
            ForEachCollider(t->Owner(), [&](Collider& c) {
                // A collider that is not in the world has nothing to update.
                if (!w.IsValid(c.Handle())) return;
                // Reparenting may have moved it under another body.
                Rigidbody* wanted = c.Owner().FindInParents<Rigidbody>();
                // A body that is not in the world cannot hold colliders, so the collider counts as
                // static. The search does not go on to a body further up.
                if (wanted != nullptr && !wanted->InWorld()) wanted = nullptr;
                if (wanted != c.body_) {
                    // Join puts the collider under its new body, so the pose update below is
                    // skipped; the scale is still sent.
                    c.Join();
                    w.SetColliderScale(c.id_, t->WorldScale());
                    return;
                }
                // Inside a compound the pose is relative to the body; a static collider is placed
                // in world space.
                if (c.body_ != nullptr)
                    w.SetColliderLocalPose(c.id_, LocalPose(c.body_->GetTransform(), *t));
                else
                    w.SetColliderPose(c.id_, {t->Position(), t->Rotation()});
                w.SetColliderScale(c.id_, t->WorldScale());
            });
            t->SetHasChanged(false);
            // Records that the watchers have this pose, so while the mark stands another pass has
            // no more to do than clear the flag.
            t->MarkPoseSeen();
        }
    }

    // Prefers the chain of local poses, and falls back on the two world poses when a scale is in
    // the way or t is not below the body. For a body at (5, 0, 0) and t at (5, 2, 0), both
    // unrotated, the fallback gives (0, 2, 0). Its rounding depends on where the body stands, so
    // the result can differ in the last digits after a move.
    static Pose LocalPose(const Transform& body, const Transform& t) {
        Pose local;
        if (!LocalPoseUnder(body, t, local))
            local = Pose{body.Position(), body.Rotation()}.Inverse() * Pose{t.Position(), t.Rotation()};
        return local;
    }

    // The enabled colliders whose nearest body is b join it: those of its object and of the
    // objects below that are not under another body.
    static void BodyJoined(Rigidbody& b) {
        // Walks the tree with a list as its stack and collects the colliders before any of them
        // joins, so that joining cannot disturb the walk.
        State& s = S();
        s.found.clear();
        s.walk.clear();
        s.walk.push_back(&b.Owner());
        while (!s.walk.empty()) {
            SceneObject* o = s.walk.back();
            s.walk.pop_back();
            // Nothing below an inactive object can be active, so the whole branch is skipped.
            if (!o->IsActiveInTree()) continue;
            // Another body cuts off its branch even when it is not in the world, which matches the
            // search for the nearest body in PushTransforms.
            if (o != &b.Owner() && o->Get<Rigidbody>() != nullptr) continue;
            ForEachCollider(*o, [&](Collider& c) { s.found.push_back(&c); });
            const std::vector<Transform*>& children = o->GetTransform().Children();
            // Pushed last to first, so that the first child is popped first and the colliders are
            // found in tree order.
            for (size_t i = children.size(); i-- > 0;) s.walk.push_back(&children[i]->Owner());
        }
        for (Collider* c : s.found)
            if (c->body_ != &b && c->IsEnabledInTree() && s.world->IsValid(c->Handle())) c->Join();
        // Works on a copy, because Rebuild adds joints to waitingJoints and removes them from it.
        // A joint whose other body is still absent simply stays on the list.
        s.joints.assign(s.waitingJoints.begin(), s.waitingJoints.end());
        for (Joint* j : s.joints) j->Rebuild();
    }

    // Before the body leaves: the colliders and joints it takes with it.
    static void BodyLeaving(Rigidbody& b, std::vector<Collider*>& colliders, std::vector<Joint*>& joints) {
        // Has to run while the body is still in the world, since its handle is what finds the
        // colliders and joints. They are appended to the caller's lists, which are later handed to
        // BodyLeft.
        State& s = S();
        PhysicsWorld& w = *s.world;
        for (ColliderId id : w.BodyColliders(b.id_))
            if (Collider* c = Collider::FromHandle(id)) colliders.push_back(c);
        s.jointIds.clear();
        w.JointsTouching(b.id_, s.jointIds);
        for (JointId id : s.jointIds)
            if (auto* j = reinterpret_cast<Joint*>(w.JointUser(id))) joints.push_back(j);
    }

    // The colliders find their new place; the joints wait for their bodies again.
    static void BodyLeft(Rigidbody& b, const std::vector<Collider*>& colliders, const std::vector<Joint*>& joints) {
        for (Collider* c : colliders) {
            // A collider that has found another body in the meantime is left alone.
            if (c->body_ != &b) continue;
            // Cleared before either branch, so that no collider keeps a pointer to the body that
            // has left.
            c->body_ = nullptr;
            if (c->IsEnabledInTree()) c->Join();
            else c->Leave();
        }
        // Joints that lost their handle go on the waiting list if they are enabled and unbroken;
        // BodyJoined tries them again.
        for (Joint* j : joints) j->UpdateWaiting();
    }

    static void Step() {
        State& s = S();
        // Pushes once more, so that transforms written since the push at the start of the fixed
        // step also count.
        PushTransforms();
        PhysicsWorld& w = *s.world;
        w.Step(Time::FixedStep());
        // Dynamic poses (and kinematic moves) back, parents first.
        s.order.clear();
        s.awake.clear();
        s.colliderUsers.clear();
        // Fills two flat lists: each awake body names its colliders by a first index and a count
        // into colliderUsers.
        w.AwakePoses(s.awake, s.colliderUsers);
        for (size_t i = 0; i < s.awake.size(); ++i)
            if (auto* b = reinterpret_cast<Rigidbody*>(s.awake[i].user))
                if (!b->kinematic_) s.order.push_back({0, b, static_cast<int>(i)});
        for (Rigidbody* b : s.movedKinematic) {
            if (b->InWorld()) s.order.push_back({0, b, -1});
            // Cleared for a body outside the world too, or PushTransforms would go on skipping it
            // after it came back.
            b->moved_ = false;
        }
        s.movedKinematic.clear();
        // Depth, then the order found: a stable order without stable_sort's buffer.
        for (size_t i = 0; i < s.order.size(); ++i)
            s.order[i].key = static_cast<int64_t>(s.order[i].body->GetTransform().Depth()) << 32 | static_cast<int64_t>(i);
        auto byKey = [](const State::Write& x, const State::Write& y) { return x.key < y.key; };
        // The order is often right already, for instance when the bodies all have the same depth,
        // and then one pass over the list is enough.
        if (!std::is_sorted(s.order.begin(), s.order.end(), byKey)) std::sort(s.order.begin(), s.order.end(), byKey);
        // Moving a parent carries its children along. If a child were written first, the later
        // write to its parent would shift it away from its simulated pose.
        for (const State::Write& write : s.order) {
            Rigidbody* b = write.body;
            Transform& t = b->GetTransform();
            if (write.awake >= 0) {
                const PhysicsWorld::AwakeBody& a = s.awake[static_cast<size_t>(write.awake)];
                t.SetWorldPose(a.pose.position, a.pose.rotation);
                // This pose came from the world, so the flag is cleared; otherwise the next push
                // would send it straight back as if the scene had moved the body.
                t.SetHasChanged(false);
                // Writing the body's transform moved those of its colliders too, but their place
                // within the compound is the same, so they need no push either.
                for (uint32_t k = 0; k < a.colliderCount; ++k)
                    if (auto* c = reinterpret_cast<Collider*>(s.colliderUsers[a.firstCollider + k]))
                        c->GetTransform().SetHasChanged(false);
                continue;
            }
            // A moved kinematic body has no entry in the awake list, so its pose and its colliders
            // are asked for one by one.
            const Pose p = w.BodyPose(b->id_);
            t.SetWorldPose(p.position, p.rotation);
            t.SetHasChanged(false);
            for (ColliderId id : w.BodyColliders(b->id_))
                if (auto* c = reinterpret_cast<Collider*>(w.ColliderUser(id))) c->GetTransform().SetHasChanged(false);
        }
        for (JointId j : w.BrokenJoints()) {
            // The list may name a joint that has been destroyed since it broke.
            if (!w.IsValid(j)) continue;
            if (auto* joint = reinterpret_cast<Joint*>(w.JointUser(j))) {
                // Set before Destroy: until the component is gone, a rebuild must not make the
                // joint again or put it back on the waiting list.
                joint->broken_ = true;
                Destroy(Ref<Object>(joint));
            }
        }
    }

    // Handles are resolved here and not at the step, because a callback for an earlier event may
    // have destroyed a collider that a later one names.
    static void Dispatch() {
        State& s = S();
        PhysicsWorld& w = *s.world;
        // The event lists are the world's; callbacks may query but not step.
        const std::vector<ContactEvent>& contacts = w.ContactEvents();
        const std::vector<ContactPoint>& points = w.ContactPoints();
        for (size_t i = 0; i < contacts.size(); ++i) {
            const ContactEvent& e = contacts[i];
            // There are no hooks for a contact that stays or ends, so those events are passed
            // over.
            if (e.phase != ContactPhase::Enter) continue;
            Collider* a = Collider::FromHandle(e.a);
            Collider* b = Collider::FromHandle(e.b);
            if (a == nullptr || b == nullptr) continue;
            s.contactsA.clear();
            s.contactsB.clear();
            for (uint32_t k = 0; k < e.pointCount; ++k) {
                // Points of all events share one list: an event with firstPoint 4 and pointCount 2
                // owns points 4 and 5.
                const ContactPoint& p = points[e.firstPoint + k];
                s.contactsA.push_back({p.point, p.normal, p.separation, a, b});
                // Seen from b the normal points the other way, while the point and the separation
                // stay the same.
                s.contactsB.push_back({p.point, -p.normal, p.separation, b, a});
            }
            Deliver(*a, *b, e.relativeVelocity, e.impulse, s.contactsA);
            // The hooks on the first side may have destroyed or removed either collider. Both
            // handles must still lead to the same components before the second side is told.
            if (Collider::FromHandle(e.a) == a && Collider::FromHandle(e.b) == b)
                Deliver(*b, *a, -e.relativeVelocity, -e.impulse, s.contactsB);
        }
        const std::vector<TriggerEvent>& triggers = w.TriggerEvents();
        for (size_t i = 0; i < triggers.size(); ++i) {
            const TriggerEvent& e = triggers[i];
            Collider* t = Collider::FromHandle(e.trigger);
            Collider* o = Collider::FromHandle(e.other);
            if (t == nullptr || o == nullptr) continue;
            // Both sides are told, the trigger first; unlike contacts, triggers also report
            // staying and ending.
            DeliverTrigger(*t, *o, e.phase);
            if (Collider::FromHandle(e.trigger) == t && Collider::FromHandle(e.other) == o) DeliverTrigger(*o, *t, e.phase);
        }
    }

    // Raises the hook on the components of self's object and of its body's object, with other
    // described as the thing that was hit.
    static void Deliver(Collider& self, Collider& other, const Vec3& relativeVelocity, const Vec3& impulse,
                        const std::vector<Contact>& list) {
        Collision c;
        c.collider = &other;
        c.object = &other.Owner();
        c.rigidbody = other.AttachedRigidbody();
        c.layer = other.Owner().Layer();
        c.thisCollider = &self;
        c.relativeVelocity = relativeVelocity;
        c.impulse = impulse;
        // A view of the scratch list, which the next event overwrites. A listener that wants the
        // contacts after its hook returns has to copy them.
        c.contacts = std::span<const Contact>(list.data(), list.size());
        ForEachComponent(ReceiversOf(self), [&](Component& comp) { RaiseContactBegin(comp, c); });
    }

    // The same receivers as for a contact, but a listener is given just the other collider,
    // without points or impulse.
    static void DeliverTrigger(Collider& self, Collider& other, ContactPhase phase) {
        ForEachComponent(ReceiversOf(self), [&](Component& comp) {
            switch (phase) {
                case ContactPhase::Enter: RaiseTriggerBegin(comp, other); break;
                case ContactPhase::Stay: RaiseTriggerStay(comp, other); break;
                case ContactPhase::Exit: RaiseTriggerEnd(comp, other); break;
            }
        });
    }
};

namespace detail {

void PhysicsEnsureInstalled() {
    State& s = S();
    if (s.installed) return;
    // Set before the registrations, so that a call coming back in here while they run returns at
    // once.
    s.installed = true;
    ComponentType::Of<BoxCollider>().MarkBuiltIn();
    ComponentType::Of<SphereCollider>().MarkBuiltIn();
    ComponentType::Of<CapsuleCollider>().MarkBuiltIn();
    ComponentType::Of<MeshCollider>().MarkBuiltIn();
    ComponentType::Of<Rigidbody>().MarkBuiltIn();
    ComponentType::Of<HingeJoint>().MarkBuiltIn();
    ComponentType::Of<SixDofJoint>().MarkBuiltIn();
    // Three slots split the work: pushing transforms, stepping, and calling the contact and
    // trigger hooks. Since the hooks run outside the step, they may query the world.
    FrameLoop::AddSlot(FrameSlot::FixedStepBegin, [] { PhysicsSync::PushTransforms(); });
    FrameLoop::AddSlot(FrameSlot::PhysicsStep, [] { PhysicsSync::Step(); });
    FrameLoop::AddSlot(FrameSlot::Contacts, [] { PhysicsSync::Dispatch(); });
    // The world keeps its own copy of a collider's layer, so a change on the object has to be
    // passed on. Colliders that are not in the world are skipped.
    SceneObject::SetLayerObserver([](SceneObject& o) {
        PhysicsSync::ForEachCollider(o, [&](Collider& c) {
            if (S().world->IsValid(c.Handle())) S().world->SetColliderLayer(c.Handle(), o.Layer());
        });
    });
    SceneObject::SetComponentObserver([](Component& added) { PhysicsSync::ComponentAdded(added); });
    // The lists are emptied because they point at components from before the reset. The installed
    // flag stays set, so the slots and observers are not added a second time.
    ResetHooks::Add([] {
        State& st = S();
        st.waitingJoints.clear();
        st.movedKinematic.clear();
        st.world = std::make_unique<PhysicsWorld>();
        // A joint built under serial 1 now finds serial 2 and reports an absent handle, so it
        // cannot reach a joint in the new world that happens to have the same id.
        ++st.serial;
    });
}

// The flag belongs to the component and pairs the calls: however often this runs, the transform is
// watched once for it, and PhysicsUnwatch takes back exactly that one.
void PhysicsWatch(Component& c, bool& registered) {
    PhysicsEnsureInstalled();
    if (registered) return;
    registered = true;
    c.GetTransform().Watch();
}
void PhysicsUnwatch(Component& c, bool& registered) {
    if (!registered) return;
    registered = false;
    c.GetTransform().Unwatch();
}
// Brings the list in line with the wanted state and may be repeated freely: a joint is not entered
// twice, and removing one that is not there does nothing.
void PhysicsJointWaits(Joint& j, bool waits) {
    auto& list = S().waitingJoints;
    auto it = std::find(list.begin(), list.end(), &j);
    if (waits && it == list.end()) list.push_back(&j);
    if (!waits && it != list.end()) list.erase(it);
}
// Adds without looking for an earlier entry; the next Step empties the list.
void PhysicsKinematicMoved(Rigidbody& b) { S().movedKinematic.push_back(&b); }
void PhysicsKinematicGone(Rigidbody& b) { Erase(S().movedKinematic, &b); }
// Does not touch S(), which must not be used once the state has been destroyed.
bool PhysicsAlive() { return g_alive; }

void PhysicsBodyJoined(Rigidbody& b) { PhysicsSync::BodyJoined(b); }
void PhysicsBodyLeaving(Rigidbody& b, std::vector<Collider*>& colliders, std::vector<Joint*>& joints) {
    PhysicsSync::BodyLeaving(b, colliders, joints);
}
void PhysicsBodyLeft(Rigidbody& b, const std::vector<Collider*>& colliders, const std::vector<Joint*>& joints) {
    PhysicsSync::BodyLeft(b, colliders, joints);
}
uint64_t PhysicsWorldSerial() { return S().serial; }
Pose PhysicsLocalPose(const Transform& body, const Transform& t) { return PhysicsSync::LocalPose(body, t); }

}  // namespace detail

// The first use from anywhere installs the hooks. The reference holds until a reset, which
// replaces the world.
PhysicsWorld& Physics::World() {
    detail::PhysicsEnsureInstalled();
    return *S().world;
}

Vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vec3& gravity) { World().SetGravity(gravity); }
int Physics::SolverIterations() { return World().SolverIterations(); }
void Physics::SetSolverIterations(int iterations) { World().SetSolverIterations(iterations); }
bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

// The world stores which layers do collide, so the flag is turned round: ignore = true becomes
// SetLayersCollide(a, b, false).
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().SetLayersCollide(a, b, !ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !World().LayersCollide(a, b); }
LayerMask Physics::CollisionMask(int layer) { return World().CollisionMask(layer); }
void Physics::SetLayerName(int layer, std::string name) { World().SetLayerName(layer, std::move(name)); }
const std::string& Physics::LayerToName(int layer) { return World().LayerName(layer); }
int Physics::NameToLayer(std::string_view name) { return World().NameToLayer(name); }

// Works on handles, so both colliders must be in the world at the time of the call. Otherwise
// nothing happens, and the wish is not kept for later.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld& w = World();
    if (w.IsValid(a.Handle()) && w.IsValid(b.Handle())) w.IgnoreCollision(a.Handle(), b.Handle(), ignore);
}
// False also when either collider is not in the world.
bool Physics::GetIgnoreCollision(Collider& a, Collider& b) {
    PhysicsWorld& w = World();
    return w.IsValid(a.Handle()) && w.IsValid(b.Handle()) && w.IsCollisionIgnored(a.Handle(), b.Handle());
}

void Physics::SyncTransforms() {
    // Called for its effect of installing physics; the returned world is not needed.
    World();
    PhysicsSync::PushTransforms();
}

// ---------------------------------------------------------------- queries

namespace {

// Grows to the largest size asked for and does not shrink, so repeated queries stop allocating.
// The span has exactly n entries, and a later, larger request may move the buffer under it.
std::span<WorldHit> HitScratch(size_t n) {
    auto& hits = S().hits;
    if (hits.size() < n) hits.resize(n);
    return std::span<WorldHit>(hits.data(), n);
}

// Relies on n being no larger than out, which holds because callers take their scratch at the size
// of out.
int CopyHits(std::span<const WorldHit> from, int n, std::span<RaycastHit> out) {
    for (int i = 0; i < n; ++i) out[i] = ToHit(from[i]);
    return n;
}

std::vector<RaycastHit> ToHits(const std::vector<WorldHit>& hits) {
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const WorldHit& h : hits) out.push_back(ToHit(h));
    return out;
}

// The counterpart of HitScratch for overlap queries, which return bare collider ids.
std::span<ColliderId> IdScratch(size_t n) {
    auto& ids = S().ids;
    if (ids.size() < n) ids.resize(n);
    return std::span<ColliderId>(ids.data(), n);
}

std::vector<Collider*> ToColliders(const std::vector<ColliderId>& ids) {
    std::vector<Collider*> out;
    out.reserve(ids.size());
    // An id without a component behind it gives a null entry, so the result has as many entries as
    // the world found.
    for (ColliderId id : ids) out.push_back(Collider::FromHandle(id));
    return out;
}

int CopyColliders(std::span<const ColliderId> from, int n, std::span<Collider*> out) {
    for (int i = 0; i < n; ++i) out[i] = Collider::FromHandle(from[i]);
    return n;
}

// The way into the world for queries: without the push, an object moved earlier in the frame would
// still be found at its old place.
PhysicsWorld& Synced() {
    PhysicsWorld& w = Physics::World();
    PhysicsSync::PushTransforms();
    return w;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      TriggerMode triggers) {
    WorldHit h;
    const bool found = Synced().Raycast(origin, direction, h, maxDistance, mask, triggers);
    // A miss resets the caller's hit, so no result of an earlier query is left in it.
    hit = found ? ToHit(h) : RaycastHit{};
    return found;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      TriggerMode triggers) {
    // With no hit to fill in, it is enough to know whether anything is in the way.
    return Synced().RaycastAny(origin, direction, maxDistance, mask, triggers);
}

// The limit is the length of the segment: from (0, 0, 0) to (0, 0, 5) casts along (0, 0, 5) with a
// maximum distance of 5.
bool Physics::Linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, LayerMask mask, TriggerMode triggers) {
    return Raycast(from, to - from, hit, Vec3::Distance(from, to), mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, TriggerMode triggers) {
    return ToHits(Synced().RaycastAll(origin, direction, maxDistance, mask, triggers));
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> out, float maxDistance,
                             LayerMask mask, TriggerMode triggers) {
    // The size of out is the limit on the number of hits. The world writes its own hit type to the
    // scratch, and CopyHits turns the first n into components; entries of out beyond n keep their
    // old values.
    auto scratch = HitScratch(out.size());
    const int n = Synced().RaycastNonAlloc(origin, direction, scratch, maxDistance, mask, triggers);
    return CopyHits(scratch, n, out);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, TriggerMode triggers) {
    WorldHit h;
    const bool found = Synced().SphereCast(origin, radius, direction, h, maxDistance, mask, triggers);
    hit = found ? ToHit(h) : RaycastHit{};
    return found;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, LayerMask mask, TriggerMode triggers) {
    return ToHits(Synced().SphereCastAll(origin, radius, direction, maxDistance, mask, triggers));
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, std::span<RaycastHit> out,
                                float maxDistance, LayerMask mask, TriggerMode triggers) {
    // Taking the scratch before the push is fine, because PushTransforms uses a different list.
    auto scratch = HitScratch(out.size());
    const int n = Synced().SphereCastNonAlloc(origin, radius, direction, scratch, maxDistance, mask, triggers);
    return CopyHits(scratch, n, out);
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, LayerMask mask, TriggerMode triggers) {
    WorldHit h;
    const bool found = Synced().BoxCast(center, halfExtents, direction, h, orientation, maxDistance, mask, triggers);
    hit = found ? ToHit(h) : RaycastHit{};
    return found;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                                            const Quat& orientation, float maxDistance, LayerMask mask,
                                            TriggerMode triggers) {
    // The size of the result is not limited here, at the price of a new vector for each call; the
    // NonAlloc form avoids that.
    return ToHits(Synced().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, mask, triggers));
}

int Physics::BoxCastNonAlloc(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                             std::span<RaycastHit> out, const Quat& orientation, float maxDistance, LayerMask mask,
                             TriggerMode triggers) {
    auto scratch = HitScratch(out.size());
    const int n =
        Synced().BoxCastNonAlloc(center, halfExtents, direction, scratch, orientation, maxDistance, mask, triggers);
    return CopyHits(scratch, n, out);
}

bool Physics::CapsuleCast(const Vec3& p1, const Vec3& p2, float radius, const Vec3& direction, RaycastHit& hit,
                          float maxDistance, LayerMask mask, TriggerMode triggers) {
    WorldHit h;
    const bool found = Synced().CapsuleCast(p1, p2, radius, direction, h, maxDistance, mask, triggers);
    hit = found ? ToHit(h) : RaycastHit{};
    return found;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vec3& p1, const Vec3& p2, float radius, const Vec3& direction,
                                                float maxDistance, LayerMask mask, TriggerMode triggers) {
    return ToHits(Synced().CapsuleCastAll(p1, p2, radius, direction, maxDistance, mask, triggers));
}

int Physics::CapsuleCastNonAlloc(const Vec3& p1, const Vec3& p2, float radius, const Vec3& direction,
                                 std::span<RaycastHit> out, float maxDistance, LayerMask mask, TriggerMode triggers) {
    auto scratch = HitScratch(out.size());
    const int n = Synced().CapsuleCastNonAlloc(p1, p2, radius, direction, scratch, maxDistance, mask, triggers);
    return CopyHits(scratch, n, out);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask, TriggerMode triggers) {
    return ToColliders(Synced().OverlapSphere(center, radius, mask, triggers));
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> out, LayerMask mask,
                                   TriggerMode triggers) {
    auto scratch = IdScratch(out.size());
    const int n = Synced().OverlapSphereNonAlloc(center, radius, scratch, mask, triggers);
    // Entries past the returned count are not cleared, so a caller must go by the count and not
    // look for a null.
    return CopyColliders(scratch, n, out);
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           LayerMask mask, TriggerMode triggers) {
    return ToColliders(Synced().OverlapBox(center, halfExtents, orientation, mask, triggers));
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> out,
                                const Quat& orientation, LayerMask mask, TriggerMode triggers) {
    auto scratch = IdScratch(out.size());
    const int n = Synced().OverlapBoxNonAlloc(center, halfExtents, scratch, orientation, mask, triggers);
    return CopyColliders(scratch, n, out);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vec3& p1, const Vec3& p2, float radius, LayerMask mask,
                                               TriggerMode triggers) {
    return ToColliders(Synced().OverlapCapsule(p1, p2, radius, mask, triggers));
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& p1, const Vec3& p2, float radius, std::span<Collider*> out,
                                    LayerMask mask, TriggerMode triggers) {
    auto scratch = IdScratch(out.size());
    const int n = Synced().OverlapCapsuleNonAlloc(p1, p2, radius, scratch, mask, triggers);
    return CopyColliders(scratch, n, out);
}

bool Physics::CheckSphere(const Vec3& center, float radius, LayerMask mask, TriggerMode triggers) {
    return Synced().CheckSphere(center, radius, mask, triggers);
}

bool Physics::ComputePenetration(Collider& a, const Vec3& positionA, const Quat& rotationA, Collider& b,
                                 const Vec3& positionB, const Quat& rotationB, Vec3& direction, float& distance) {
    // Cleared first, so that both have a defined value on the early return as well.
    direction = Vec3{};
    distance = 0.0f;
    // The poses come from the caller, but the shapes are those in the world, so a changed scale
    // still has to be pushed before the test.
    PhysicsWorld& w = Synced();
    // The shapes are found by handle; a collider outside the world therefore gives false, the same
    // answer as no overlap.
    if (!w.IsValid(a.Handle()) || !w.IsValid(b.Handle())) return false;
    return w.ComputePenetration(a.Handle(), {positionA, rotationA}, b.Handle(), {positionB, rotationB}, direction,
                                distance);
}

}  // namespace engine
