// Ray casts and sphere overlaps over 1,000 static boxes: our physics world against the same
// calls made on a bare Bullet world built from the same boxes. Prints time ratios.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/physics/BodiesBench.h"
#include "bench/support/Lcg.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace {

// Scene() lays the boxes on a 10 by 10 by 10 grid, so another count changes how many z layers
// there are.
constexpr int kBoxes = 1000;
constexpr int kQueries = 256;

struct Box {
    engine::Vec3 position, size;
    engine::Quat rotation;
};

struct Query {
    engine::Vec3 origin, direction;
};

// Input for both sides. The seed is fixed, so each run gets the same boxes and queries; the draws
// share one generator, so adding, dropping or reordering one changes those after it.
struct Scene {
    std::vector<Box> boxes;
    std::vector<Query> rays;
    std::vector<engine::Vec3> spheres;
    Scene() {
        bench::Lcg rng(12345u);
        for (int i = 0; i < kBoxes; ++i) {
            // Box 345 gets x 5, y 4, z 3, so its centre lies near (20, 16, 12).
            const int x = i % 10, y = (i / 10) % 10, z = i / 100;
            // Only x and z are jittered: with heights of at most 2.5 at a spacing of 4, a gap of
            // 1.5 or more stays between the y layers.
            boxes.push_back({{x * 4.0f + rng.Range(-0.5f, 0.5f), y * 4.0f, z * 4.0f + rng.Range(-0.5f, 0.5f)},
                             {rng.Range(0.5f, 2.5f), rng.Range(0.5f, 2.5f), rng.Range(0.5f, 2.5f)},
                             engine::Quat::FromEuler(0, rng.Range(0, 90), 0)});
        }
        for (int i = 0; i < kQueries; ++i) {
            const engine::Vec3 o{rng.Range(-2, 38), rng.Range(-2, 38), rng.Range(-2, 38)};
            const engine::Vec3 d = engine::Vec3{rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)}.Normalized();
            // A draw that leaves no usable direction falls back to forward, so that each ray has a
            // unit direction and its end point lies kRayLength away.
            rays.push_back({o, d.SqrLength() > 0 ? d : engine::Vec3::Forward()});
            spheres.push_back({rng.Range(0, 36), rng.Range(0, 36), rng.Range(0, 36)});
        }
    }
};

const Scene& TheScene() {
    static const Scene s;
    return s;
}

constexpr float kRayLength = 50.0f;
constexpr float kSphereRadius = 1.5f;

struct Ours {
    engine::PhysicsWorld world;
    Ours() {
        for (const Box& b : TheScene().boxes)
            world.CreateCollider(engine::ColliderShape::Box({}, b.size), {b.position, b.rotation});
        world.Flush();
    }
};

// The bare Bullet side. Member order matters: the dispatcher takes the address of config, and the
// world takes those of all three above it, so they must be constructed first.
struct Raw {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Bullet keeps plain pointers to shapes and objects and doesn't own them; holding each by
    // unique_ptr keeps its address fixed while the vectors grow.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    Raw() {
        for (const Box& b : TheScene().boxes) {
            // btBoxShape takes half extents, whereas Box::size is the full size.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            const float minHalf = std::min(b.size.x, std::min(b.size.y, b.size.z)) * 0.5f;
            // The margin is a fifth of the smallest half extent, capped at 0.04. The thinnest box
            // here, 0.5 across, would give 0.05, so the cap applies to them all; a box under 0.4
            // would get less.
            shapes.back()->setMargin(std::min(0.04f, minHalf * 0.2f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                                             btVector3(b.position.x, b.position.y, b.position.z)));
            // The mask leaves out the static group, so the broadphase makes no pairs among the
            // boxes, while queries with Bullet's default filter still reach them.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(o));
        }
        world.updateAabbs();
    }
};

// Built on the first call, which the benchmarks make ahead of their timed loops.
Ours& TheOurs() {
    static Ours o;
    return o;
}
Raw& TheRaw() {
    static Raw r;
    return r;
}

void OursRaycast(benchmark::State& s) {
    Ours& o = TheOurs();
    engine::WorldHit hit;
    int hits = 0;
    for (auto _ : s)
        for (const Query& q : TheScene().rays) hits += o.world.Raycast(q.origin, q.direction, hit, kRayLength);
    benchmark::DoNotOptimize(hits);
}

