#pragma once
// Private to platform/physics: the Bullet side of PhysicsWorld.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// Asks for every cache line of the object, to be written soon: objects taken from a free
// list one after another are rarely in cache when a level makes thousands of them.
template <class T>
inline void FetchForWrite(const T* p) {
    const auto* bytes = reinterpret_cast<const char*>(p);
    for (size_t line = 0; line < sizeof(T); line += 64) __builtin_prefetch(bytes + line, 1);
}

// Bullet objects of one type kept side by side in chunks, so that Bullet's passes over all
// objects of a level walk memory in order instead of jumping between scattered allocations.
template <class T>
class ObjectPool {
public:
    struct Deleter {
        ObjectPool* pool = nullptr;
        void operator()(T* p) const { pool->Free(p); }
    };
    using Ptr = std::unique_ptr<T, Deleter>;

    template <class... Args>
    Ptr Make(Args&&... args) {
        return Ptr(New(std::forward<Args>(args)...), Deleter{this});
    }
    template <class... Args>
    T* New(Args&&... args) {
        void* place;
        if (!free_.empty()) {
            place = free_.back();
            free_.pop_back();
            if (!free_.empty()) FetchForWrite(static_cast<const Storage*>(free_.back()));
        } else {
            if (chunks_.empty() || used_ == kChunk) {
                chunks_.push_back(std::make_unique<Storage[]>(kChunk));
                used_ = 0;
            }
            place = &chunks_.back()[used_++];
        }
        return ::new (place) T(std::forward<Args>(args)...);
    }
    void Free(T* p) {
        p->~T();
        free_.push_back(p);
    }

private:
    struct alignas(T) Storage {
        unsigned char bytes[sizeof(T)];
    };
    static constexpr size_t kChunk = 64;
    std::vector<std::unique_ptr<Storage[]>> chunks_;
    std::vector<void*> free_;
    size_t used_ = 0;
};

// A collider's shape: boxes and spheres are shared by every collider of the same size (the
// narrow phase and the bounds pass read them every step), the other kinds are its own.
struct ShapeDeleter {
    void (*release)(void* owner, btCollisionShape* shape) = nullptr;
    void* owner = nullptr;
    void operator()(btCollisionShape* shape) const {
        if (release != nullptr) release(owner, shape);
        else delete shape;
    }
};
using ShapePtr = std::unique_ptr<btCollisionShape, ShapeDeleter>;

// User index of a shared shape: its collider is found from the object or the compound child
// that carries it.
inline constexpr int kSharedShape = -2;

// What the contact pass must look at in an object's manifolds (FilterInfo::watch, also in
// the collision object's user index 3).
enum WatchBits : uint8_t {
    kWatchEvents = 1,   // a collider wants contact events
    kWatchTrigger = 2,  // a collider is a trigger
    kWatchPrune = 4,    // points need pruning per collider pair (mixed layers, ignored pairs)
};

// The collider of an object of one collider (a static collider or a plain body), or -1. A
// static object's user index is its collider's slot and its user index 2 is 0; a body's user
// index is its slot and its user index 2 the slot + 1 of its collider when plain, -1 otherwise.
inline int ObjectColliderSlot(const btCollisionObject& o) {
    const int tag = o.getUserIndex2();
    if (tag == 0) return o.getUserIndex();
    return tag > 0 ? tag - 1 : -1;
}

// What the broadphase filter reads from a collision object's user pointer.
struct FilterInfo {
    LayerMask layers = 0;  // union of the enabled colliders' layers
    LayerMask meets = 0;   // union of the layers those layers collide with
    bool body = false;
    bool dynamic = false;  // a non-kinematic body
    bool anyTrigger = false;
    bool detect = true;
    uint8_t watch = 0;
    PhysicsWorld::Impl* world = nullptr;
};

struct ColliderRec {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t slot = 0;
    ColliderShape shape;
    Pose pose;  // world pose when static, pose relative to the body's object when attached
    Vec3 scale{1, 1, 1};
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    bool events = true;  // its pairs report contact events
    PhysicsMaterial material;
    uintptr_t user = 0;
    uint32_t body = kNoSlot;
    ShapePtr btShape;
    Vec3 offset;  // scaled centre, in the object's frame
    // Static colliders only.
    ObjectPool<btCollisionObject>::Ptr object;
    FilterInfo filter;
    bool inWorld = false;
    bool pendingAdd = false;  // in Impl::pendingStatics
    bool woken = false;       // in Impl::wokenStatics
    std::vector<uint32_t> ignored;  // slots of colliders with an ignore flag
    uint32_t queryStamp = 0;
    uint64_t createdAtStep = 0;  // the world's step count when made

