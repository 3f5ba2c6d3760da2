// Hitscan shots in a room of 200 props and ten targets: the player's bullet (a sphere swept
// 100 m, passing through targets up to three times) and enemy rays, cast through our physics
// layer against the same casts on a bare Bullet world built from the same boxes.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/Lcg.h"
#include "bench/support/Ratios.h"
#include "game/player/Projectile.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/testing.h"

namespace {

constexpr int kProps = 200;
constexpr int kTargets = 10;
constexpr int kShots = 64;
constexpr float kRange = Game::HitscanProjectile::kRange;
constexpr float kRadius = Game::HitscanProjectile::BULLET_RADIUS;
// The first cast plus one for each target passed through, so three penetrations give four casts. A
// target struck by the last cast still counts as a hit, but the bullet goes no further.
constexpr int kCasts = 1 + Game::HitscanProjectile::MAX_PENETRATIONS;

struct Box {
    engine::Vec3 position, size;
    bool target;
};
struct Shot {
    engine::Vec3 origin, direction;
};

// Everything comes from one fixed-seed generator, so the order of the draws is part of the data:
// changing kProps shifts every target and shot after it. The braced lists matter too, since they
// evaluate left to right and so fix which draw becomes x, y and z.
struct Room {
    std::vector<Box> boxes;
    std::vector<Shot> shots;
    Room() {
        bench::Lcg rng(777u);
        for (int i = 0; i < kProps; ++i)
            boxes.push_back({{rng.Range(-20, 20), rng.Range(0, 3), rng.Range(-20, 20)},
                             {rng.Range(0.3f, 1.5f), rng.Range(0.3f, 1.5f), rng.Range(0.3f, 1.5f)},
                             false});
        for (int i = 0; i < kTargets; ++i)
            boxes.push_back({{rng.Range(-6, 6), 1.0f, rng.Range(-6, 6)}, {0.6f, 1.8f, 0.6f}, true});
        // Walls, floor and roof close the room.
        boxes.push_back({{0, -0.5f, 0}, {50, 1, 50}, false});
        // Sizes are full extents: the roof is centred at 5.5 and 1 thick, so its underside is at
        // 5, and the walls' inner faces are at 25. The inside diagonal is about 71 m, so a 100 m
        // cast from inside reaches the shell if nothing stops it sooner.
        boxes.push_back({{0, 5.5f, 0}, {50, 1, 50}, false});
        boxes.push_back({{25.5f, 2.5f, 0}, {1, 6, 50}, false});
        boxes.push_back({{-25.5f, 2.5f, 0}, {1, 6, 50}, false});
        boxes.push_back({{0, 2.5f, 25.5f}, {50, 6, 1}, false});
        boxes.push_back({{0, 2.5f, -25.5f}, {50, 6, 1}, false});
        for (int i = 0; i < kShots; ++i) {
            const engine::Vec3 d{rng.Range(-1, 1), rng.Range(-0.2f, 0.2f), rng.Range(-1, 1)};
            // Shots start at height 1.5, within the targets' span of 0.1 to 1.9. A direction
            // shorter than 0.01 is replaced by Forward, because normalizing a near-zero vector
            // gives no usable direction.
            shots.push_back({{rng.Range(-2, 2), 1.5f, rng.Range(-2, 2)},
                             d.SqrLength() > 1e-4f ? d.Normalized() : engine::Vec3::Forward()});
        }
    }
};

// Built on the first call and shared by both worlds and all shot loops, so the two sides work on
// identical boxes and shots.
const Room& TheRoom() {
    static const Room room;
    return room;
}

struct Ours {
    // A member, so it is constructed before the constructor body starts creating scene objects.
    engine::testing::Harness harness;
    Ours() {
        for (const Box& b : TheRoom().boxes) {
            engine::SceneObject& o = engine::SceneObject::Create(b.target ? "Target" : "Prop");
            o.SetLayer(b.target ? Game::Layer::Enemy : Game::Layer::Prop);
            o.GetTransform().SetPosition(b.position);
            o.Add<engine::BoxCollider>().SetSize(b.size);
        }
        engine::Physics::SyncTransforms();
    }
};

// A resettable slot rather than a plain static object, so that PrintRatios can destroy the scene
// at a chosen moment and can tell from an empty slot that none was built.
std::unique_ptr<Ours>& OursSlot() {
    static std::unique_ptr<Ours> ours;
    return ours;
}
void TheOurs() {
    if (!OursSlot()) OursSlot() = std::make_unique<Ours>();
}

// Members are constructed in declaration order: the dispatcher takes the address of config, and
// the world takes the addresses of all three before it. Bullet keeps bare pointers to shapes and
// objects, so each is allocated separately and its address stays put while the vectors grow.
struct Raw {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btSphereShape bullet{kRadius};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    Raw() {
        for (const Box& b : TheRoom().boxes) {
            // btBoxShape takes half extents: a 0.6 x 1.8 x 0.6 target becomes 0.3, 0.9, 0.3.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
            // Stands in for the Enemy layer; RawPlayerShots reads it to decide whether the bullet
            // goes on.
            o->setUserIndex(b.target ? 1 : 0);
            // The boxes ignore one another, while queries left in Bullet's default group still
            // pass this mask.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(o));
        }
        world.updateAabbs();
    }
};

Raw& TheRaw() {
    static Raw raw;
    return raw;
}

btVector3 Bt(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// The player's shots: up to four sweeps, each 0.001 past the last hit while it is a target.
int OursPlayerShots() {
    int hits = 0;
    for (const Shot& s : TheRoom().shots) {
        engine::Vec3 origin = s.origin;
        for (int i = 0; i < kCasts; ++i) {
            engine::RaycastHit hit;
            if (!engine::Physics::SphereCast(origin, kRadius, s.direction, hit, kRange,
                                             Game::LayerMasks::ThingsPlayerProjectilesCanHit))
                break;
            // Counts the box that stops the bullet as well: two targets and then a wall make 3.
            ++hits;
            if (hit.collider->Owner().Layer() != Game::Layer::Enemy) break;
            // This is the contact point, not the sphere's centre at impact, so the next sweep
            // starts overlapping the target just hit. Each sweep also gets the full kRange again,
            // not the distance left over.
            origin = hit.point + s.direction * 0.001f;
        }
    }
    return hits;
}

// Our sweep leaves out what the sphere starts inside (so a bullet placed just past a hit goes
// on through that target); the raw side does the same with a contact test at the start.
struct StartContacts final : btCollisionWorld::ContactResultCallback {
    // The probe may be reported as either side of a pair; comparing with self picks out the other
    // object.
    const btCollisionObject* self = nullptr;
    std::vector<const btCollisionObject*>* inside = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points that are near but still apart, with a positive distance;
        // only touching or overlapping boxes count as inside.
        if (cp.getDistance() <= 0.0f) {
            const btCollisionObject* other =
                a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
            if (std::find(inside->begin(), inside->end(), other) == inside->end()) inside->push_back(other);
        }
        return 0;
    }
};

struct SweepSkippingStart final : btCollisionWorld::ClosestConvexResultCallback {
    SweepSkippingStart(const btVector3& from, const btVector3& to, const std::vector<const btCollisionObject*>& skip)
        : ClosestConvexResultCallback(from, to), skip_(skip) {}
    // Refusing an object here keeps it out of the sweep's exact test, so a box around the start
    // can't become the closest hit and hide what lies behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ClosestConvexResultCallback::needsCollision(proxy) &&
               std::find(skip_.begin(), skip_.end(), o) == skip_.end();
    }

private:
    // Held by reference: the caller's list must outlive the callback and stay unchanged during the
    // sweep.
    const std::vector<const btCollisionObject*>& skip_;
};