void RawRaycast(benchmark::State& s) {
    Raw& r = TheRaw();
    int hits = 0;
    for (auto _ : s)
        for (const Query& q : TheScene().rays) {
            const btVector3 from(q.origin.x, q.origin.y, q.origin.z);
            const btVector3 to = from + btVector3(q.direction.x, q.direction.y, q.direction.z) * kRayLength;
            // The callback keeps the closest hit so far, so each ray needs a new one; a reused one
            // would cut the next ray short at the old fraction.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            r.world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    benchmark::DoNotOptimize(hits);
}

// The same boxes as scene objects with box colliders, queried through Physics (which first
// checks every collider's transform for moves).
struct Components final : bench::LiveScene {
    engine::testing::Harness harness;
    Components() {
        for (const Box& b : TheScene().boxes) {
            engine::SceneObject& o = engine::SceneObject::Create("Box");
            o.GetTransform().SetWorldPose(b.position, b.rotation);
            o.Add<engine::BoxCollider>().SetSize(b.size);
        }
        engine::Physics::SyncTransforms();
    }
};

// The key must stand for this type alone: UseScene casts the current scene under that key to
// Components without a check.
Components& TheComponents() { return bench::UseScene<Components>("boxes"); }

void ComponentsRaycast(benchmark::State& s) {
    // Called for its effect: Physics::Raycast names no world, so this scene must be the current
    // one before the loop starts.
    TheComponents();
    engine::RaycastHit hit;
    int hits = 0;
    for (auto _ : s)
        for (const Query& q : TheScene().rays) hits += engine::Physics::Raycast(q.origin, q.direction, hit, kRayLength);
    benchmark::DoNotOptimize(hits);
}

void OursOverlapSphere(benchmark::State& s) {
    Ours& o = TheOurs();
    // Same capacity as RawOverlaps::found, so neither side can report more than 64 per sphere.
    engine::ColliderId buffer[64];
    int found = 0;
    for (auto _ : s)
        for (const engine::Vec3& c : TheScene().spheres) found += o.world.OverlapSphereNonAlloc(c, kSphereRadius, buffer);
    benchmark::DoNotOptimize(found);
}


void RawOverlapSphere(benchmark::State& s) {
    Raw& r = TheRaw();
    btSphereShape sphere(kSphereRadius);
    // Never added to the world; contactTest takes it as an argument, so one object can be moved
    // from centre to centre.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    int found = 0;
    for (auto _ : s)
        for (const engine::Vec3& c : TheScene().spheres) {
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            // Made anew for each sphere, since count and found carry over from one contactTest to
            // the next.
            bench::RawOverlaps cb;
            cb.query = &query;
            r.world.contactTest(&query, cb);
            found += cb.count;
        }
    benchmark::DoNotOptimize(found);
}

// Compared by their best runs (run with --benchmark_repetitions on the noisy shared machine).
BENCHMARK(OursRaycast);
BENCHMARK(RawRaycast);
BENCHMARK(ComponentsRaycast);
BENCHMARK(OursOverlapSphere);
BENCHMARK(RawOverlapSphere);

// Runs the two sides in alternating rounds and compares their fastest rounds, so that load
// from elsewhere on the machine falls on both alike.
double InterleavedRatio(const std::function<void()>& ours, const std::function<void()>& raw) {
    using Clock = std::chrono::steady_clock;
    double bestOurs = 1e30, bestRaw = 1e30;
    for (int round = 0; round < 200; ++round) {
        // t1 ends one side and starts the other. If the fastest rounds are 0.66 ms for ours and
        // 0.60 ms for raw, the result is 1.10.
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        raw();
        const auto t2 = Clock::now();
        bestOurs = std::min(bestOurs, std::chrono::duration<double>(t1 - t0).count());
        bestRaw = std::min(bestRaw, std::chrono::duration<double>(t2 - t1).count());
    }
    return bestOurs / bestRaw;
}

void PrintInterleaved() {
    int sink = 0;
    auto oursRays = [&] {
        engine::WorldHit hit;
        for (const Query& q : TheScene().rays) sink += TheOurs().world.Raycast(q.origin, q.direction, hit, kRayLength);
    };
    auto rawRays = [&] {
        for (const Query& q : TheScene().rays) {
            const btVector3 from(q.origin.x, q.origin.y, q.origin.z);
            const btVector3 to = from + btVector3(q.direction.x, q.direction.y, q.direction.z) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            TheRaw().world.rayTest(from, to, cb);
            sink += cb.hasHit();
        }
    };
    auto componentRays = [&] {
        engine::RaycastHit hit;
        for (const Query& q : TheScene().rays) sink += engine::Physics::Raycast(q.origin, q.direction, hit, kRayLength);
    };
    auto oursSpheres = [&] {
        engine::ColliderId buffer[64];
        for (const engine::Vec3& c : TheScene().spheres)
            sink += TheOurs().world.OverlapSphereNonAlloc(c, kSphereRadius, buffer);
    };
    btSphereShape sphere(kSphereRadius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    auto rawSpheres = [&] {
        for (const engine::Vec3& c : TheScene().spheres) {
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            bench::RawOverlaps cb;
            cb.query = &query;
            TheRaw().world.contactTest(&query, cb);
            sink += cb.count;
        }
    };
    // Another scene may be current by now, so the boxes are made current again, and outside the
    // timing, before componentRays casts into them.
    TheComponents();
    std::printf("\ninterleaved rounds, fastest of 200 each (target <= 1.2)\n");
    std::printf("  %-14s %.2f\n", "Raycast", InterleavedRatio(oursRays, rawRays));
    std::printf("  %-14s %.2f\n", "OverlapSphere", InterleavedRatio(oursSpheres, rawSpheres));
    std::printf("  %-14s %.2f (through the components)\n", "Raycast", InterleavedRatio(componentRays, rawRays));
    benchmark::DoNotOptimize(sink);
}

}  // namespace

void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/raw Bullet, best runs (lower is better; target <= 1.2)\n");
    // Each name is joined to a prefix, as in "Ours" + "Raycast", and must match a registered
    // benchmark function; an operation with no ratio gets no line.
    for (const std::string op : {"Raycast", "OverlapSphere"}) {
        if (const auto r = Ratio(times.Best("Ours" + op), times.Best("Raw" + op)))
            std::printf("  %-14s %.2f\n", op.c_str(), *r);
    }
    if (const auto r = Ratio(times.Best("ComponentsRaycast"), times.Best("RawRaycast")))
        std::printf("  %-14s %.2f (through the components, with the move check)\n", "Raycast", *r);
    PrintInterleaved();
    PrintBodyRatios(times);
    // The scenes go before the statics they use.
    ReplaceScene("", nullptr);
}