    ColliderId Id() const { return {slot, generation}; }
    bool Convex() const { return !(shape.kind == ColliderKind::Mesh && !shape.convex); }
};

struct JointRec;

struct BodyRec {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t slot = 0;
    std::unique_ptr<btCompoundShape> compound;
    ObjectPool<btRigidBody>::Ptr rb;
    // A body of one convex collider sitting at its centre of mass carries that collider's
    // shape itself; others carry the compound.
    bool plain = false;
    FilterInfo filter;
    std::vector<ColliderId> colliders;  // attached, in attach order
    std::vector<uint32_t> childSlots;   // collider slot of each compound child
    btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object frame
    btTransform principalInverse = btTransform::getIdentity();
    btVector3 inertia{1, 1, 1};
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool kinematic = false;
    bool detect = true;
    CollisionDetection detection = CollisionDetection::Discrete;
    uint32_t constraints = kFreezeNone;
    BodyInterpolation interpolation = BodyInterpolation::None;
    uintptr_t user = 0;
    bool dirty = true;
    bool queued = false;  // in Impl::dirtyBodies
    bool inWorld = false;
    int listIndex = -1;  // place in the dynamics world's body list while in the world
    btTransform stepStart = btTransform::getIdentity();  // continuous detection
    std::vector<uint32_t> joints;  // joint slots touching this body

    BodyId Id() const { return {slot, generation}; }
    // Transform of child i (of childSlots) in the body's centre-of-mass frame.
    btTransform ChildTransform(int i) const {
        return plain ? btTransform::getIdentity() : compound->getChildTransform(i);
    }
    // Pose of the body's object.
    btTransform ObjectTransform() const { return rb->getWorldTransform() * principalInverse; }
};

enum class JointKind { SixDof, Hinge };

struct JointRec {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t slot = 0;
    JointKind kind = JointKind::SixDof;
    SixDofJointSettings six;
    HingeJointSettings hinge;
    BodyId body;
    BodyId connected;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    // Joint frame in the connected body's object frame (world frame for world joints).
    btTransform connectedFrame = btTransform::getIdentity();
    bool broken = false;
    uintptr_t user = 0;

    JointId Id() const { return {slot, generation}; }
};

class DynamicsWorld;

// A body of a large batch on its way into the world (see PhysicsWorld::Flush): its bounds
// and filter for the broadphase entry, made later in the batch's scattered order.
struct EnteringBody {
    btRigidBody* rb = nullptr;
    BodyRec* body = nullptr;
    btVector3 aabbMin, aabbMax;
    btBroadphaseProxy* proxy = nullptr;
    int shapeType = 0;
    int group = 0;
    int mask = 0;
    bool listed = false;  // goes in the world's list of moving bodies
    bool joints = false;
};

// A collider pair seen in a step.
struct PairEntry {
    uint64_t key = 0;  // low slot | high slot << 32
    ColliderId a, b;   // a = lower slot
    bool trigger = false;
    bool touching = false;
    Vec3 relativeVelocity;  // a minus b, before the solver
    btPersistentManifold* manifolds[4] = {nullptr, nullptr, nullptr, nullptr};
    int manifoldCount = 0;
};

struct PhysicsWorld::Impl {
    PhysicsWorld* owner = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filterCallback;
    // Before the records, which hold their objects.
    ObjectPool<btCollisionObject> staticObjects;
    ObjectPool<btRigidBody> bodyObjects;
    // Shared box and sphere shapes by kind and exact size, with their use counts. One left
    // unused waits for the next flush (a collider made and resized at once keeps it alive).
    struct SharedShape {
        Impl* owner = nullptr;
        std::array<uint32_t, 4> key{};
        std::unique_ptr<btCollisionShape> shape;
        uint32_t uses = 0;
        bool idle = false;  // on the idle list
        SharedShape* nextIdle = nullptr;
    };
    std::map<std::array<uint32_t, 4>, SharedShape> sharedShapes;
    SharedShape* idleShapes = nullptr;
    void DropIdleShapes();

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<uint32_t> freeColliders;
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<std::unique_ptr<JointRec>> joints;
    std::vector<uint32_t> freeJoints;

