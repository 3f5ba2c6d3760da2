/*
 * Runs a Bullet world behind ids made of a slot and a generation. Many edits to colliders and
 * bodies just mark work: Flush drops idle shapes, refilters, inserts pending statics, rebuilds
 * dirty bodies and then builds joints. Step flushes, advances Bullet once and turns contacts into
 * events. PreSolve gathers collider pairs from the watched manifolds, and CollectEvents, called
 * after the step, compares them with the previous step's pairs to report Enter, Stay and Exit.
 * Bullet objects lead back to their records through the user pointer and user indices, so code
 * that makes or rebuilds an object must set them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/SmallBlockPool.h"

namespace engine {

// ---------------------------------------------------------------- Bullet hooks

namespace {

// Decides whether two objects with overlapping bounds become a Bullet pair at all. It replaces
// Bullet's own group and mask test, so the FilterInfo behind the user pointer must be filled
// before an object enters the world.
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* f0 = static_cast<const FilterInfo*>(o0->getUserPointer());
        const auto* f1 = static_cast<const FilterInfo*>(o1->getUserPointer());
        if (f0 == nullptr || f1 == nullptr) return false;
        if (!f0->detect || !f1->detect) return false;
        // Two static colliders are not paired, even when one of them is a trigger.
        if (!f0->body && !f1->body) return false;
        // Past the line above, at least one side is a body. A kinematic body against a static
        // collider or another kinematic body moves nothing, so such a pair is kept just when a
        // trigger may report it.
        if (!f0->dynamic && !f1->dynamic && !f0->anyTrigger && !f1->anyTrigger) return false;
        // One direction is enough, since SetLayersCollide keeps the matrix symmetric. Both masks
        // can be unions over a body's colliders: a body on layers 0 and 3 has layers 0b1001 and
        // passes if either meets the other side. The exact test per collider is left to
        // PairBlocked.
        return (f0->meets & f1->layers) != 0;
    }
};

// Tags every new contact point with the colliders of both sides and their material.
// The collider behind one side of a new point: its slot and material. An object of one
// collider (a static one, or a plain body) carries that collider's material itself, so the
// common case reads only what the narrow phase just read.
struct PointSide {
    // Stays -1 when the collider could not be found; OnContactAdded then marks the point as
    // unknown.
    int slot = -1;
    float friction = 0.0f;
    float bounciness = 0.0f;
};

PointSide SideOf(const btCollisionObjectWrapper* w) {
    const btCollisionObject* o = w->getCollisionObject();
    // A wrapper with a parent stands for a part of the object's shape, so the object's own
    // friction need not belong to the collider that was hit; those cases go through FromWrapper.
    if (w->m_parent == nullptr && o->getUserPointer() != nullptr) {
        const int slot = ObjectColliderSlot(*o);
        if (slot >= 0) return {slot, o->getFriction(), o->getRestitution()};
    }
    const ColliderRec* c = PhysicsWorld::Impl::FromWrapper(w);
    if (c == nullptr) return {};
    return {static_cast<int>(c->slot), c->material.friction, c->material.bounciness};
}

// Reuses m_index0 and m_index1 for collider slots; ManifoldPair and CollectEvents read the
// colliders back from them. Bullet calls this when one of the objects carries
// CF_CUSTOM_MATERIAL_CALLBACK, which is why InsertStatic and ApplyBodyFlags set that flag.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    const PointSide a = SideOf(w0);
    const PointSide b = SideOf(w1);
    if (a.slot >= 0 && b.slot >= 0) {
        cp.m_index0 = a.slot;
        cp.m_index1 = b.slot;
        // Material values are averaged: frictions 0.2 and 0.6 give 0.4.
        cp.m_combinedFriction = (a.friction + b.friction) * 0.5f;
        cp.m_combinedRestitution = (a.bounciness + b.bounciness) * 0.5f;
    } else {
        // With -1 here ManifoldPair skips the point, and removes it when asked to prune.
        cp.m_index0 = cp.m_index1 = -1;
    }
    return true;
}

// Static colliders sleep (see WakeStatic), so a sleeping body and a static collider skip
// their narrow phase. Trigger pairs are diffed from fresh points each step: they keep it.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
        // Bullet's own test turns down two inactive objects outright. The lines below let such a
        // pair through when a static collider is involved and one side holds a trigger, because
        // PreSolve clears trigger manifolds and needs fresh points to see the overlap again.
        if (o0->isActive() || o1->isActive()) return btCollisionDispatcher::needsCollision(o0, o1);
        if (o0->getUserIndex2() != 0 && o1->getUserIndex2() != 0) return false;  // two bodies asleep
        if (((o0->getUserIndex3() | o1->getUserIndex3()) & kWatchTrigger) == 0) return false;
        // The rest of Bullet's own test, repeated because its version would have refused the
        // sleeping pair first.
        return o0->checkCollideWith(o1) && o1->checkCollideWith(o0);
    }
};

// A manifold that gets its first point is watched when one of its objects asks for it; one
// that loses its last point (or goes) is no longer.
void OnManifoldStarted(btPersistentManifold* const& m) {
    const auto* f0 = static_cast<const FilterInfo*>(m->getBody0()->getUserPointer());
    const auto* f1 = static_cast<const FilterInfo*>(m->getBody1()->getUserPointer());
    if (f0 == nullptr || f1 == nullptr || f0->world == nullptr) return;
    // The watch bits sum up per object why its contacts matter (see WatchOf). A manifold between
    // two objects without bits stays off the list, and PreSolve does not visit it.
    if ((f0->watch | f1->watch) != 0) f0->world->Watch(m);
}

void OnManifoldEnded(btPersistentManifold* const& m) {
    // m_companionIdA holds the manifold's place in the watched list plus one, so 0 means it was
    // not watched and there is nothing to undo.
    if (m->m_companionIdA == 0) return;
    static_cast<const FilterInfo*>(m->getBody0()->getUserPointer())->world->Unwatch(m);
}

// Used to decide whether a body can take its collider's shape directly. Offset and basis must both
// agree with identity to within 1e-6; the offset is compared squared, which spares a root.
bool NearIdentity(const btTransform& t) {
    constexpr btScalar kTolerance = 1e-6f;
    if (t.getOrigin().length2() > kTolerance * kTolerance) return false;
    const btMatrix3x3& m = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m[r][c] - (r == c ? 1.0f : 0.0f)) > kTolerance) return false;
    return true;
}

// Bullet's bounding-volume tree degrades when many objects arrive in spatial order (a level's
// colliders, a spawner's rows), and every later insertion pays for it; large batches go in
// in a fixed scattered order, and are put back in their own order in Bullet's object lists
// afterwards (DynamicsWorld::Reorder), whose passes each step run fastest in memory order.
constexpr size_t kScatterBatch = 64;

template <class T>
void Scatter(std::vector<T>& items) {
    // AddPendingStatics tests the same limit to know whether it has to reorder afterwards.
    if (items.size() <= kScatterBatch) return;
    // The seed is fixed, so two runs that insert the same batch do it in the same order.
    uint32_t state = 0x9E3779B9u;
    // Walks down from the end and swaps each item with one at or before it. The result is a
    // permutation: nothing is lost or doubled, which the later reordering relies on.
    for (size_t i = items.size() - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(items[i], items[state % (i + 1)]);
    }
}

// Bodies made in a row hold slots in order, or in reverse order once taken from the free list.
void SortSlots(std::vector<uint32_t>& slots) {
    // Both checks are linear, so the full sort is paid just for a list in mixed order.
    if (std::is_sorted(slots.begin(), slots.end())) return;
    if (std::is_sorted(slots.begin(), slots.end(), std::greater<>())) std::reverse(slots.begin(), slots.end());
    else std::sort(slots.begin(), slots.end());
}

void OnTick(btDynamicsWorld* world, btScalar) {
    // The user info is the Impl that the constructor handed to setInternalTickCallback. Bullet
    // calls this at the end of its internal step, once positions have been integrated.
    static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo())->PostTick();
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string VecText(const Vec3& v) {
    std::string out("(");
    out.append(text::FloatToText(v.x)).append(", ").append(text::FloatToText(v.y)).append(", ");
    out.append(text::FloatToText(v.z)).append(")");
    return out;
}

// Logs the refusal of a non-finite value given to a body; true when refused.
bool RefuseVec(const char* what, const Vec3& v) {
    if (Finite(v)) return false;
    Log::Error(std::string("Rigidbody ") + what + " refused: input " + VecText(v) + " is not valid.");
    return true;
}
bool RefuseFloat(const char* what, float v) {
    if (std::isfinite(v)) return false;
    Log::Error(std::string("Rigidbody ") + what + " refused: input " + text::FloatToText(v) + " is not valid.");
    return true;
}

// Layers index the matrix and are shifted into 32-bit masks, so a value out of range has to be
// stopped before either happens.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw ArgumentOutOfRange("layer", text::IntToText(layer));
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    // The order of the arguments does not matter: slots 7 and 3 give 3 in the low half and 7 in
    // the high half either way. The key leaves out generations, so CollectEvents compares the ids
    // as well.
    const uint32_t lo = a < b ? a : b, hi = a < b ? b : a;
    return static_cast<uint64_t>(lo) | (static_cast<uint64_t>(hi) << 32);
}

// Bullet scales velocity by (1 - damping)^dt, while drag here means a factor of 1 - drag * dt per
// step; the result is the damping that makes both agree. Drag 1 at dt 0.02 should keep 0.98 per
// step: 1 - 0.98^50 is about 0.636, and 0.364^0.02 is 0.98 again. The negated tests also turn a
// NaN into zero damping.
float DragToDamping(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    const double keep = std::clamp(1.0 - static_cast<double>(dt) * static_cast<double>(drag), 0.0, 1.0);
    // Drag 100 at dt 0.02 would keep 1 - 2 = -1, clamped to 0: the body loses its whole velocity
    // in the step.
    if (keep <= 0.0) return 1.0f;
    return static_cast<float>(1.0 - std::pow(keep, 1.0 / static_cast<double>(dt)));
}

// Volumes serve as weights: ReshapeBody splits the body's mass between its colliders in proportion
// to them.
float ShapeVolume(const ColliderRec& c) {
    const btCollisionShape* s = c.btShape.get();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            return 4.18879f * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(s);
            // The half height is that of the cylinder without its caps, so the two caps together
            // add the volume of one whole sphere.
            const float r = cap->getRadius(), h = 2.0f * cap->getHalfHeight();
            return 3.14159274f * r * r * h + 4.18879f * r * r * r;
        }
        default:
            if (!s->isConvex()) return 0.0f;  // concave shapes carry no mass
            {
                // Convex hulls end up here and are weighed by the box around them.
                btVector3 mn, mx;
                s->getAabb(btTransform::getIdentity(), mn, mx);
                const btVector3 d = mx - mn;
                return d.x() * d.y() * d.z();
            }
    }
}

}  // namespace

// ---------------------------------------------------------------- records

ColliderRec* PhysicsWorld::Impl::FromWrapper(const btCollisionObjectWrapper* w) {
    // Climbs from the wrapper that was hit towards the object until a shape names its collider. A
    // shape built for one collider has the slot as user index and the record as user pointer. A
    // shared one carries kSharedShape, so the collider has to be worked out from the object.
    // Compounds and mesh triangles carry neither and are passed over.
    for (; w != nullptr; w = w->m_parent) {
        const btCollisionShape* s = w->getCollisionShape();
        if (s == nullptr) continue;
        if (s->getUserIndex() >= 0) return static_cast<ColliderRec*>(s->getUserPointer());
        if (s->getUserIndex() != kSharedShape) continue;
        // A shared shape is the object's own or a child of the body's compound.
        const btCollisionObject* o = w->getCollisionObject();
        const auto* f = static_cast<const FilterInfo*>(o->getUserPointer());
        if (f == nullptr || f->world == nullptr) return nullptr;
        Impl& m = *f->world;
        int slot = -1;
        if (w->m_parent == nullptr) {
            // The object's own shape is the shared one: this is a static collider or a plain body,
            // whose user indices name the slot.
            slot = ObjectColliderSlot(*o);
        } else if (o->getUserIndex2() != 0) {
            // For a child of a compound, m_index is the child's number, and childSlots runs
            // parallel to the compound's children.
            const BodyRec& b = *m.bodies[static_cast<size_t>(o->getUserIndex())];
            if (w->m_index >= 0 && static_cast<size_t>(w->m_index) < b.childSlots.size())
                slot = static_cast<int>(b.childSlots[static_cast<size_t>(w->m_index)]);
        }
        return slot >= 0 ? m.colliders[static_cast<size_t>(slot)].get() : nullptr;
    }
    return nullptr;
}

// Slots are reused after a destroy, so the generation has to match as well: an id kept from an
// earlier owner gives null instead of the newcomer.
ColliderRec* PhysicsWorld::Impl::TryGet(ColliderId id) {
    if (id.index >= colliders.size()) return nullptr;
    ColliderRec* c = colliders[id.index].get();
    return c->alive && c->generation == id.generation ? c : nullptr;
}
BodyRec* PhysicsWorld::Impl::TryGet(BodyId id) {
    if (id.index >= bodies.size()) return nullptr;
    BodyRec* b = bodies[id.index].get();
    return b->alive && b->generation == id.generation ? b : nullptr;
}
// Throws where TryGet returns null. Methods that need a live object use this one; TryGet is for
// places where a dead id is an ordinary case, such as DestroyCollider or an id left in a pending
// list.
ColliderRec& PhysicsWorld::Impl::Get(ColliderId id) {
    ColliderRec* c = TryGet(id);
    if (c == nullptr) throw MissingObject("The collider has been destroyed or was never set.");
    return *c;
}
// The non-const overload reads without changing anything, which is what permits the cast.
const ColliderRec& PhysicsWorld::Impl::Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }
BodyRec& PhysicsWorld::Impl::Get(BodyId id) {
    BodyRec* b = TryGet(id);
    if (b == nullptr) throw MissingObject("The rigid body has been destroyed or was never set.");
    return *b;
}
const BodyRec& PhysicsWorld::Impl::Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
JointRec& PhysicsWorld::Impl::Get(JointId id) {
    if (id.index < joints.size()) {
        JointRec* j = joints[id.index].get();
        if (j->alive && j->generation == id.generation) return *j;
    }
    throw MissingObject("The joint has been destroyed or was never set.");
}
const JointRec& PhysicsWorld::Impl::Get(JointId id) const { return const_cast<Impl*>(this)->Get(id); }

// ---------------------------------------------------------------- world

// As the library loads, before anything in the process asks the back end for memory.
[[maybe_unused]] const bool g_smallBlocks = (UseSmallBlockPoolForPhysics(), true);

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Called again although g_smallBlocks does it too: a world built by another unit's static
    // initialiser may come before that one has run.
    UseSmallBlockPoolForPhysics();
    Impl& m = *impl_;
    m.owner = this;
    // The world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
    // they are made first and have to outlive it.
    m.config = std::make_unique<btDefaultCollisionConfiguration>();
    m.dispatcher = std::make_unique<Dispatcher>(m.config.get());
    m.broadphase = std::make_unique<btDbvtBroadphase>();
    m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m.world = std::make_unique<DynamicsWorld>(&m, m.dispatcher.get(), m.broadphase.get(), m.solver.get(),
                                              m.config.get());
    m.filterCallback = std::make_unique<OverlapFilter>();
    m.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m.filterCallback.get());
    m.world->setGravity(btVector3(0, -9.81f, 0));
    m.world->getSolverInfo().m_numIterations = kDefaultSolverIterations;
    // The false asks for the call after the internal step, and &m becomes the user info that
    // OnTick reads.
    m.world->setInternalTickCallback(&OnTick, &m, false);
    // Static colliders refresh their bounds when moved; only active objects need it per step.
    m.world->setForceUpdateAllAabbs(false);
    // With all bits set, each layer meets every layer until SetLayersCollide clears a pair.
    m.matrix.fill(0xFFFFFFFFu);
    // These hooks are globals of Bullet, shared by all worlds in the process. A second world sets
    // the same functions again, which find their world through FilterInfo::world.
    gContactAddedCallback = &OnContactAdded;
    gContactStartedCallback = &OnManifoldStarted;
    gContactEndedCallback = &OnManifoldEnded;
}

PhysicsWorld::~PhysicsWorld() {
    // Objects leave while their records still exist: removal ends their manifolds, and
    // OnManifoldEnded then reads the FilterInfo and edits the watched list. Constraints go first
    // because they refer to the bodies.
    Impl& m = *impl_;
    for (auto& j : m.joints)
        if (j->constraint) m.world->removeConstraint(j->constraint.get());
    for (auto& b : m.bodies)
        if (b->inWorld) m.world->removeRigidBody(b->rb.get());
    for (auto& c : m.colliders)
        if (c->inWorld) m.world->removeCollisionObject(c->object.get());
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Error("Gravity refused: input " + VecText(gravity) + " is not valid.");
        return;
    }
    // An unchanged value ends here, before the walk over the bodies.
    if (ToBt(gravity) == impl_->world->getGravity()) return;
    impl_->world->setGravity(ToBt(gravity));
    // Bodies asleep keep their old gravity inside Bullet; push it to all that use it.
    for (auto& b : impl_->bodies)
        if (b->alive && b->useGravity && !b->kinematic) b->rb->setGravity(ToBt(gravity));
}

int PhysicsWorld::SolverIterations() const { return impl_->world->getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) {
    if (iterations < 1) throw ArgumentOutOfRange("iterations", text::IntToText(iterations));
    impl_->world->getSolverInfo().m_numIterations = iterations;
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    Impl& m = *impl_;
    const uint32_t before = m.matrix[a] >> b & 1u;
    if (collide) {
        // Both rows change together, which keeps the matrix symmetric; OverlapFilter and
        // PairBlocked read it from one side. When a equals b, both lines touch the same bit.
        m.matrix[a] |= 1u << b;
        m.matrix[b] |= 1u << a;
    } else {
        m.matrix[a] &= ~(1u << b);
        m.matrix[b] &= ~(1u << a);
    }
    // Objects in the world hold copies of their rows in FilterInfo, and their pairs were made with
    // the old ones, so a real change sends them through the broadphase again. That waits for the
    // next Flush and happens once, however many layers change before it.
    if (before != (m.matrix[a] >> b & 1u)) m.refilterAll = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (impl_->matrix[a] >> b & 1u) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    CheckLayer(layer);
    return impl_->matrix[layer];
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    CheckLayer(layer);
    impl_->layerNames[layer] = std::move(name);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    static const std::string kEmpty;
    // Unlike SetLayerName, this answers a layer out of range with an empty string instead of
    // throwing.
    if (layer < 0 || layer >= kLayerCount) return kEmpty;
    return impl_->layerNames[layer];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // An empty name would match a layer that has none, so it fails first. If two layers share a
    // name, the lower one wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

LayerMask PhysicsWorld::Impl::Meets(LayerMask layers) const {
    // The union of the rows: for layers 1 and 2 the result holds whatever either of them meets. It
    // is therefore a coarse filter for bodies with colliders on several layers.
    LayerMask meets = 0;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers >> i & 1u) meets |= matrix[i];
    return meets;
}

// The exact test for two colliders, applied to contact points where the broadphase filter is too
// coarse. Looking in one list is enough, because IgnoreCollision enters the pair in both.
bool PhysicsWorld::Impl::PairBlocked(const ColliderRec& a, const ColliderRec& b) const {
    if ((matrix[a.layer] >> b.layer & 1u) == 0) return true;
    return std::find(a.ignored.begin(), a.ignored.end(), b.slot) != a.ignored.end();
}

// ---------------------------------------------------------------- colliders

btBvhTriangleMeshShape* PhysicsWorld::Impl::MeshShape(const std::shared_ptr<const PhysicsMesh>& mesh) {
    // The triangle tree is built once per mesh, and colliders of different scale wrap it in their
    // own scaled shape. The key is a bare address, which a new mesh may receive after an old one
    // was freed, so the weak pointer still has to lead to this very mesh for a hit.
    auto it = meshes.find(mesh.get());
    if (it != meshes.end() && !it->second.mesh.expired() && it->second.mesh.lock() == mesh)
        return it->second.shape.get();
    MeshCache cache;
    cache.mesh = mesh;
    const size_t vertexCount = mesh->vertices.size();
    cache.vertices.reserve(vertexCount * 3);
    for (const Vec3& v : mesh->vertices) {
        cache.vertices.push_back(v.x);
        cache.vertices.push_back(v.y);
        cache.vertices.push_back(v.z);
    }
    cache.indices.reserve(mesh->indices.size());
    for (uint32_t i : mesh->indices) cache.indices.push_back(static_cast<int>(i));
    // Bullet's vertex array stores pointers, not copies, so both buffers must live as long as the
    // shape and must not be resized. Moving the cache into the map keeps the pointers valid,
    // because a moved vector hands over its buffer.
    cache.array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(cache.indices.size() / 3), cache.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertexCount), cache.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    cache.shape = std::make_unique<btBvhTriangleMeshShape>(cache.array.get(), true, true);
    btBvhTriangleMeshShape* shape = cache.shape.get();
    meshes[mesh.get()] = std::move(cache);
    return shape;
}

// Makes c.btShape from the description and the scale. Sizes use the absolute scale while the
// centre keeps its sign: scale (-2, 1, 1) with centre (1, 0, 0) puts the shape at x = -2, twice as
// wide. A mesh has its scale in the geometry and so no offset. It throws on bad mesh indices, and
// the callers then roll the record back.
void PhysicsWorld::Impl::BuildShape(ColliderRec& c) {
    const ColliderShape& s = c.shape;
    const Vec3 a{std::fabs(c.scale.x), std::fabs(c.scale.y), std::fabs(c.scale.z)};
    c.offset = s.kind == ColliderKind::Mesh ? Vec3{} : Vec3::Scale(c.scale, s.center);
    ShapePtr shape;
    switch (s.kind) {
        case ColliderKind::Box: {
            const Vec3 half = Vec3::Scale(a, Vec3{std::fabs(s.size.x), std::fabs(s.size.y), std::fabs(s.size.z)}) * 0.5f;
            c.btShape = Shared(BOX_SHAPE_PROXYTYPE, half, [&] {
                auto* box = new btBoxShape(ToBt(half));
                // The margin follows the thinnest side so that it fits inside a thin box: a half
                // extent of 0.05 gives 0.01, and from 0.2 upwards the cap of 0.04 holds.
                const float minHalf = math::Min(half.x, math::Min(half.y, half.z));
                box->setMargin(math::Min(0.04f, minHalf * 0.2f));
                return box;
            });
            // A shared shape skips the tagging at the end, since it can belong to several
            // colliders and cannot name one.
            return;
        }
        case ColliderKind::Sphere: {
            // A sphere has one radius, so the largest scale decides: radius 0.5 under scale (1, 3,
            // 2) becomes 1.5.
            const float radius = std::fabs(s.radius) * math::Max(a.x, math::Max(a.y, a.z));
            c.btShape = Shared(SPHERE_SHAPE_PROXYTYPE, Vec3{radius, 0.0f, 0.0f}, [&] { return new btSphereShape(radius); });
            return;
        }
        case ColliderKind::Capsule: {
            // The height counts the caps, but Bullet wants the cylinder between them. Radius 0.5
            // and height 2 along y under scale (1, 3, 2): the larger cross scale 2 makes the
            // radius 1, the height becomes 6 and the cylinder 4. A height below two radii leaves a
            // cylinder of 0, which is a sphere.
            const int axis = static_cast<int>(s.axis);
            float radial = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) radial = math::Max(radial, a[i]);
            const float r = std::fabs(s.radius) * radial;
            const float h = std::fabs(s.height) * a[axis];
            const float cylinder = math::Max(0.0f, h - 2.0f * r);
            if (axis == 0) shape = ShapePtr(new btCapsuleShapeX(r, cylinder));
            else if (axis == 2) shape = ShapePtr(new btCapsuleShapeZ(r, cylinder));
            else shape = ShapePtr(new btCapsuleShape(r, cylinder));
            break;
        }
        case ColliderKind::Mesh: {
            // A collider with no mesh, or with a mesh that has no indices, is not an error: it
            // gets an empty shape that touches nothing.
            const bool usable = s.mesh && !s.mesh->vertices.empty() && s.mesh->indices.size() >= 3;
            if (s.mesh) {
                // Checked before the mesh reaches Bullet, which reads vertices by these indices
                // without a bounds check of its own.
                if (s.mesh->indices.size() % 3 != 0) throw ArgumentError("Mesh indices must come in threes.", "mesh");
                for (uint32_t i : s.mesh->indices)
                    if (i >= s.mesh->vertices.size()) throw ArgumentOutOfRange("mesh", text::UIntToText(i));
            }
            if (!usable) {
                shape = ShapePtr(new btEmptyShape());
            } else if (s.convex) {
                auto* hull = new btConvexHullShape();
                shape = ShapePtr(hull);
                // The false puts off the update of the bounds, which recalcLocalAabb does once
                // after the last point. The scale goes into the points here, mirrored axes
                // included.
                for (const Vec3& v : s.mesh->vertices) hull->addPoint(ToBt(Vec3::Scale(v, c.scale)), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.0f);
            } else {
                shape = ShapePtr(new btScaledBvhTriangleMeshShape(MeshShape(s.mesh), ToBt(c.scale)));
            }
            break;
        }
    }
    // FromWrapper finds the collider through these two; an index of 0 or more says that the
    // pointer is a ColliderRec.
    shape->setUserIndex(static_cast<int>(c.slot));
    shape->setUserPointer(&c);
    c.btShape = std::move(shape);
}

template <class Make>
ShapePtr PhysicsWorld::Impl::Shared(uint32_t kind, const Vec3& size, Make&& make) {
    // Colliders of the same kind and size use one Bullet shape. The key holds the raw bits of the
    // three sizes, so sizes have to be equal bit for bit to share.
    std::array<uint32_t, 4> key{kind, 0, 0, 0};
    std::memcpy(&key[1], &size.x, sizeof(float));
    std::memcpy(&key[2], &size.y, sizeof(float));
    std::memcpy(&key[3], &size.z, sizeof(float));
    SharedShape& e = sharedShapes[key];
    if (!e.shape) {
        e.owner = this;
        e.key = key;
        e.shape.reset(make());
        e.shape->setUserIndex(kSharedShape);
    }
    // Counts the handles given out. Their deleter does not free the shape: at zero it puts the
    // entry on the idle list, and DropIdleShapes erases it at the next Flush. A handle keeps the
    // entry's address, so entries of sharedShapes must not move while handles exist.
    ++e.uses;
    return ShapePtr(e.shape.get(), ShapeDeleter{[](void* entry, btCollisionShape*) {
                                                    auto* e = static_cast<SharedShape*>(entry);
                                                    // An entry already on the idle list must not be
                                                    // linked a second time, which would break the chain.
                                                    if (--e->uses > 0 || e->idle) return;
                                                    e->idle = true;
                                                    e->nextIdle = e->owner->idleShapes;
                                                    e->owner->idleShapes = e;
                                                },
                                                &e});
}

void PhysicsWorld::Impl::DropIdleShapes() {
    while (SharedShape* e = idleShapes) {
        idleShapes = e->nextIdle;
        e->idle = false;
        e->nextIdle = nullptr;
        // The shape may be in use again. If a box is released and another of its size is made
        // before the flush, uses goes from 1 to 0 and back to 1, so the entry is unlinked and
        // kept.
        if (e->uses > 0) continue;
        // Copied, because erase destroys the entry that holds the key.
        const std::array<uint32_t, 4> gone = e->key;
        sharedShapes.erase(gone);
    }
}

btTransform PhysicsWorld::Impl::ShapeAt(const ColliderRec& c, const Pose& objectPose) const {
    // The offset lies in the collider's own frame, so it is applied after the pose and turns with
    // it.
    return ToBt(objectPose) * btTransform(btQuaternion::getIdentity(), ToBt(c.offset));
}

btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRec& c) const {
    // The pose of a static collider is in world space, while that of an attached one is relative
    // to its body's object frame.
    if (c.body == kNoSlot) return ShapeAt(c, c.pose);
    const BodyRec& b = *bodies[c.body];
    return b.ObjectTransform() * ToBt(c.pose) * btTransform(btQuaternion::getIdentity(), ToBt(c.offset));
}

// Fills the filter of a static collider; PrepareBody does the same for a body from its enabled
// colliders.
void PhysicsWorld::Impl::UpdateFilter(ColliderRec& c) {
    c.filter.layers = 1u << c.layer;
    c.filter.meets = matrix[c.layer];
    c.filter.body = false;
    c.filter.dynamic = false;
    c.filter.anyTrigger = c.trigger;
    c.filter.detect = true;
    c.filter.world = this;
}

// Tells why PreSolve must look at this collider's contacts: its events are wanted, it is a
// trigger, or it ignores certain colliders and points may have to be pruned. Zero keeps its
// ordinary contacts off the watched list.
uint8_t PhysicsWorld::Impl::WatchOf(const ColliderRec& c) const {
    uint8_t bits = 0;
    if (c.events) bits |= kWatchEvents;
    if (c.trigger) bits |= kWatchTrigger;
    if (!c.ignored.empty()) bits |= kWatchPrune;
    return bits;
}

uint8_t PhysicsWorld::Impl::WatchOf(const BodyRec& b) const {
    uint8_t bits = 0;
    LayerMask layers = 0;
    for (uint32_t s : b.childSlots) {
        const ColliderRec& c = *colliders[s];
        bits |= WatchOf(c);
        layers |= 1u << c.layer;
    }
    // The expression clears the lowest bit: layers 0 and 3 give 9 & 8 = 8, while layer 3 alone
    // gives 8 & 7 = 0. With several layers the broadphase filter is a union, so points can arise
    // between colliders whose layers do not meet, and these need pruning.
    if ((layers & (layers - 1)) != 0) bits |= kWatchPrune;  // more than one layer
    return bits;
}

void PhysicsWorld::Impl::SetWatch(btCollisionObject& o, FilterInfo& f, uint8_t bits) {
    // OnManifoldStarted runs when a manifold gets its first point, so contacts that exist when a
    // reason is added have to be searched for here. A lost reason needs no search: the manifold
    // stays listed until its points end, and PreSolve skips a pair that nobody listens to.
    const uint8_t gained = bits & ~f.watch;
    f.watch = bits;
    o.setUserIndex3(bits);
    if (gained == 0 || o.getBroadphaseHandle() == nullptr) return;
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if ((m->getBody0() == &o || m->getBody1() == &o) && m->getNumContacts() > 0) Watch(m);
    }
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(ColliderRec& c) {
    if (c.body != kNoSlot) {
        BodyRec& b = *bodies[c.body];
        return b.inWorld ? b.rb.get() : nullptr;
    }
    return c.inWorld ? c.object.get() : nullptr;
}

// Does nothing for a collider outside the world, because InsertStatic and PrepareBody work out the
// watch bits afresh. For an attached collider the bits of the whole body are taken, since its
// manifolds belong to the body's object.
void PhysicsWorld::Impl::RefreshWatch(ColliderRec& c) {
    if (btCollisionObject* o = ObjectOf(c)) {
        if (c.body != kNoSlot) {
            BodyRec& b = *bodies[c.body];
            SetWatch(*o, b.filter, WatchOf(b));
        } else {
            SetWatch(*o, c.filter, WatchOf(c));
        }
    }
}

void PhysicsWorld::Impl::Watch(btPersistentManifold* m) {
    if (m->m_companionIdA != 0) return;
    watched.push_back(m);
    m->m_companionIdA = static_cast<int>(watched.size());
}

void PhysicsWorld::Impl::Unwatch(btPersistentManifold* m) {
    // Removal takes constant time by moving the last entry into the gap: taking A out of [A, B, C]
    // leaves [C, B], and C's stored place becomes 1. The order of the list is not kept.
    const size_t i = static_cast<size_t>(m->m_companionIdA - 1);
    m->m_companionIdA = 0;
    btPersistentManifold* last = watched.back();
    watched.pop_back();
    // Here m was itself the last entry; going on would mark it as watched again.
    if (last == m) return;
    watched[i] = last;
    last->m_companionIdA = static_cast<int>(i + 1);
}

// Static colliders enter the world at the next flush, so that a collider that is reshaped or
// attached to a body first never enters (and leaves) it as a static one.
void PhysicsWorld::Impl::AddStatic(ColliderRec& c) {
    // The pendingAdd flag keeps an id from being listed twice. The other conditions are tested
    // again at insertion, as they may change before the flush.
    if (c.inWorld || c.pendingAdd || !c.enabled || c.body != kNoSlot) return;
    c.pendingAdd = true;
    pendingStatics.push_back(c.Id());
}

void PhysicsWorld::Impl::AddPendingStatics() {
    // Colliders attached to a body (or disabled) since they were listed stay listed; a batch
    // of new bodies leaves a list of nothing but those, which is dropped in one pass.
    const auto enters = [&](ColliderId id) {
        const ColliderRec* c = TryGet(id);
        return c != nullptr && !c->inWorld && c->enabled && c->body == kNoSlot;
    };
    if (std::none_of(pendingStatics.begin(), pendingStatics.end(), enters)) {
        // Taking the flag back lets a later detach or enable list the collider again.
        for (ColliderId id : pendingStatics)
            if (ColliderRec* c = TryGet(id)) c->pendingAdd = false;
        pendingStatics.clear();
        return;
    }
    const bool scattered = pendingStatics.size() > kScatterBatch;
    if (scattered) {
        // The arrival order is saved before the shuffle, since Reorder needs it afterwards.
        idScratch.assign(pendingStatics.begin(), pendingStatics.end());
        Scatter(pendingStatics);
    }
    for (ColliderId id : pendingStatics)
        if (ColliderRec* c = TryGet(id)) {
            c->pendingAdd = false;
            InsertStatic(*c);
        }
    pendingStatics.clear();
    if (!scattered) return;
    objectScratch.clear();
    // Colliders that InsertStatic turned away are not in Bullet's list and so have no place to
    // give to Reorder.
    for (ColliderId id : idScratch)
        if (ColliderRec* c = TryGet(id); c != nullptr && c->inWorld) objectScratch.push_back(c->object.get());
    world->Reorder(objectScratch, placeScratch);
}

void PhysicsWorld::Impl::InsertStatic(ColliderRec& c) {
    if (c.inWorld || !c.enabled || c.body != kNoSlot) return;
    // The Bullet object is made at the first insertion and kept through later removals.
    if (!c.object) c.object = staticObjects.Make();
    btCollisionObject* o = c.object.get();
    o->setCollisionShape(c.btShape.get());
    o->setWorldTransform(ShapeWorld(c));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setUserIndex(static_cast<int>(c.slot));
    // A 0 in the second user index marks a static collider, while bodies hold -1 or a slot plus
    // one. Dispatcher and FromWrapper tell the two apart by it.
    o->setUserIndex2(0);
    UpdateFilter(c);
    CarryMaterial(c);
    c.filter.watch = WatchOf(c);
    o->setUserIndex3(c.filter.watch);
    o->setUserPointer(&c.filter);
    // Filter, watch bits and user pointer have to be in place by now, because adding the object
    // creates its proxy and OverlapFilter reads them for the pairs it finds. The group and mask
    // given here play no part in that choice.
    world->addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    c.inWorld = true;
    o->forceActivationState(ACTIVE_TAG);
    WakeStatic(c);
}

// A static collider is awake for the step after it arrived or moved, so that the bodies it
// now touches or leaves see it, and asleep after. Triggers stay awake.
void PhysicsWorld::Impl::WakeStatic(ColliderRec& c) {
    if (!c.inWorld || c.trigger) return;
    if (c.object->getActivationState() == ISLAND_SLEEPING) c.object->forceActivationState(ACTIVE_TAG);
    // The woken flag keeps the collider on the list once, however often it moves before the step.
    if (c.woken) return;
    c.woken = true;
    wokenStatics.push_back(c.Id());
}

void PhysicsWorld::Impl::SleepStatics() {
    for (ColliderId id : wokenStatics) {
        // Since it was listed, the collider may have been destroyed, removed, attached to a body
        // or made a trigger, so its state is looked up again.
        ColliderRec* c = TryGet(id);
        if (c == nullptr) continue;
        c->woken = false;
        if (c->inWorld && !c->trigger && c->body == kNoSlot) c->object->forceActivationState(ISLAND_SLEEPING);
    }
    wokenStatics.clear();
}

void PhysicsWorld::Impl::RemoveStatic(ColliderRec& c) {
    if (!c.inWorld) return;
    world->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void PhysicsWorld::Impl::RefreshStatic(ColliderRec& c) {
    // The collider leaves at once but comes back at the next Flush, where its filter, flags and
    // pairs are made anew.
    RemoveStatic(c);
    AddStatic(c);
}

void PhysicsWorld::Impl::DropPairsOf(uint32_t slot) {
    // Forgets the last step's pairs of a collider. CollectEvents sends an Exit for pairs it finds
    // in previousPairs alone, so pairs dropped here end without one.
    auto gone = [slot](const PairEntry& e) { return e.a.index == slot || e.b.index == slot; };
    previousPairs.erase(std::remove_if(previousPairs.begin(), previousPairs.end(), gone), previousPairs.end());
}

void PhysicsWorld::Impl::MarkDirty(uint32_t bodySlot) {
    if (bodySlot == kNoSlot) return;
    BodyRec& b = *bodies[bodySlot];
    // The dirty flag says that the body needs a rebuild, queued that its slot is in the list. They
    // are separate because a slot stays listed after its body was destroyed; Flush looks at both
    // alive and dirty.
    b.dirty = true;
    if (!b.queued) {
        b.queued = true;
        dirtyBodies.push_back(bodySlot);
    }
}

// Cuts the body loose from its colliders' shapes right away, so that a shape can be released
// before the next Flush. A plain body points straight at its collider's shape, so it goes back to
// the emptied compound and loses the slot in its second user index.
void PhysicsWorld::Impl::ClearShape(BodyRec& b) {
    RemoveBody(b);
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.childSlots.clear();
    b.plain = false;
    b.rb->setUserIndex2(-1);
    b.rb->setCollisionShape(b.compound.get());
    MarkDirty(b.slot);
}

ColliderId PhysicsWorld::CreateCollider(const ColliderShape& shape, const Pose& pose, const Vec3& scale, int layer) {
    CheckLayer(layer);
    Impl& m = *impl_;
    ColliderRec& c = NewRecord(m.colliders, m.freeColliders);
    c.shape = shape;
    c.pose = pose;
    c.scale = scale;
    c.layer = layer;
    // Lets SetContactEventsOf see that no step has run since, and that there are no contacts to
    // look for.
    c.createdAtStep = m.steps;
    try {
        m.BuildShape(c);
    } catch (...) {
        // The slot goes back to the free list, so a failed call leaves no half-made collider
        // behind.
        c.alive = false;
        m.freeColliders.push_back(c.slot);
        throw;
    }
    m.AddStatic(c);
    return c.Id();
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& m = *impl_;
    ColliderRec* c = m.TryGet(id);
    if (c == nullptr) return;
    // Detaching takes the shape out of the body first. It also lists the collider as a pending
    // static, which the flush passes over because the id is dead by then.
    if (c->body != kNoSlot) DetachCollider(id);
    m.RemoveStatic(*c);
    // Ignore lists name bare slots. Without this the next collider to receive the slot would be
    // ignored by the old partners.
    for (uint32_t other : c->ignored) {
        auto& list = m.colliders[other]->ignored;
        list.erase(std::remove(list.begin(), list.end(), c->slot), list.end());
    }
    m.DropPairsOf(c->slot);
    // The object points at the shape, so it goes first.
    c->object.reset();
    c->btShape.reset();
    c->shape.mesh.reset();
    c->alive = false;
    m.freeColliders.push_back(c->slot);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->TryGet(id) != nullptr; }

const ColliderShape& PhysicsWorld::Shape(ColliderId id) const { return impl_->Get(id).shape; }

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    const ColliderShape old = c.shape;
    // The old shape is held to the end of the call: a failed build puts it back, and the Bullet
    // object points at it until it has left the world.
    ShapePtr oldShape = std::move(c.btShape);
    c.shape = shape;
    try {
        m.BuildShape(c);
    } catch (...) {
        c.shape = old;
        c.btShape = std::move(oldShape);
        throw;
    }
    if (c.body != kNoSlot) {
        // The compound still points at the old shape until the rebuild; keep it alive.
        m.ClearShape(*m.bodies[c.body]);
    } else if (c.inWorld) {
        // A collider outside the world needs nothing here, because InsertStatic reads the current
        // shape.
        m.RemoveStatic(c);
        m.AddStatic(c);
    }
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const {
    const Impl& m = *impl_;
    const ColliderRec& c = m.Get(id);
    if (c.body == kNoSlot) return c.pose;
    return FromBt(m.bodies[c.body]->ObjectTransform()) * c.pose;
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& worldPose) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    if (c.body != kNoSlot) {
        // World pose = body pose * local pose, so the local one is the body's inverse times the
        // world pose. It reaches the compound at the next Flush.
        SetColliderLocalPose(id, FromBt(m.bodies[c.body]->ObjectTransform()).Inverse() * worldPose);
        return;
    }
    c.pose = worldPose;
    if (c.inWorld) {
        // A static object moves at once, without a trip through the pending list. Its bounds are
        // refreshed here because the per-step refresh leaves out inactive objects.
        c.object->setWorldTransform(m.ShapeWorld(c));
        c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
        m.world->updateSingleAabb(c.object.get());
        m.WakeStatic(c);
    }
}

void PhysicsWorld::SetColliderLocalPose(ColliderId id, const Pose& localPose) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    if (c.body == kNoSlot) {
        SetColliderPose(id, localPose);
        return;
    }
    const Pose& p = c.pose;
    // An exact comparison, so that setting the same pose again does not cost a rebuild of the
    // body.
    if (p.position == localPose.position && p.rotation == localPose.rotation) return;
    c.pose = localPose;
    m.MarkDirty(c.body);
}

Vec3 PhysicsWorld::ColliderScale(ColliderId id) const { return impl_->Get(id).scale; }

void PhysicsWorld::SetColliderScale(ColliderId id, const Vec3& scale) {
    ColliderRec& c = impl_->Get(id);
    if (c.scale == scale) return;
    c.scale = scale;
    SetShape(id, ColliderShape(c.shape));
}

int PhysicsWorld::ColliderLayer(ColliderId id) const { return impl_->Get(id).layer; }

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    CheckLayer(layer);
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    if (c.layer == layer) return;
    c.layer = layer;
    if (c.body != kNoSlot) {
        // The layer matters to the filter but not to shape or mass, so entering the body again is
        // enough: PrepareBody reads the new layer. A body that is outside the world does this at
        // its rebuild.
        m.ReAddBody(*m.bodies[c.body]);
    } else {
        m.RefreshStatic(c);
    }
}

bool PhysicsWorld::IsTrigger(ColliderId id) const { return impl_->Get(id).trigger; }

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    if (c.trigger == trigger) return;
    c.trigger = trigger;
    // A trigger carries no mass and changes the body's flags, so this needs a full rebuild, unlike
    // a change of layer.
    if (c.body != kNoSlot) m.MarkDirty(c.body);
    else m.RefreshStatic(c);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const { return impl_->Get(id).enabled; }

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    if (c.enabled == enabled) return;
    c.enabled = enabled;
    // Disabling reports no Exit, because the pairs are gone before the next comparison.
    if (!enabled) m.DropPairsOf(c.slot);
    if (c.body != kNoSlot) {
        m.MarkDirty(c.body);
    } else if (enabled) {
        m.AddStatic(c);
    } else {
        m.RemoveStatic(c);
    }
}

PhysicsMaterial PhysicsWorld::Material(ColliderId id) const { return impl_->Get(id).material; }
void PhysicsWorld::SetMaterial(ColliderId id, const PhysicsMaterial& material) {
    ColliderRec& c = impl_->Get(id);
    c.material = material;
    impl_->CarryMaterial(c);
}

// The object of a static collider or of a plain body carries its collider's material.
void PhysicsWorld::Impl::CarryMaterial(const ColliderRec& c) {
    btCollisionObject* o = nullptr;
    if (c.body == kNoSlot) o = c.object.get();
    else if (bodies[c.body]->plain) o = bodies[c.body]->rb.get();
    // Nothing is stored for a body that uses its compound: SideOf reads the child's own record
    // when a point is added.
    if (o == nullptr) return;
    o->setFriction(c.material.friction);
    o->setRestitution(c.material.bounciness);
}

bool PhysicsWorld::ContactEventsOf(ColliderId id) const { return impl_->Get(id).events; }

void PhysicsWorld::SetContactEventsOf(ColliderId id, bool report) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(id);
    if (c.events == report) return;
    c.events = report;
    // Has to come before SeedPairsOf, which walks the watched list: contacts that already exist
    // get onto that list here.
    m.RefreshWatch(c);
    if (c.createdAtStep == m.steps) return;  // no step saw it yet: it has no pairs
    if (report) {
        m.SeedPairsOf(c);
        return;
    }
    // Its pairs that nothing else reports end silently.
    auto silent = [&](const PairEntry& e) {
        if (e.trigger || (e.a.index != c.slot && e.b.index != c.slot)) return false;
        const ColliderRec* other = m.TryGet(e.a.index == c.slot ? e.b : e.a);
        return other == nullptr || !other->events;
    };
    m.previousPairs.erase(std::remove_if(m.previousPairs.begin(), m.previousPairs.end(), silent),
                          m.previousPairs.end());
}

BodyId PhysicsWorld::AttachedBody(ColliderId id) const {
    const ColliderRec& c = impl_->Get(id);
    return c.body == kNoSlot ? BodyId{} : impl_->bodies[c.body]->Id();
}

void PhysicsWorld::SetColliderUser(ColliderId id, uintptr_t user) { impl_->Get(id).user = user; }
uintptr_t PhysicsWorld::ColliderUser(ColliderId id) const { return impl_->Get(id).user; }

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    Impl& m = *impl_;
    ColliderRec& ca = m.Get(a);
    ColliderRec& cb = m.Get(b);
    if (ca.slot == cb.slot) return;
    auto& la = ca.ignored;
    auto& lb = cb.ignored;
    const bool was = std::find(la.begin(), la.end(), cb.slot) != la.end();
    if (ignore && !was) {
        // Both lists get the entry. PairBlocked and IsCollisionIgnored can then look at one side,
        // and DestroyCollider finds the partners it has to tidy.
        la.push_back(cb.slot);
        lb.push_back(ca.slot);
    } else if (!ignore && was) {
        la.erase(std::remove(la.begin(), la.end(), cb.slot), la.end());
        lb.erase(std::remove(lb.begin(), lb.end(), ca.slot), lb.end());
    }
    // The first ignored partner adds kWatchPrune, so manifolds that already exist become watched
    // and PreSolve can remove their blocked points.
    m.RefreshWatch(ca);
    m.RefreshWatch(cb);
}

bool PhysicsWorld::IsCollisionIgnored(ColliderId a, ColliderId b) const {
    const ColliderRec& ca = impl_->Get(a);
    const ColliderRec& cb = impl_->Get(b);
    return std::find(ca.ignored.begin(), ca.ignored.end(), cb.slot) != ca.ignored.end();
}

// ---------------------------------------------------------------- bodies

BodyId PhysicsWorld::CreateBody(const Pose& pose, float mass) {
    Impl& m = *impl_;
    if (!Finite(pose.position) || !Finite(pose.rotation)) throw ArgumentError("The body's pose is not valid.", "pose");
    BodyRec& b = NewRecord(m.bodies, m.freeBodies);
    // A mass that is not a finite number above 1e-7, such as 0 or NaN, becomes 1. SetMass differs:
    // it refuses NaN and raises 0 to 1e-7.
    b.mass = std::isfinite(mass) && mass > 1e-7f ? mass : 1.0f;
    if (m.spareCompounds.empty()) {
        b.compound = std::make_unique<btCompoundShape>();
    } else {
        b.compound = std::move(m.spareCompounds.back());
        m.spareCompounds.pop_back();
        while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    // There is no motion state; transforms are read from and written to the Bullet body directly.
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), b.inertia);
    b.rb = m.bodyObjects.Make(info);
    b.rb->setWorldTransform(ToBt(pose));
    b.rb->setInterpolationWorldTransform(ToBt(pose));
    b.rb->setUserIndex(static_cast<int>(b.slot));
    b.rb->setUserIndex2(-1);
    b.rb->setUserPointer(&b.filter);
    // It enters the world at the next flush, with the colliders attached by then.
    m.MarkDirty(b.slot);
    return b.Id();
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& m = *impl_;
    BodyRec* b = m.TryGet(id);
    if (b == nullptr) return;
    const std::vector<uint32_t> jointSlots = b->joints;
    for (uint32_t js : jointSlots) DestroyJoint(m.joints[js]->Id());
    // A copy, because DetachCollider erases from b->colliders while the loop runs. The colliders
    // live on as static ones at the world pose they had.
    const std::vector<ColliderId> attached = b->colliders;
    for (ColliderId c : attached) DetachCollider(c);
    m.RemoveBody(*b);
    // The continuous list is sorted by slot, and Step reads the Bullet body of its entries without
    // checking that they are alive, so a dead slot has to leave it here.
    auto it = std::lower_bound(m.continuous.begin(), m.continuous.end(), b->slot);
    if (it != m.continuous.end() && *it == b->slot) m.continuous.erase(it);
    b->rb.reset();
    // Empty by now (its colliders left above); the next body takes it.
    m.spareCompounds.push_back(std::move(b->compound));
    b->alive = false;
    m.freeBodies.push_back(b->slot);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->TryGet(id) != nullptr; }

void PhysicsWorld::AttachCollider(ColliderId collider, BodyId body, const Pose& localPose) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(collider);
    BodyRec& b = m.Get(body);
    if (c.body == b.slot) {
        SetColliderLocalPose(collider, localPose);
        return;
    }
    if (c.body != kNoSlot) DetachCollider(collider);
    // The collider stops being a static one at once and comes back as part of the body at the next
    // Flush. If it is still in the pending list, it is turned away there because c.body is set.
    m.RemoveStatic(c);
    c.body = b.slot;
    c.pose = localPose;
    b.colliders.push_back(collider);
    m.MarkDirty(b.slot);
}

void PhysicsWorld::DetachCollider(ColliderId collider) {
    Impl& m = *impl_;
    ColliderRec& c = m.Get(collider);
    if (c.body == kNoSlot) return;
    BodyRec& b = *m.bodies[c.body];
    // Taken while the collider still belongs to the body: its local pose has to become a world
    // pose for its life as a static one.
    const Pose world = FromBt(b.ObjectTransform()) * c.pose;
    b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), collider), b.colliders.end());
    // The body must not keep the collider's shape; empty it now and rebuild later.
    m.ClearShape(b);
    // AddStatic turns attached colliders away, so the link is cut before that call.
    c.body = kNoSlot;
    c.pose = world;
    m.DropPairsOf(c.slot);
    m.AddStatic(c);
}

const std::vector<ColliderId>& PhysicsWorld::BodyColliders(BodyId id) const { return impl_->Get(id).colliders; }
void PhysicsWorld::SetBodyUser(BodyId id, uintptr_t user) { impl_->Get(id).user = user; }
uintptr_t PhysicsWorld::BodyUser(BodyId id) const { return impl_->Get(id).user; }

void PhysicsWorld::Impl::AddBody(BodyRec& b) {
    if (b.inWorld) return;
    PrepareBody(b);
    InsertBody(b);
}

void PhysicsWorld::Impl::PrepareBody(BodyRec& b) {
    // Filter from the enabled colliders.
    b.filter.layers = 0;
    b.filter.anyTrigger = false;
    for (uint32_t s : b.childSlots) {
        const ColliderRec& c = *colliders[s];
        b.filter.layers |= 1u << c.layer;
        b.filter.anyTrigger = b.filter.anyTrigger || c.trigger;
    }
    b.filter.meets = Meets(b.filter.layers);
    b.filter.body = true;
    b.filter.dynamic = !b.kinematic;
    b.filter.detect = b.detect;
    b.filter.world = this;
    b.filter.watch = WatchOf(b);
    b.rb->setUserIndex3(b.filter.watch);
    // Mass and flags first: Bullet decides at insertion whether it integrates the body.
    ApplyBodyFlags(b);
}

void PhysicsWorld::Impl::InsertBody(BodyRec& b) {
    world->addRigidBody(b.rb.get());
    if (b.kinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
    // Comes after the insertion, because Bullet's addRigidBody gives the world's gravity to a body
    // that is not flagged to refuse it.
    ApplyGravity(b);
    b.inWorld = true;
}

// Refreshes the body's broadphase entry (its pairs and filter); one waiting for its
// rebuild joins then.
void PhysicsWorld::Impl::ReAddBody(BodyRec& b) {
    if (!b.inWorld) return;
    RemoveBody(b);
    AddBody(b);
}

void PhysicsWorld::Impl::RemoveBody(BodyRec& b) {
    if (!b.inWorld) return;
    world->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::ApplyBodyFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    // The flag for no contact response covers the whole object, so it fits a body whose enabled
    // colliders are all triggers; a body without colliders does not count. For a mixed body
    // PreSolve clears the trigger manifolds instead.
    bool allTriggers = !b.childSlots.empty();
    for (uint32_t s : b.childSlots) allTriggers = allTriggers && colliders[s]->trigger;
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Written before setMassProps, which adds Bullet's static flag for a mass of 0; writing the
    // flags afterwards would wipe it out.
    rb.setCollisionFlags(flags);
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setMassProps(b.mass, b.inertia);
        // A body that was kinematic until now has to be able to fall asleep again.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes the inertia in the body's own axes, and the world-space tensor has to
    // follow.
    rb.updateInertiaTensor();
    ApplyFactors(b);
    ApplyDamping(b);
    ApplyDetection(b);
}

// Needs the mass to be set already, since Bullet stores gravity as a force scaled by it. The flag
// keeps later changes of the world's gravity away from a body that does not use it.
void PhysicsWorld::Impl::ApplyGravity(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.useGravity && !b.kinematic) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world->getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::ApplyFactors(BodyRec& b) {
    const uint32_t f = b.constraints;
    // Bullet multiplies applied forces and impulses by these factors, so 0 freezes an axis and 1
    // leaves it free.
    b.rb->setLinearFactor(btVector3(f & kFreezePositionX ? 0.0f : 1.0f, f & kFreezePositionY ? 0.0f : 1.0f,
                                    f & kFreezePositionZ ? 0.0f : 1.0f));
    b.rb->setAngularFactor(btVector3(f & kFreezeRotationX ? 0.0f : 1.0f, f & kFreezeRotationY ? 0.0f : 1.0f,
                                     f & kFreezeRotationZ ? 0.0f : 1.0f));
}

void PhysicsWorld::Impl::ApplyDamping(BodyRec& b) {
    // Damping depends on the step length (see DragToDamping), so Step calls this again for the
    // live bodies when dt changes.
    b.rb->setDamping(DragToDamping(b.drag, lastDt), DragToDamping(b.angularDrag, lastDt));
}

void PhysicsWorld::Impl::ApplyDetection(BodyRec& b) {
    if (b.detection == CollisionDetection::Discrete || b.childSlots.empty()) {
        // Zero switches the sweep off: ClampContinuous returns at a threshold of 0.
        b.rb->setCcdMotionThreshold(0.0f);
        b.rb->setCcdSweptSphereRadius(0.0f);
        return;
    }
    // The swept sphere stays inside the solid colliders: a trigger child (a pickup volume
    // around a small body) would stop the body short of what it never touches.
    btVector3 mn, mx;
    bool solid = false;
    if (!b.plain) {
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
            if (colliders[b.childSlots[static_cast<size_t>(i)]]->trigger) continue;
            btVector3 childMin, childMax;
            b.compound->getChildShape(i)->getAabb(b.compound->getChildTransform(i), childMin, childMax);
            if (solid) {
                mn.setMin(childMin);
                mx.setMax(childMax);
            } else {
                mn = childMin;
                mx = childMax;
                solid = true;
            }
        }
    }
    // A plain body, or one whose enabled colliders are all triggers, takes the bounds of its own
    // shape.
    if (!solid) b.rb->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * 0.5f;
    // The shortest half extent gives a sphere that fits whichever way the body lies: half extents
    // (0.5, 0.1, 2) give h = 0.1, a threshold of 0.05 and a swept radius of 0.08. The floor of
    // 0.01 keeps a flat body from a zero radius.
    const float h = math::Max(0.01f, math::Min(half.x(), math::Min(half.y(), half.z())));
    b.rb->setCcdMotionThreshold(h * 0.5f);
    b.rb->setCcdSweptSphereRadius(h * 0.8f);
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
    const RebuiltBody kept = ReshapeBody(b);
    FinishBody(b, kept);
}

// First half of a rebuild: takes the body out of the world, fills the compound from the enabled
// colliders and works out inertia and centre of mass. The Bullet body's transform is the object's
// pose times principal, so the object pose is read first and the transform made from it again at
// the end. The caller has to insert the body and pass the returned state to RestoreBody.
PhysicsWorld::Impl::RebuiltBody PhysicsWorld::Impl::ReshapeBody(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const btTransform objectT = b.ObjectTransform();
    const RebuiltBody kept{rb.getLinearVelocity(), rb.getAngularVelocity(), rb.getActivationState() == ISLAND_SLEEPING};
    // Constraints go before their body leaves the world; BuildJointsOf makes them again once it is
    // back.
    for (uint32_t js : b.joints) DropConstraint(*joints[js]);
    RemoveBody(b);

    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    b.childSlots.clear();
    std::vector<btScalar>& masses = massScratch;
    masses.clear();
    float totalVolume = 0.0f;
    for (ColliderId id : b.colliders) {
        const ColliderRec& c = *colliders[id.index];
        if (!c.enabled) continue;
        compound.addChildShape(ToBt(c.pose) * btTransform(btQuaternion::getIdentity(), ToBt(c.offset)), c.btShape.get());
        // Grows in step with the child shapes and masses, so that index i means the same collider
        // in all three.
        b.childSlots.push_back(c.slot);
        const float v = c.trigger ? 0.0f : ShapeVolume(c);
        masses.push_back(v);
        totalVolume += v;
    }
    btTransform principal = btTransform::getIdentity();
    // Stands when no collider has volume. The centre of mass is then the object's origin, and a
    // mass of 3 gives 0.5 about each axis.
    btVector3 inertia(b.mass / 6.0f, b.mass / 6.0f, b.mass / 6.0f);
    if (totalVolume > 0.0f && std::isfinite(totalVolume)) {
        // Shares the mass out by volume: volumes 3 and 1 in a body of mass 10 weigh 7.5 and 2.5.
        for (btScalar& mass : masses) mass = b.mass * mass / totalVolume;
        compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // Moving the children by the inverse makes the centre of mass the compound's origin and
        // the principal axes its axes. The world transform below is multiplied by principal, so
        // the shapes stay where they were. Bounds are recomputed once after the loop.
        const btTransform inv = principal.inverse();
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            compound.updateChildTransform(i, inv * compound.getChildTransform(i), false);
        compound.recalculateLocalAabb();
    }
    // Bullet treats an inertia of 0 as one that cannot be turned, so zero and negative results get
    // a tiny positive value, and so do infinite ones. The negated comparison also catches NaN.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 0.0f) || !std::isfinite(inertia[i])) inertia[i] = 1e-7f;
    b.principal = principal;
    b.principalInverse = principal.inverse();
    b.inertia = inertia;
    // A single convex collider that sits on the centre of mass needs no compound around it. One
    // with an offset centre can qualify as well, because the child was just moved to the centre of
    // mass; a rotation left over rules it out.
    b.plain = b.childSlots.size() == 1 && colliders[b.childSlots[0]]->btShape->isConvex() &&
              NearIdentity(compound.getChildTransform(0));
    rb.setCollisionShape(b.plain ? colliders[b.childSlots[0]]->btShape.get() : static_cast<btCollisionShape*>(&compound));
    // The plus one keeps slot 0 apart from the 0 that marks static colliders.
    b.rb->setUserIndex2(b.plain ? static_cast<int>(b.childSlots[0]) + 1 : -1);
    if (b.plain) CarryMaterial(*colliders[b.childSlots[0]]);
    rb.setWorldTransform(objectT * principal);
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // Comes last, because flags, mass and sweep radius are taken from the inertia, shape and child
    // list set above.
    PrepareBody(b);
    return kept;
}

void PhysicsWorld::Impl::FinishBody(BodyRec& b, const RebuiltBody& kept) {
    InsertBody(b);
    RestoreBody(b, kept);
    // Cleared once the body is in the world and before its joints: a partner that finishes later
    // reads this flag to see whether the joint can be built.
    b.dirty = false;
    BuildJointsOf(b);
}

void PhysicsWorld::Impl::RestoreBody(BodyRec& b, const RebuiltBody& kept) {
    // ApplyBodyFlags set the velocities of a kinematic body to zero, and that has to stand.
    if (b.kinematic) return;
    btRigidBody& rb = *b.rb;
    rb.setLinearVelocity(kept.velocity);
    rb.setAngularVelocity(kept.angularVelocity);
    if (kept.asleep) rb.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::BuildJointsOf(BodyRec& b) {
    for (uint32_t js : b.joints) {
        JointRec& j = *joints[js];
        if (!j.broken) {
            // With both bodies awaiting a rebuild, the first to finish skips the joint and the
            // second builds it. A partner id that leads to no live body does not hold the joint
            // back.
            BodyRec* other = j.body.index == b.slot ? TryGet(j.connected) : TryGet(j.body);
            if (other == nullptr || !other->dirty) BuildJoint(j);
        }
    }
}

Pose PhysicsWorld::BodyPose(BodyId id) const { return FromBt(impl_->Get(id).ObjectTransform()); }

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    BodyRec& b = impl_->Get(id);
    if (RefuseVec("position assignment", pose.position)) return;
    if (!Finite(pose.rotation)) {
        Log::Error("Rigidbody rotation assignment refused: the rotation is not valid.");
        return;
    }
    const btTransform t = ToBt(pose) * b.principal;
    // Both transforms are set, so Bullet sees a jump without speed. For a kinematic body MoveBody
    // leaves the second one alone, to get the opposite.
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    if (b.inWorld) {
        impl_->world->updateSingleAabb(b.rb.get());
        if (!b.kinematic) b.rb->activate(true);
    }
}

void PhysicsWorld::MoveBody(BodyId id, const Pose& pose) {
    BodyRec& b = impl_->Get(id);
    if (!b.kinematic) {
        SetBodyPose(id, pose);
        return;
    }
    if (RefuseVec("move", pose.position)) return;
    if (!Finite(pose.rotation)) {
        Log::Error("Rigidbody move refused: the rotation is not valid.");
        return;
    }
    // Bullet turns the difference to the last step's pose into the kinematic velocity.
    b.rb->setWorldTransform(ToBt(pose) * b.principal);
    if (b.inWorld) impl_->world->updateSingleAabb(b.rb.get());
}

float PhysicsWorld::Mass(BodyId id) const { return impl_->Get(id).mass; }

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRec& b = impl_->Get(id);
    if (RefuseFloat("mass assignment", mass)) return;
    // Bullet reads a mass of 0 as a static body, so the floor keeps a dynamic body dynamic.
    mass = math::Max(mass, 1e-7f);
    if (mass == b.mass) return;
    b.mass = mass;
    // The inertia grows with the mass, so the body goes through a rebuild at the next Flush.
    impl_->MarkDirty(b.slot);
}

float PhysicsWorld::Drag(BodyId id) const { return impl_->Get(id).drag; }
void PhysicsWorld::SetDrag(BodyId id, float drag) {
    BodyRec& b = impl_->Get(id);
    if (RefuseFloat("drag assignment", drag)) return;
    b.drag = math::Max(drag, 0.0f);
    impl_->ApplyDamping(b);
}
float PhysicsWorld::AngularDrag(BodyId id) const { return impl_->Get(id).angularDrag; }
void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    BodyRec& b = impl_->Get(id);
    if (RefuseFloat("angular drag assignment", drag)) return;
    b.angularDrag = math::Max(drag, 0.0f);
    impl_->ApplyDamping(b);
}
float PhysicsWorld::MaxAngularVelocity(BodyId id) const { return impl_->Get(id).maxAngularVelocity; }
void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float limit) {
    BodyRec& b = impl_->Get(id);
    // Infinity is accepted and means no limit, which is why NaN alone is tested here. RefuseFloat
    // would turn both away and is called just for its message.
    if (std::isnan(limit)) {
        RefuseFloat("maximum angular velocity assignment", limit);
        return;
    }
    b.maxAngularVelocity = math::Max(limit, 0.0f);
}
bool PhysicsWorld::UseGravity(BodyId id) const { return impl_->Get(id).useGravity; }
void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    BodyRec& b = impl_->Get(id);
    if (b.useGravity == use) return;
    b.useGravity = use;
    impl_->ApplyGravity(b);
    // A sleeping body would otherwise hang in place until something woke it.
    if (use) b.rb->activate(true);
}
bool PhysicsWorld::IsKinematic(BodyId id) const { return impl_->Get(id).kinematic; }
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    Impl& m = *impl_;
    BodyRec& b = m.Get(id);
    if (b.kinematic == kinematic) return;
    b.kinematic = kinematic;
    // Re-adding refreshes the broadphase pairs (kinematic bodies meet fewer things).
    m.ReAddBody(b);
    // Closes the gap between the two transforms, from which Bullet would derive a velocity for a
    // body that has just become kinematic.
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    if (!kinematic) b.rb->activate(true);
}
bool PhysicsWorld::DetectCollisions(BodyId id) const { return impl_->Get(id).detect; }
void PhysicsWorld::SetDetectCollisions(BodyId id, bool detect) {
    Impl& m = *impl_;
    BodyRec& b = m.Get(id);
    if (b.detect == detect) return;
    b.detect = detect;
    m.ReAddBody(b);
}
CollisionDetection PhysicsWorld::CollisionDetectionMode(BodyId id) const { return impl_->Get(id).detection; }
void PhysicsWorld::SetCollisionDetectionMode(BodyId id, CollisionDetection mode) {
    Impl& m = *impl_;
    BodyRec& b = m.Get(id);
    b.detection = mode;
    m.ApplyDetection(b);
    // The list is kept sorted and without duplicates, so the place found here serves the lookup,
    // the insertion and the removal alike.
    auto it = std::lower_bound(m.continuous.begin(), m.continuous.end(), b.slot);
    const bool listed = it != m.continuous.end() && *it == b.slot;
    if (mode != CollisionDetection::Discrete && !listed) m.continuous.insert(it, b.slot);
    if (mode == CollisionDetection::Discrete && listed) m.continuous.erase(it);
}
uint32_t PhysicsWorld::Constraints(BodyId id) const { return impl_->Get(id).constraints; }
void PhysicsWorld::SetConstraints(BodyId id, uint32_t freezeFlags) {
    BodyRec& b = impl_->Get(id);
    b.constraints = freezeFlags & kFreezeAll;
    impl_->ApplyFactors(b);
}
BodyInterpolation PhysicsWorld::Interpolation(BodyId id) const { return impl_->Get(id).interpolation; }
void PhysicsWorld::SetInterpolation(BodyId id, BodyInterpolation interpolation) {
    impl_->Get(id).interpolation = interpolation;
}

Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
    // Inertia and centre of mass are worked out in a rebuild, so pending changes are flushed
    // before they are read, here and in the three methods below. The result is in the object's
    // frame; WorldCenterOfMass can take the Bullet body's origin, which lies at the centre of
    // mass.
    const_cast<PhysicsWorld*>(this)->Flush();
    return FromBt(impl_->Get(id).principal.getOrigin());
}
Vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    return FromBt(impl_->Get(id).rb->getWorldTransform().getOrigin());
}
Vec3 PhysicsWorld::InertiaTensor(BodyId id) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    return FromBt(impl_->Get(id).inertia);
}
Quat PhysicsWorld::InertiaTensorRotation(BodyId id) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    return FromBt(impl_->Get(id).principal.getRotation());
}

Vec3 PhysicsWorld::Velocity(BodyId id) const { return FromBt(impl_->Get(id).rb->getLinearVelocity()); }
void PhysicsWorld::SetVelocity(BodyId id, const Vec3& velocity) {
    BodyRec& b = impl_->Get(id);
    if (RefuseVec("velocity assignment", velocity)) return;
    if (b.kinematic) return;
    // The factor zeroes the frozen axes, which Bullet does not do for a velocity that is set
    // directly.
    b.rb->setLinearVelocity(ToBt(velocity) * b.rb->getLinearFactor());
    b.rb->activate(true);
}
Vec3 PhysicsWorld::AngularVelocity(BodyId id) const { return FromBt(impl_->Get(id).rb->getAngularVelocity()); }
void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& angularVelocity) {
    BodyRec& b = impl_->Get(id);
    if (RefuseVec("angular velocity assignment", angularVelocity)) return;
    if (b.kinematic) return;
    btVector3 w = ToBt(angularVelocity) * b.rb->getAngularFactor();
    const float len = w.length();
    // Scaling keeps the axis of the spin: with a limit of 7, a vector of length 14 is multiplied
    // by 0.5. Frozen axes were removed before the length was measured.
    if (len > b.maxAngularVelocity && len > 0.0f) w *= b.maxAngularVelocity / len;
    b.rb->setAngularVelocity(w);
    b.rb->activate(true);
}
Vec3 PhysicsWorld::PointVelocity(BodyId id, const Vec3& worldPoint) const {
    const BodyRec& b = impl_->Get(id);
    // Bullet's linear velocity is that of the centre of mass, so the point is taken relative to
    // it; the spin then adds angular velocity cross r.
    const btVector3 r = ToBt(worldPoint) - b.rb->getWorldTransform().getOrigin();
    return FromBt(b.rb->getVelocityInLocalPoint(r));
}

namespace {

// Calls f(body) for each dynamic body in the world that is not asleep, in the world's order.
template <class F>
void ForEachAwake(const PhysicsWorld::Impl& m, F&& f) {
    // This list holds bodies that have entered the world and are not flagged static, so a body
    // still waiting for its first flush is missing from it.
    btAlignedObjectArray<btRigidBody*>& inWorld = m.world->Bodies();
    for (int i = 0; i < inWorld.size(); ++i) {
        const btRigidBody& rb = *inWorld[i];
        if (rb.getActivationState() == ISLAND_SLEEPING) continue;
        const BodyRec& b = *m.bodies[static_cast<size_t>(rb.getUserIndex())];
        if (!b.kinematic) f(b);
    }
}

}  // namespace

void PhysicsWorld::AwakeBodies(std::vector<BodyId>& out) const {
    ForEachAwake(*impl_, [&](const BodyRec& b) { out.push_back(b.Id()); });
}

void PhysicsWorld::AwakePoses(std::vector<AwakeBody>& out, std::vector<uintptr_t>& colliderUsers) const {
    const Impl& m = *impl_;
    ForEachAwake(m, [&](const BodyRec& b) {
        // Both outputs are appended to, not cleared. firstCollider and colliderCount mark the
        // body's run in colliderUsers: starting from empty, bodies with 2 and then 1 colliders get
        // runs starting at 0 and 2. Disabled colliders are counted too.
        AwakeBody& a = out.emplace_back();
        a.user = b.user;
        a.pose = FromBt(b.ObjectTransform());
        a.firstCollider = static_cast<uint32_t>(colliderUsers.size());
        a.colliderCount = static_cast<uint32_t>(b.colliders.size());
        for (ColliderId id : b.colliders) colliderUsers.push_back(m.colliders[id.index]->user);
    });
}

bool PhysicsWorld::IsSleeping(BodyId id) const { return impl_->Get(id).rb->getActivationState() == ISLAND_SLEEPING; }
void PhysicsWorld::Sleep(BodyId id) {
    BodyRec& b = impl_->Get(id);
    if (b.kinematic) return;
    // Without this the body would take up its old motion again on waking.
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->forceActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::WakeUp(BodyId id) {
    BodyRec& b = impl_->Get(id);
    if (b.kinematic) return;
    b.rb->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
    BodyRec& b = impl_->Get(id);
    if (RefuseVec("force", force)) return;
    if (b.kinematic) return;
    btRigidBody& rb = *b.rb;
    const btVector3 f = ToBt(force);
    // Forces gather in the Bullet body until the step, while impulses and velocity changes act at
    // once. The mass turns an acceleration into a force: 3 on a body of mass 2 is a force of 6.
    // Bullet's apply methods use the linear factor themselves; the direct velocity change has to
    // do it by hand.
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * b.mass); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddRelativeForce(BodyId id, const Vec3& localForce, ForceMode mode) {
    // Local means the object's frame, not the principal axes that the Bullet body is aligned to,
    // so the rotation comes from BodyPose.
    AddForce(id, BodyPose(id).rotation * localForce, mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    BodyRec& b = impl_->Get(id);
    if (RefuseVec("force", force) || RefuseVec("force position", worldPoint)) return;
    if (b.kinematic) return;
    // The lever arm starts at the centre of mass, which a pending rebuild may move.
    Flush();
    btRigidBody& rb = *b.rb;
    const btVector3 r = ToBt(worldPoint) - rb.getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, r); break;
        case ForceMode::Acceleration: rb.applyForce(f * b.mass, r); break;
        case ForceMode::Impulse: rb.applyImpulse(f, r); break;
        // dv at the centre, and the spin of the impulse m * dv at the point.
        case ForceMode::VelocityChange: rb.applyImpulse(f * b.mass, r); break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& torque, ForceMode mode) {
    BodyRec& b = impl_->Get(id);
    if (RefuseVec("torque", torque)) return;
    if (b.kinematic) return;
    Flush();
    btRigidBody& rb = *b.rb;
    const btVector3 t = ToBt(torque);
    // The acceleration forms scale by the inertia along the torque.
    auto inertiaScaled = [&](const btVector3& v) {
        // Torque is inertia times angular acceleration, here in world axes. Bullet stores the
        // inverse tensor, so it is inverted back.
        const btMatrix3x3& invI = rb.getInvInertiaTensorWorld();
        const btMatrix3x3 I = invI.inverse();
        return I * v;
    };
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: rb.applyTorque(inertiaScaled(t)); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Set without a look at maxAngularVelocity; PostTick brings an awake body back to its
            // limit.
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddRelativeTorque(BodyId id, const Vec3& localTorque, ForceMode mode) {
    AddTorque(id, BodyPose(id).rotation * localTorque, mode);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vec3& center, float radius, float upwardsModifier,
                                     ForceMode mode) {
    BodyRec& b = impl_->Get(id);
    if (RefuseFloat("explosion force", force) || RefuseVec("explosion position", center) ||
        RefuseFloat("explosion radius", radius) || RefuseFloat("explosion upwards modifier", upwardsModifier))
        return;
    if (b.kinematic) return;
    Flush();
    const Vec3 com = FromBt(b.rb->getWorldTransform().getOrigin());
    const float distance = Vec3::Distance(com, center);
    float strength = force;
    // The force falls off linearly: 100 with radius 10 at distance 4 acts as 60, and beyond the
    // radius nothing happens. A radius of 0 or less means full force at whatever distance.
    if (radius > 0.0f) {
        if (distance > radius) return;
        strength = force * (1.0f - distance / radius);
    }
    // The direction is measured from a point shifted down, so a positive modifier lifts the body.
    // The distance above still uses the true centre.
    const Vec3 from = center - Vec3::Up() * upwardsModifier;
    const Vec3 dir = (com - from).Normalized();
    AddForce(id, dir * strength, mode);
}

// The same steps as RebuildBody for each body, in another order: every reshape (and removal)
// first, each body readied as it is reshaped, then the broadphase entries in the scattered
// order, each body's joints after its entry, and last the lists, in slot order, which is the
// order the bodies hold in them.
void PhysicsWorld::Impl::EnterBodies() {
    entering.clear();
    // The records of a large batch are rarely in cache: those a few bodies ahead are fetched
    // while this one is reshaped.
    constexpr size_t kAhead = 4;
    const auto fetch = [&](size_t k) {
        if (k >= dirtyBodies.size()) return;
        // This reads the record itself, which the loop below asked for four bodies earlier (2 *
        // kAhead against kAhead), so it has had time to arrive.
        const BodyRec& b = *bodies[dirtyBodies[k]];
        FetchForWrite(b.rb.get());
        if (!b.colliders.empty()) __builtin_prefetch(colliders[b.colliders.front().index].get());
        __builtin_prefetch(b.compound.get(), 1);
    };
    for (size_t k = 0; k < dirtyBodies.size(); ++k) {
        if (k + 2 * kAhead < dirtyBodies.size()) FetchForWrite(bodies[dirtyBodies[k + 2 * kAhead]].get());
        fetch(k + kAhead);
        BodyRec& b = *bodies[dirtyBodies[k]];
        b.queued = false;
        // The slot may belong to a body that was destroyed after it was listed.
        if (!b.alive || !b.dirty) continue;
        const RebuiltBody kept = ReshapeBody(b);
        EnteringBody& e = entering.emplace_back();
        e.body = &b;
        world->ReadyBody(*b.rb, e);
        if (b.kinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
        ApplyGravity(b);
        b.inWorld = true;
        RestoreBody(b, kept);
        // A jointed body stays dirty until its proxy is made, so a partner handled earlier leaves
        // the joint to this one.
        e.joints = !b.joints.empty();
        // Joints look at whether the other body is done; only jointed bodies are asked.
        if (!e.joints) b.dirty = false;
    }
    // Shuffling indices instead of entries keeps entering in slot order for the last loop.
    enterOrder.resize(entering.size());
    std::iota(enterOrder.begin(), enterOrder.end(), 0u);
    Scatter(enterOrder);
    for (size_t k = 0; k < enterOrder.size(); ++k) {
        if (k + kAhead < enterOrder.size()) __builtin_prefetch(&entering[enterOrder[k + kAhead]], 1);
        EnteringBody& e = entering[enterOrder[k]];
        if (e.rb != nullptr) world->MakeProxy(e);
        if (e.joints) {
            e.body->dirty = false;
            BuildJointsOf(*e.body);
        }
    }
    // Bullet's lists are filled here in slot order, so no Reorder is needed afterwards, unlike in
    // AddPendingStatics.
    for (const EnteringBody& e : entering)
        if (e.rb != nullptr) world->ListBody(e);
    entering.clear();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Flush() {
    // Brings Bullet up to date with the recorded edits. The order matters: refiltering puts
    // statics on the pending list, so it comes before their insertion, and joints follow the
    // bodies they link.
    Impl& m = *impl_;
    m.DropIdleShapes();
    if (m.refilterAll) {
        m.refilterAll = false;
        for (auto& c : m.colliders)
            if (c->alive && c->inWorld) m.RefreshStatic(*c);
        for (auto& b : m.bodies)
            if (b->alive) m.ReAddBody(*b);
    }
    if (!m.pendingStatics.empty()) m.AddPendingStatics();
    if (!m.dirtyBodies.empty()) {
        // Each slot is listed once: a new body in a slot still listed keeps that place.
        SortSlots(m.dirtyBodies);
        m.dirtyBodies.erase(std::unique(m.dirtyBodies.begin(), m.dirtyBodies.end()), m.dirtyBodies.end());
        const bool scattered = m.dirtyBodies.size() > kScatterBatch;
        if (!scattered) {
            for (uint32_t slot : m.dirtyBodies) {
                BodyRec& b = *m.bodies[slot];
                b.queued = false;
                if (b.alive && b.dirty) m.RebuildBody(b);
            }
        } else {
            m.EnterBodies();
        }
        m.dirtyBodies.clear();
    }
    // Joints whose bodies were both dirty are built once both are done.
    if (!m.pendingJoints.empty()) {
        // Swapped out first, so a joint that gets listed while these are being built waits for the
        // next flush instead of growing the list under the loop.
        std::swap(m.pendingJoints, m.slotScratch);
        std::sort(m.slotScratch.begin(), m.slotScratch.end());
        m.slotScratch.erase(std::unique(m.slotScratch.begin(), m.slotScratch.end()), m.slotScratch.end());
        for (uint32_t slot : m.slotScratch) {
            JointRec& j = *m.joints[slot];
            // BuildJointsOf may have built the joint already during this flush.
            if (j.alive && !j.broken && !j.constraint) m.BuildJoint(j);
        }
        m.slotScratch.clear();
    }
    if (m.boundsStale) {
        m.boundsStale = false;
        m.world->updateAabbs();
    }
}

void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    // Cleared before dt is checked, so a step of zero or invalid length does not repeat the events
    // of the one before.
    m.contactEvents.clear();
    m.contactPoints.clear();
    m.triggerEvents.clear();
    m.brokenJoints.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Damping is derived from the step length, and live constraints are built again for a new one
    // as well.
    if (dt != m.lastDt) {
        m.lastDt = dt;
        for (auto& b : m.bodies)
            if (b->alive) m.ApplyDamping(*b);
        for (auto& j : m.joints)
            if (j->alive && j->constraint) m.BuildJoint(*j);
    }
    // The step refreshes the bounds itself.
    m.boundsStale = false;
    Flush();
    // Recorded after Flush, since a rebuild can move the centre of mass that ClampContinuous
    // measures from.
    for (uint32_t slot : m.continuous) m.bodies[slot]->stepStart = m.bodies[slot]->rb->getWorldTransform();
    m.pairs.clear();
    ++m.steps;
    // Zero substeps tell Bullet to advance by dt in one internal step with no time carried over,
    // so PostTick runs once per call.
    m.world->stepSimulation(dt, 0, dt);
    m.SleepStatics();
    // Bullet refreshes the broadphase bounds only at the next step; queries do it first.
    m.boundsStale = true;
    m.CollectEvents();
    for (auto& j : m.joints) {
        if (!j->alive || j->broken || !j->constraint) continue;
        // Bullet switches a constraint off when its breaking impulse is exceeded, which is how the
        // break is noticed. The record stays alive with broken set, which keeps Flush and
        // BuildJointsOf from building it again.
        if (!j->constraint->isEnabled()) {
            j->broken = true;
            m.DropConstraint(*j);
            m.brokenJoints.push_back(j->Id());
        }
    }
}

namespace {

// Nearest blocking hit of a body's swept sphere: not itself, not triggers, only layers it
// meets, and not surfaces it moves away from.
struct ContinuousSweep final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const FilterInfo* filter;
    btVector3 motion;
    btScalar allowed;
    ContinuousSweep(const btCollisionObject* me, const btVector3& from, const btVector3& to, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          self(me),
          filter(static_cast<const FilterInfo*>(me->getUserPointer())),
          motion(to - from),
          allowed(allowedPenetration) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        const auto* f = static_cast<const FilterInfo*>(o->getUserPointer());
        return f != nullptr && f->detect && (filter->meets & f->layers) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitCollisionObject == self || !r.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        // Opposed normal and motion give a negative product: moving 1 down onto an upward normal
        // gives -1 and counts, while moving up from it gives 1 and is passed over, as are slight
        // approaches within the allowed depth. Returning 1 without calling the base leaves the
        // closest hit as it was.
        if (r.m_hitNormalLocal.dot(motion) >= -allowed) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// Bullet's own motion clamping skips compound shapes, so continuous bodies get it here: a
// step that would carry the body's inner sphere through something stops at the hit.
void PhysicsWorld::Impl::ClampContinuous(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const btVector3 from = b.stepStart.getOrigin();
    const btVector3 to = rb.getWorldTransform().getOrigin();
    const btScalar threshold = rb.getCcdMotionThreshold();
    // A threshold of 0 means that the sweep is off. Moves no longer than the threshold, which is
    // half the shortest half extent from ApplyDetection, are left alone; the lengths are compared
    // squared.
    if (threshold <= 0.0f || (to - from).length2() <= threshold * threshold) return;
    btSphereShape sphere(rb.getCcdSweptSphereRadius());
    ContinuousSweep cb(&rb, from, to, world->getDispatchInfo().m_allowedCcdPenetration);
    world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit() || !(cb.m_closestHitFraction < 1.0f)) return;
    btTransform clamped = rb.getWorldTransform();
    // Cuts the path at the hit: from x = 0 to 10 with a fraction of 0.3 the centre of mass stops
    // at 3. Rotation and velocity are kept.
    clamped.setOrigin(from.lerp(to, cb.m_closestHitFraction));
    rb.setWorldTransform(clamped);
    rb.setInterpolationWorldTransform(clamped);
}

void PhysicsWorld::Impl::PostTick() {
    for (uint32_t slot : continuous) {
        BodyRec& b = *bodies[slot];
        if (!b.kinematic && b.inWorld) ClampContinuous(b);
    }
    btAlignedObjectArray<btRigidBody*>& inWorld = world->Bodies();
    for (int i = 0; i < inWorld.size(); ++i) {
        btRigidBody& rb = *inWorld[i];
        const BodyRec& b = *bodies[static_cast<size_t>(rb.getUserIndex())];
        if (b.kinematic || !rb.isActive()) continue;
        const btVector3 w = rb.getAngularVelocity();
        const float len = w.length();
        // Applies the same limit as SetAngularVelocity to the spin that the step has produced.
        if (len > b.maxAngularVelocity && len > 0.0f) rb.setAngularVelocity(w * (b.maxAngularVelocity / len));
    }
}

// Seeds the collider's current touching pairs as begun, so that turning its events on
// reports no contact that was already there.
void PhysicsWorld::Impl::SeedPairsOf(const ColliderRec& c) {
    const size_t before = previousPairs.size();
    for (btPersistentManifold* manifold : watched) {
        ColliderRec* c0;
        ColliderRec* c1;
        bool touching;
        // The false leaves blocked points in place; removing them could take manifolds off the
        // watched list while this loop walks it.
        if (!ManifoldPair(manifold, false, c0, c1, touching) || !touching) continue;
        if (c0 != &c && c1 != &c) continue;
        // Trigger pairs are followed whether events are on or off, so they need no seeding.
        if (c0->trigger || c1->trigger) continue;
        PairEntry e;
        e.key = PairKey(c0->slot, c1->slot);
        const bool flip = c1->slot < c0->slot;
        e.a = (flip ? c1 : c0)->Id();
        e.b = (flip ? c0 : c1)->Id();
        e.touching = true;
        previousPairs.push_back(e);
    }
    if (previousPairs.size() == before) return;
    // The sort is stable, so a pair that was already listed stays ahead of its new copy and is the
    // one that unique keeps. CollectEvents depends on the list being sorted by key.
    std::stable_sort(previousPairs.begin(), previousPairs.end(),
                     [](const PairEntry& x, const PairEntry& y) { return x.key < y.key; });
    previousPairs.erase(std::unique(previousPairs.begin(), previousPairs.end(),
                                    [](const PairEntry& x, const PairEntry& y) { return x.key == y.key; }),
                        previousPairs.end());
}

// Finds the two colliders a manifold stands for from the slots that OnContactAdded left in its
// points; c0 is on the side of Bullet's body 0. Points with unknown, dead or blocked colliders do
// not count and are removed when prune is set. Returns false when no other point is left.
bool PhysicsWorld::Impl::ManifoldPair(btPersistentManifold* manifold, bool prune, ColliderRec*& c0, ColliderRec*& c1,
                                      bool& touching) {
    c0 = c1 = nullptr;
    touching = false;
    // Runs backwards because removeContactPoint moves the last point into the gap. When the last
    // remaining point goes, Bullet calls OnManifoldEnded, which takes the manifold off the watched
    // list.
    for (int k = manifold->getNumContacts() - 1; k >= 0; --k) {
        const btManifoldPoint& pt = manifold->getContactPoint(k);
        ColliderRec* p0 = pt.m_index0 >= 0 && static_cast<size_t>(pt.m_index0) < colliders.size()
                              ? colliders[pt.m_index0].get() : nullptr;
        ColliderRec* p1 = pt.m_index1 >= 0 && static_cast<size_t>(pt.m_index1) < colliders.size()
                              ? colliders[pt.m_index1].get() : nullptr;
        if (p0 == nullptr || p1 == nullptr || !p0->alive || !p1->alive || PairBlocked(*p0, *p1)) {
            if (prune) manifold->removeContactPoint(k);
            continue;
        }
        if (c0 == nullptr) {
            c0 = p0;
            c1 = p1;
        }
        // Bullet also keeps points with a small gap between the surfaces; a distance of 0 or less
        // is real contact.
        if (pt.getDistance() <= 0.0f) touching = true;
    }
    return c0 != nullptr;
}

// Turns the watched manifolds into the pairs that CollectEvents reads: it prunes blocked points,
// skips pairs nobody listens to, and sorts and merges the rest by key.
void PhysicsWorld::Impl::PreSolve() {
    // Backwards: a manifold that loses its last point here leaves the list, and the one
    // moved into its place has been seen.
    for (size_t i = watched.size(); i-- > 0;) {
        btPersistentManifold* manifold = watched[i];
        ColliderRec* c0;
        ColliderRec* c1;
        bool touching;
        if (!ManifoldPair(manifold, true, c0, c1, touching)) continue;
        const bool trigger = c0->trigger || c1->trigger;
        if (!trigger && !c0->events && !c1->events) continue;
        PairEntry e;
        e.key = PairKey(c0->slot, c1->slot);
        // The collider with the lower slot becomes a, whichever body Bullet put first, so a pair
        // looks the same in each step.
        const bool flip = c1->slot < c0->slot;
        ColliderRec* ca = flip ? c1 : c0;
        ColliderRec* cb = flip ? c0 : c1;
        e.a = ca->Id();
        e.b = cb->Id();
        e.trigger = trigger;
        e.touching = touching;
        auto velocity = [&](const ColliderRec& c) {
            return c.body == kNoSlot ? Vec3{} : FromBt(bodies[c.body]->rb->getLinearVelocity());
        };
        // The velocity of a relative to b at this moment, with a static side counted as zero.
        // CollectEvents copies it later, when the bodies' velocities may have changed.
        e.relativeVelocity = velocity(*ca) - velocity(*cb);
        e.manifolds[0] = manifold;
        e.manifoldCount = 1;
        pairs.push_back(e);
        // The overlap is recorded by now, and without points there is nothing to push apart.
        // Clearing also takes the manifold off the watched list, until fresh points start it
        // again.
        if (trigger) manifold->clearManifold();
    }
    std::sort(pairs.begin(), pairs.end(), [](const PairEntry& x, const PairEntry& y) { return x.key < y.key; });
    // Merge the manifolds of one collider pair.
    size_t out = 0;
    // Equal keys are neighbours after the sort, so one pass is enough, and writing at out cannot
    // overtake reading at i. Four manifolds are kept per pair; a fifth still adds its touching
    // state but no points.
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (out > 0 && pairs[out - 1].key == pairs[i].key) {
            PairEntry& dst = pairs[out - 1];
            dst.touching = dst.touching || pairs[i].touching;
            if (dst.manifoldCount < 4) dst.manifolds[dst.manifoldCount++] = pairs[i].manifolds[0];
        } else {
            pairs[out++] = pairs[i];
        }
    }
    pairs.resize(out);
}

void PhysicsWorld::Impl::CollectEvents() {
    auto dynamicSide = [&](ColliderId id) {
        const ColliderRec* c = TryGet(id);
        return c != nullptr && c->body != kNoSlot && !bodies[c->body]->kinematic;
    };
    auto emitContact = [&](const PairEntry& e, ContactPhase phase) {
        // A contact is reported when one side is a dynamic body, so a kinematic body on a static
        // collider gives no event. Triggers have no such rule.
        if (!dynamicSide(e.a) && !dynamicSide(e.b)) return;
        ContactEvent ev;
        ev.phase = phase;
        ev.a = e.a;
        ev.b = e.b;
        const ColliderRec* ca = TryGet(e.a);
        const ColliderRec* cb = TryGet(e.b);
        ev.bodyA = ca != nullptr && ca->body != kNoSlot ? bodies[ca->body]->Id() : BodyId{};
        ev.bodyB = cb != nullptr && cb->body != kNoSlot ? bodies[cb->body]->Id() : BodyId{};
        ev.relativeVelocity = e.relativeVelocity;
        ev.firstPoint = static_cast<uint32_t>(contactPoints.size());
        btVector3 impulse(0, 0, 0);
        for (int m = 0; m < e.manifoldCount; ++m) {
            const btPersistentManifold* manifold = e.manifolds[m];
            for (int k = 0; k < manifold->getNumContacts(); ++k) {
                const btManifoldPoint& pt = manifold->getContactPoint(k);
                // Bullet orders a point by its body 0 and 1, the event by slot. Bullet's normal
                // points from body 1 to body 0; flipped where needed, it points from b towards a,
                // and the reported position is the one on b's surface.
                const bool aIsBody0 = pt.m_index0 == static_cast<int>(e.a.index);
                const btVector3 n = aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                ContactPoint cp;
                cp.point = FromBt(aIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
                cp.normal = FromBt(n);
                cp.separation = pt.getDistance();
                cp.a = e.a;
                cp.b = e.b;
                contactPoints.push_back(cp);
                // Sums the impulses along the normals; friction is not included.
                impulse += n * pt.getAppliedImpulse();
            }
        }
        ev.pointCount = static_cast<uint32_t>(contactPoints.size()) - ev.firstPoint;
        ev.impulse = FromBt(impulse);
        contactEvents.push_back(ev);
    };
    auto emitTrigger = [&](const PairEntry& e, ContactPhase phase) {
        const ColliderRec* ca = TryGet(e.a);
        // The trigger comes first in the event. If both colliders are triggers, a takes that
        // place.
        const bool aIsTrigger = ca != nullptr && ca->trigger;
        triggerEvents.push_back({phase, aIsTrigger ? e.a : e.b, aIsTrigger ? e.b : e.a});
    };

    // Both lists are sorted by key; walk them together.
    size_t p = 0;
    size_t keep = 0;
    // An example with previous keys 5 and 9 and current keys 7 and 9: 5 is below 7 and exits, 7 is
    // new and enters if it touches, 9 is in both and stays. Previous keys left over at the end
    // exit too.
    for (size_t i = 0; i < pairs.size(); ++i) {
        PairEntry& e = pairs[i];
        while (p < previousPairs.size() && previousPairs[p].key < e.key) {
            const PairEntry& gone = previousPairs[p++];
            if (gone.trigger) emitTrigger(gone, ContactPhase::Exit);
            else emitContact(gone, ContactPhase::Exit);
        }
        bool was = false;
        if (p < previousPairs.size() && previousPairs[p].key == e.key) {
            // Ids carry the generation, so a new collider in a reused slot does not inherit the
            // pair of the old one.
            was = previousPairs[p].a == e.a && previousPairs[p].b == e.b && previousPairs[p].trigger == e.trigger;
            ++p;
        }
        // A pair begins on real overlap and lasts while Bullet keeps its points.
        if (!was && !e.touching) continue;
        const ContactPhase phase = was ? ContactPhase::Stay : ContactPhase::Enter;
        if (e.trigger) emitTrigger(e, phase);
        else emitContact(e, phase);
        // The list is compacted in place, which works because keep cannot pass i. Pairs that are
        // close but have not touched yet are left out and can still enter in a later step.
        pairs[keep++] = e;
    }
    while (p < previousPairs.size()) {
        const PairEntry& gone = previousPairs[p++];
        if (gone.trigger) emitTrigger(gone, ContactPhase::Exit);
        else emitContact(gone, ContactPhase::Exit);
    }
    pairs.resize(keep);
    for (PairEntry& e : pairs) {
        // An Exit is sent from these entries a step or more later, when the manifolds may have
        // been freed. With a count of 0 it carries no points and no impulse.
        e.manifoldCount = 0;
        for (auto& mp : e.manifolds) mp = nullptr;
    }
    // The pairs kept from this step become the ones to compare with next time, and the swap lets
    // both buffers be used again.
    std::swap(pairs, previousPairs);
    pairs.clear();
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    // Bullet appends the body to its non-static list unless it is flagged static, so the last
    // entry is checked before the index is noted. removeRigidBody uses that index to avoid
    // Bullet's linear search.
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (last >= 0 && m_nonStaticRigidBodies[last] == body) impl_->bodies[static_cast<size_t>(body->getUserIndex())]->listIndex = last;
}

// As btDiscreteDynamicsWorld::addRigidBody and btCollisionWorld::addCollisionObject do it.
void DynamicsWorld::ReadyBody(btRigidBody& body, EnteringBody& e) {
    // Does the part of an insertion that concerns the body alone and notes the rest in e, without
    // touching the world's lists; ListBody enters the body there later.
    if (!body.isStaticOrKinematicObject() && !(body.getFlags() & BT_DISABLE_WORLD_GRAVITY)) body.setGravity(m_gravity);
    const btCollisionShape* shape = body.getCollisionShape();
    if (shape == nullptr) return;
    // A mass of 0 makes Bullet flag a body as static, which includes the kinematic bodies set up
    // by ApplyBodyFlags. These stay out of the non-static list.
    e.listed = !body.isStaticObject();
    if (!e.listed) body.setActivationState(ISLAND_SLEEPING);
    const bool dynamic = !(body.isStaticObject() || body.isKinematicObject());
    e.group = dynamic ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::StaticFilter);
    e.mask = dynamic ? int(btBroadphaseProxy::AllFilter) : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    shape->getAabb(body.getWorldTransform(), e.aabbMin, e.aabbMax);
    e.shapeType = shape->getShapeType();
    // Set last: EnterBodies passes over an entry whose rb is null.
    e.rb = &body;
}

void DynamicsWorld::ListBody(const EnteringBody& e) {
    // The size before the push is the index the body is about to get.
    e.rb->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(e.rb);
    e.rb->setBroadphaseHandle(e.proxy);
    if (!e.listed) return;
    m_nonStaticRigidBodies.push_back(e.rb);
    e.body->listIndex = m_nonStaticRigidBodies.size() - 1;
}

namespace {

// Sorts distinct places; a batch that went in together usually holds a run of them.
void SortPlaces(std::vector<int>& places) {
    if (places.empty()) return;
    const auto [low, high] = std::minmax_element(places.begin(), places.end());
    // Distinct numbers whose span equals their count form an unbroken run: 7, 5, 6 span 3 and are
    // 3 entries, so counting up from 5 gives the sorted result. A duplicate would make this wrong.
    if (static_cast<size_t>(*high - *low) + 1 == places.size()) {
        std::iota(places.begin(), places.end(), *low);
        return;
    }
    std::sort(places.begin(), places.end());
}

}  // namespace

// Deals the places that the objects hold between them out again in the order passed in: places 9,
// 4 and 6 are given out as 4, 6 and 9. Entries of other objects are not touched. The objects must
// be in the world and appear once in the list.
void DynamicsWorld::Reorder(const std::vector<btCollisionObject*>& objects, std::vector<int>& places) {
    places.clear();
    for (btCollisionObject* o : objects) places.push_back(o->getWorldArrayIndex());
    SortPlaces(places);
    for (size_t i = 0; i < objects.size(); ++i) {
        m_collisionObjects[places[i]] = objects[i];
        objects[i]->setWorldArrayIndex(places[i]);
    }
    // The non-static list has its own indices, kept in listIndex. Static colliders are not rigid
    // bodies and bodies with a negative index are not in that list, so both are skipped.
    places.clear();
    for (btCollisionObject* o : objects)
        if (btRigidBody* rb = btRigidBody::upcast(o))
            if (const int i = impl_->bodies[static_cast<size_t>(rb->getUserIndex())]->listIndex; i >= 0) places.push_back(i);
    SortPlaces(places);
    size_t k = 0;
    for (btCollisionObject* o : objects)
        if (btRigidBody* rb = btRigidBody::upcast(o)) {
            int& i = impl_->bodies[static_cast<size_t>(rb->getUserIndex())]->listIndex;
            if (i < 0) continue;
            i = places[k++];
            m_nonStaticRigidBodies[i] = rb;
        }
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    // A reference, so that the assignment further down resets the record. The index counts just
    // when the list really holds this body there; otherwise Bullet does the whole removal.
    int& i = impl_->bodies[static_cast<size_t>(body->getUserIndex())]->listIndex;
    if (i < 0 || i >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[i] != body) {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        return;
    }
    // As Bullet does it: the last one takes its place.
    const int last = m_nonStaticRigidBodies.size() - 1;
    // Taking A out of [A, B, C] swaps it with C, drops the end and leaves [C, B], so C's record
    // has to learn its new index 0.
    m_nonStaticRigidBodies.swap(i, last);
    m_nonStaticRigidBodies.pop_back();
    if (i < last) impl_->bodies[static_cast<size_t>(m_nonStaticRigidBodies[i]->getUserIndex())]->listIndex = i;
    i = -1;
    // Calls the collision world's version by name, because the dynamics world's override would
    // hand a rigid body back to removeRigidBody.
    btCollisionWorld::removeCollisionObject(body);
}

// Step empties these lists before it does anything else, so their contents, and the point ranges
// that contact events refer to, hold until the next call.
const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return impl_->contactEvents; }
const std::vector<ContactPoint>& PhysicsWorld::ContactPoints() const { return impl_->contactPoints; }
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return impl_->triggerEvents; }
const std::vector<JointId>& PhysicsWorld::BrokenJoints() const { return impl_->brokenJoints; }

}  // namespace engine