int RawPlayerShots() {
    Raw& r = TheRaw();
    // Static so that its capacity is reused and repeated passes need not allocate.
    static std::vector<const btCollisionObject*> inside;
    btCollisionObject probe;
    probe.setCollisionShape(&r.bullet);
    int hits = 0;
    for (const Shot& s : TheRoom().shots) {
        btVector3 origin = Bt(s.origin);
        const btVector3 direction = Bt(s.direction);
        for (int i = 0; i < kCasts; ++i) {
            const btVector3 to = origin + direction * kRange;
            // The list belongs to one start point. An entry left from an earlier sweep would make
            // a later one pass through a box it should strike.
            inside.clear();
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), origin));
            StartContacts contacts;
            contacts.self = &probe;
            contacts.inside = &inside;
            // Must run before the sweep, which reads the list filled here. The probe is never
            // added to the world, so sweeps can't hit it.
            r.world.contactTest(&probe, contacts);
            SweepSkippingStart cb(origin, to, inside);
            r.world.convexSweepTest(&r.bullet, btTransform(btQuaternion::getIdentity(), origin),
                                    btTransform(btQuaternion::getIdentity(), to), cb);
            if (!cb.hasHit()) break;
            ++hits;
            if (cb.m_hitCollisionObject->getUserIndex() != 1) break;
            origin = cb.m_hitPointWorld + direction * 0.001f;
        }
    }
    return hits;
}