    std::array<uint32_t, kLayerCount> matrix{};  // bit b of matrix[a]: a meets b
    std::array<std::string, kLayerCount> layerNames;
    bool refilterAll = false;
    // Broadphase bounds lag behind the bodies after a step until the next query or step.
    bool boundsStale = false;
    // Bodies to rebuild at the next flush, joints waiting for their bodies, and static
    // colliders awake for one step after they were added or moved (asleep otherwise, so that
    // resting bodies keep no narrow phase with them).
    std::vector<uint32_t> dirtyBodies;
    std::vector<ColliderId> pendingStatics;
    std::vector<uint32_t> pendingJoints;
    std::vector<ColliderId> wokenStatics;
    std::vector<uint32_t> slotScratch;
    std::vector<ColliderId> idScratch;
    std::vector<btCollisionObject*> objectScratch;
    std::vector<int> placeScratch;
    std::vector<btScalar> massScratch;
    // Compounds of destroyed bodies, empty, for the next bodies.
    std::vector<std::unique_ptr<btCompoundShape>> spareCompounds;
    // Manifolds with points whose objects have watch bits: the only ones the contact pass
    // reads (each one's place + 1 is kept in its m_companionIdA).
    std::vector<btPersistentManifold*> watched;
    // Slots of the bodies with continuous detection, in order.
    std::vector<uint32_t> continuous;
    float lastDt = 0.02f;
    uint32_t queryStamp = 0;
    uint64_t steps = 0;

    // Shared triangle data per mesh.
    struct MeshCache {
        std::weak_ptr<const PhysicsMesh> mesh;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
        std::vector<int> indices;
        std::vector<btScalar> vertices;
    };
    std::map<const PhysicsMesh*, MeshCache> meshes;

    // Events.
    std::vector<PairEntry> pairs, previousPairs;
    std::vector<ContactEvent> contactEvents;
    std::vector<ContactPoint> contactPoints;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<JointId> brokenJoints;

    // Query scratch.
    std::vector<WorldHit> hitScratch;
    std::vector<ColliderId> colliderScratch;

    // ---- records
    ColliderRec& Get(ColliderId id);
    const ColliderRec& Get(ColliderId id) const;
    BodyRec& Get(BodyId id);
    const BodyRec& Get(BodyId id) const;
    JointRec& Get(JointId id);
    const JointRec& Get(JointId id) const;
    ColliderRec* TryGet(ColliderId id);
    BodyRec* TryGet(BodyId id);

    // ---- colliders
    void BuildShape(ColliderRec& c);
    // The shared shape of that kind and size, made by `make` when there is none yet.
    template <class Make>
    ShapePtr Shared(uint32_t kind, const Vec3& size, Make&& make);
    btBvhTriangleMeshShape* MeshShape(const std::shared_ptr<const PhysicsMesh>& mesh);
    // Transform of the collider's shape in the world.
    btTransform ShapeWorld(const ColliderRec& c) const;
    // Transform of the collider's shape given its object's world pose.
    btTransform ShapeAt(const ColliderRec& c, const Pose& objectPose) const;
    void UpdateFilter(ColliderRec& c);
    // Queues a static collider for the next flush, which inserts it.
    void AddStatic(ColliderRec& c);
    void AddPendingStatics();
    void InsertStatic(ColliderRec& c);
    void RemoveStatic(ColliderRec& c);
    void RefreshStatic(ColliderRec& c);
    void CarryMaterial(const ColliderRec& c);
    void DropPairsOf(uint32_t slot);
    bool PairBlocked(const ColliderRec& a, const ColliderRec& b) const;
    LayerMask Meets(LayerMask layers) const;

    // ---- bodies
    void RebuildBody(BodyRec& b);
    // RebuildBody in two halves: the new shape and mass (out of the world), then the
    // insertion; what the body had before goes from one to the other.
    struct RebuiltBody {
        btVector3 velocity, angularVelocity;
        bool asleep = false;
    };
    RebuiltBody ReshapeBody(BodyRec& b);
    void FinishBody(BodyRec& b, const RebuiltBody& kept);
    void RestoreBody(BodyRec& b, const RebuiltBody& kept);
    void BuildJointsOf(BodyRec& b);
    // A large batch of dirty bodies enters in three passes: shapes, mass and all but the
    // broadphase in slot order (memory order), the broadphase entries in scattered order,
    // then the world's lists in slot order.
    void EnterBodies();
    std::vector<EnteringBody> entering;  // scratch of EnterBodies
    std::vector<uint32_t> enterOrder;
    void AddBody(BodyRec& b);
    // AddBody in two halves: filter and flags, then the insertion.
    void PrepareBody(BodyRec& b);
    void InsertBody(BodyRec& b);
    void RemoveBody(BodyRec& b);
    void ReAddBody(BodyRec& b);
    void ApplyBodyFlags(BodyRec& b);
    void ApplyDamping(BodyRec& b);
    void ApplyGravity(BodyRec& b);
    void ApplyFactors(BodyRec& b);
    void ApplyDetection(BodyRec& b);
    void MarkDirty(uint32_t bodySlot);
    // Empties the body's shape (out of the world) until its rebuild.
    void ClearShape(BodyRec& b);
    void WakeStatic(ColliderRec& c);
    void SleepStatics();
    // The watch bits of an object from its colliders, and their refresh after a collider's
    // flags changed (manifolds of an object that gains bits are watched from now on).
    uint8_t WatchOf(const ColliderRec& c) const;
    uint8_t WatchOf(const BodyRec& b) const;
    void SetWatch(btCollisionObject& o, FilterInfo& f, uint8_t bits);
    void RefreshWatch(ColliderRec& c);
    btCollisionObject* ObjectOf(ColliderRec& c);
    void Watch(btPersistentManifold* m);
    void Unwatch(btPersistentManifold* m);