int OursEnemyRays() {
    int hits = 0;
    engine::RaycastHit hit;
    for (const Shot& s : TheRoom().shots)
        hits += engine::Physics::Raycast(s.origin, s.direction, hit, kRange,
                                         Game::LayerMasks::ThingsEnemyProjectilesCanHit);
    return hits;
}

int RawEnemyRays() {
    Raw& r = TheRaw();
    int hits = 0;
    for (const Shot& s : TheRoom().shots) {
        const btVector3 from = Bt(s.origin);
        const btVector3 to = from + Bt(s.direction) * kRange;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        r.world.rayTest(from, to, cb);
        // Adds one for any struck box; the total doesn't tell which box it was.
        hits += cb.hasHit();
    }
    return hits;
}

void OursPlayerSweeps(benchmark::State& state) {
    // Builds the scene ahead of the loop, so that setup is not timed.
    TheOurs();
    int hits = 0;
    for (auto _ : state) hits += OursPlayerShots();
    benchmark::DoNotOptimize(hits);
}
void RawPlayerSweeps(benchmark::State& state) {
    TheRaw();
    int hits = 0;
    for (auto _ : state) hits += RawPlayerShots();
    // Keeps the total observable, so the optimizer can't discard the casts that produce it.
    benchmark::DoNotOptimize(hits);
}
void OursEnemyRaycasts(benchmark::State& state) {
    TheOurs();
    int hits = 0;
    for (auto _ : state) hits += OursEnemyRays();
    benchmark::DoNotOptimize(hits);
}
void RawEnemyRaycasts(benchmark::State& state) {
    TheRaw();
    int hits = 0;
    for (auto _ : state) hits += RawEnemyRays();
    benchmark::DoNotOptimize(hits);
}

// PrintRatios looks results up by these function names as strings, so a rename has to be made in
// both places.
BENCHMARK(OursPlayerSweeps);
BENCHMARK(RawPlayerSweeps);
BENCHMARK(OursEnemyRaycasts);
BENCHMARK(RawEnemyRaycasts);

}  // namespace

void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/raw Bullet, best runs (lower is better; target <= 1.2)\n");
    // A pair without a ratio, such as one left out of the run, prints no line.
    if (const auto r = BestRatio(times, "OursPlayerSweeps", "RawPlayerSweeps"))
        std::printf("  %-20s %.2f\n", "player sweeps", *r);
    if (const auto r = BestRatio(times, "OursEnemyRaycasts", "RawEnemyRaycasts"))
        std::printf("  %-20s %.2f\n", "enemy rays", *r);
    // Our casts need the live scene, so this is skipped when none was built; the raw world builds
    // itself on demand. The counts come from one extra, untimed pass and are only printed, not
    // compared.
    if (OursSlot()) std::printf("  (same hits: player %d/%d, enemy %d/%d)\n", OursPlayerShots(), RawPlayerShots(),
                                OursEnemyRays(), RawEnemyRays());
    // Comes after the last cast through our layer, and ends the scene here rather than during
    // static destruction at exit.
    OursSlot().reset();
}