    // ---- joints
    void BuildJoint(JointRec& j);
    void DropConstraint(JointRec& j);

    // ---- stepping
    // Collider pair of a manifold's first valid point, after pruning blocked or ignored points
    // (when `prune`); false when none is left.
    bool ManifoldPair(btPersistentManifold* manifold, bool prune, ColliderRec*& c0, ColliderRec*& c1, bool& touching);
    // Pairs of the collider that a contact pass would track now, seeded as already begun.
    void SeedPairsOf(const ColliderRec& c);
    void PreSolve();
    void PostTick();
    void ClampContinuous(BodyRec& b);
    void CollectEvents();

    // Collider behind a (possibly nested) wrapper, or null.
    static ColliderRec* FromWrapper(const btCollisionObjectWrapper* w);
};

// Solver step with our own pass over the fresh manifolds first: blocked or ignored collider
// pairs lose their points, trigger pairs are noted and emptied, and contact pairs get their
// velocities before the solver.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(PhysicsWorld::Impl* impl, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}

    // Bullet searches its whole body list to remove one; this finds it by its place.
    using btDiscreteDynamicsWorld::addRigidBody;
    void addRigidBody(btRigidBody* body) override;
    void removeRigidBody(btRigidBody* body) override;
    // Dynamic and kinematic bodies in the world.
    btAlignedObjectArray<btRigidBody*>& Bodies() { return m_nonStaticRigidBodies; }
    // Puts the objects (all in the world) in this order among the places they hold in the
    // object list and, for bodies, in the body list.
    void Reorder(const std::vector<btCollisionObject*>& objects, std::vector<int>& places);
    // addRigidBody in three parts: all but the broadphase entry and the lists, the entry, then
    // the lists. No object may enter or leave the world between the first and the last.
    void ReadyBody(btRigidBody& body, EnteringBody& e);
    void MakeProxy(EnteringBody& e) {
        e.proxy = getBroadphase()->createProxy(e.aabbMin, e.aabbMax, e.shapeType, e.rb, e.group, e.mask, m_dispatcher1);
    }
    void ListBody(const EnteringBody& e);

protected:
    void solveConstraints(btContactSolverInfo& info) override {
        impl_->PreSolve();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    PhysicsWorld::Impl* impl_;
};

// A reused record keeps the room of its lists.
template <class Rec>
inline void KeepLists(Rec&, Rec&) noexcept {}
inline void KeepLists(BodyRec& from, BodyRec& to) noexcept {
    to.colliders = std::move(from.colliders);
    to.colliders.clear();
    to.childSlots = std::move(from.childSlots);
    to.childSlots.clear();
    to.joints = std::move(from.joints);
    to.joints.clear();
    // A slot still in the dirty list from its last body stays in it once.
    to.queued = from.queued;
}

template <class Rec>
inline Rec& NewRecord(std::vector<std::unique_ptr<Rec>>& list, std::vector<uint32_t>& freeList) {
    uint32_t slot;
    if (!freeList.empty()) {
        slot = freeList.back();
        freeList.pop_back();
        if (!freeList.empty()) FetchForWrite(list[freeList.back()].get());
    } else {
        slot = static_cast<uint32_t>(list.size());
        list.push_back(std::make_unique<Rec>());
    }
    Rec& r = *list[slot];
    const uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    Rec fresh;
    KeepLists(r, fresh);
    r = std::move(fresh);
    r.slot = slot;
    r.generation = generation;
    r.alive = true;
    return r;
}

}  // namespace engine
