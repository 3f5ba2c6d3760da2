// The game's physics cost at level scale, through the components, against bare Bullet doing
// the same in the same run: bodies resting on static boxes (awake and asleep), queries right
// after one transform write, and creating and destroying many bodies.
#include "bench/physics/BodiesBench.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace {

// A power of two, so the step is exact in a float and adding it up brings in no rounding of its
// own.
constexpr float kStep = 1.0f / 64.0f;
constexpr int kRowLength = 50;
constexpr float kSpacing = 2.0f;
// Each body has a floor tile under it and a post beside it: twice as many static boxes.
const engine::Vec3 kTileSize{1.5f, 0.2f, 1.5f};
const engine::Vec3 kPostSize{0.2f, 2.0f, 0.2f};
const engine::Vec3 kBodySize{0.5f, 0.5f, 0.5f};

// Fills rows of 50 along x, then moves on in z: i = 53 is column 3 of row 1, at x = 6, z = 2. The
// height of -0.1 puts the top of a tile 0.2 thick at y = 0.
engine::Vec3 TileAt(int i) { return {(i % kRowLength) * kSpacing, -0.1f, (i / kRowLength) * kSpacing}; }
// The post stands from y = 0 to 2 and starts 0.8 from the tile's centre on x and z, clear of the
// tile, which ends at 0.75, and of the body, which ends at 0.25.
engine::Vec3 PostAt(int i) { return TileAt(i) + engine::Vec3{0.9f, 1.1f, 0.9f}; }
// The centre is at y = 0.26 and half the body's height is 0.25, so it starts 0.01 above its tile
// and drops into contact instead of starting inside it.
engine::Vec3 BodyAt(int i) { return TileAt(i) + engine::Vec3{0.0f, 0.36f, 0.0f}; }

struct ComponentScene final : bench::LiveScene {
    engine::testing::Harness harness;
    std::vector<engine::Rigidbody*> bodies;

    explicit ComponentScene(int count) {
        // Makes the game's fixed step equal to the step that the Bullet side passes to
        // stepSimulation.
        engine::Time::SetFixedStep(kStep);
        for (int i = 0; i < count; ++i) {
            StaticBox(TileAt(i), kTileSize);
            StaticBox(PostAt(i), kPostSize);
            engine::SceneObject& o = engine::SceneObject::Create("Crate");
            o.GetTransform().SetPosition(BodyAt(i));
            o.Add<engine::BoxCollider>().SetSize(kBodySize);
            // The pointers only refer to components that belong to their scene objects.
            bodies.push_back(&o.Add<engine::Rigidbody>());
        }
    }
    static void StaticBox(const engine::Vec3& at, const engine::Vec3& size) {
        engine::SceneObject& o = engine::SceneObject::Create("Wall");
        o.GetTransform().SetPosition(at);
        o.Add<engine::BoxCollider>().SetSize(size);
    }
    // One frame holding exactly one fixed step, the counterpart of the single step in
    // RawScene::Step.
    void Step() { harness.Frame({.unscaled = kStep, .fixedSteps = 1}); }
    bool AllAsleep() const {
        for (engine::Rigidbody* b : bodies)
            if (!b->IsSleeping()) return false;
        return true;
    }
};

// Settled: run until every body sleeps.
ComponentScene& Components(int count, bool settled) {
    // The settled flag is part of the key, so a settled level and an unsettled one of the same
    // size count as different scenes.
    const std::string key = "bodies/" + std::to_string(count) + (settled ? "/settled" : "");
    ComponentScene& s = bench::UseScene<ComponentScene>(key, count);
    // Gives up after 1200 steps, 18.75 simulated seconds, so callers that need sleep must check
    // it. A scene that already sleeps takes no step, and one with a body awake is settled again.
    if (settled)
        for (int i = 0; i < 1200 && !s.AllAsleep(); ++i) s.Step();
    return s;
}

// The components' default material (friction 0.6, averaged per pair): Bullet multiplies
// the two sides' friction, so each side gets the square root.
const float kRawFriction = std::sqrt(0.6f);

// The same level on a bare Bullet world: static boxes as static bodies, one box body each.
struct RawScene {
    // The order of the members matters. The world holds pointers to the four objects above it, so
    // they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet's box takes half extents, hence the 0.5 on all three shapes.
    btBoxShape tile{btVector3(kTileSize.x, kTileSize.y, kTileSize.z) * 0.5f};
    btBoxShape post{btVector3(kPostSize.x, kPostSize.y, kPostSize.z) * 0.5f};
    btBoxShape box{btVector3(kBodySize.x, kBodySize.y, kBodySize.z) * 0.5f};
    // The world keeps raw pointers to the bodies, so each has its own allocation and stays put
    // when the vector grows.
    std::vector<std::unique_ptr<btRigidBody>> statics, bodies;
    std::vector<btTransform> poses;

    explicit RawScene(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Spares Bullet from recomputing the bounds of inactive objects at each step, which would
        // otherwise weigh on the sleeping case.
        world.setForceUpdateAllAabbs(false);
        for (btBoxShape* s : {&tile, &post, &box}) {
            const btVector3 h = s->getHalfExtentsWithMargin();
            // The margin is a fifth of the smallest half extent, at most 0.04. Tile and post have
            // a smallest half extent of 0.1 and get 0.02; the body has 0.25, which would give
            // 0.05, and gets 0.04.
            s->setMargin(std::min(0.04f, std::min(h.x(), std::min(h.y(), h.z())) * 0.2f));
        }
        for (int i = 0; i < count; ++i) {
            AddStatic(tile, TileAt(i));
            AddStatic(post, PostAt(i));
            btVector3 inertia;
            box.calculateLocalInertia(1.0f, inertia);
            // There is no motion state, so poses are set on the body and read from it directly.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            const engine::Vec3 p = BodyAt(i);
            // Set before the body is added, because the world computes its first bounds from this
            // transform.
            bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            bodies.back()->setFriction(kRawFriction);
            world.addRigidBody(bodies.back().get());
        }
        // Step writes poses by body index, so there must be one for each body.
        poses.resize(bodies.size());
    }
    void AddStatic(btBoxShape& shape, const engine::Vec3& p) {
        // Zero mass makes a Bullet body static, so no inertia is needed.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        statics.push_back(std::make_unique<btRigidBody>(info));
        statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        statics.back()->setFriction(kRawFriction);
        world.addRigidBody(statics.back().get());
    }
    // The body vectors are declared after the world and so are freed before it. Removing the
    // bodies here keeps the world from holding pointers to freed ones.
    ~RawScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& b : statics) world.removeRigidBody(b.get());
    }
    // One step, then the poses of the awake bodies read back as the game writes them back.
    void Step() {
        // With zero substeps allowed, Bullet advances once by exactly the time given, with no
        // accumulator and no interpolation.
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
    }
    bool AllAsleep() const {
        // Only bodies Bullet has really put to sleep count; one that is merely ready to sleep does
        // not.
        for (const auto& b : bodies)
            if (b->getActivationState() != ISLAND_SLEEPING) return false;
        return true;
    }
    // Moves the first body as the game's transform write would.
    void Nudge(int tick);
};

// At most one bare level exists at a time, and these three describe it. The count of -1 matches no
// request, so the first call builds.
std::unique_ptr<RawScene> g_raw;
int g_rawCount = -1;
bool g_rawSettled = false;

RawScene& Raw(int count, bool settled) {
    // A settled level also serves a request for an unsettled one of the same size, but not the
    // other way round. After settled 1000, a request for unsettled 1000 reuses it, while 3000
    // builds anew.
    if (g_rawCount != count || (settled && !g_rawSettled)) {
        // Frees the old level before building the next, so the two never share memory.
        g_raw.reset();
        g_raw = std::make_unique<RawScene>(count);
        g_rawCount = count;
        g_rawSettled = false;
    }
    if (settled && !g_rawSettled) {
        for (int i = 0; i < 1200 && !g_raw->AllAsleep(); ++i) g_raw->Step();
        // Set even if the step limit ran out first; the sleeping benchmark checks AllAsleep for
        // itself.
        g_rawSettled = true;
    }
    return *g_raw;
}

// ---- resting bodies

void OursRestingAwake(benchmark::State& state) {
    ComponentScene& s = Components(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        // Woken in each iteration, since bodies at rest would otherwise fall asleep during the
        // run. Both sides time this loop along with the step.
        for (engine::Rigidbody* b : s.bodies) b->WakeUp();
        s.Step();
    }
}

void RawRestingAwake(benchmark::State& state) {
    RawScene& r = Raw(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        // Activating also restarts the body's count towards sleep.
        for (auto& b : r.bodies) b->activate(true);
        r.Step();
    }
}

void OursRestingAsleep(benchmark::State& state) {
    ComponentScene& s = Components(static_cast<int>(state.range(0)), true);
    // After this call the loop below runs no iterations, so an unsettled level reports an error
    // and not a misleading time.
    if (!s.AllAsleep()) state.SkipWithError("the bodies did not fall asleep");
    for (auto _ : state) s.Step();
}

void RawRestingAsleep(benchmark::State& state) {
    RawScene& r = Raw(static_cast<int>(state.range(0)), true);
    if (!r.AllAsleep()) state.SkipWithError("the bodies did not fall asleep");
    for (auto _ : state) r.Step();
}

// Google Benchmark appends the argument to the name, as in OursRestingAwake/1000, and
// PrintBodyRatios looks the results up in that form.
BENCHMARK(OursRestingAwake)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawRestingAwake)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursRestingAsleep)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawRestingAsleep)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// ---- queries after one transform write

constexpr int kQueryBodies = 1000;

// A ray down the row of bodies, from above the level.
struct Probe {
    int index = 0;
    engine::Vec3 origin, direction;
    // Jumps around the level in a fixed sequence, 13, 104, 741, 200 and so on. Each benchmark
    // starts its own probe from 0, so both sides ask the same questions.
    void Next() {
        index = (index * 7 + 13) % kQueryBodies;
        // The ray moves 0.4 in x for each unit it falls. Level with the top of its body it has
        // fallen 2.75 and is at x = 0.4 from the centre, past the side at 0.25; it goes on to meet
        // the tile at about x = 0.6.
        origin = BodyAt(index) + engine::Vec3{-0.7f, 3.0f, 0.1f};
        direction = engine::Vec3{0.4f, -1.0f, 0.0f}.Normalized();
    }
};

// The moved body alternates between two nearby poses.
engine::Vec3 Nudged(int tick) { return BodyAt(0) + engine::Vec3{(tick & 1) ? 0.01f : 0.0f, 0.0f, 0.0f}; }

// Defined here because it needs Nudged. It keeps the rotation and replaces only the position.
void RawScene::Nudge(int tick) {
    btRigidBody& moved = *bodies[0];
    const engine::Vec3 p = Nudged(tick);
    moved.setWorldTransform(btTransform(moved.getWorldTransform().getRotation(), btVector3(p.x, p.y, p.z)));
    // Queries search the broadphase by bounds, and no step runs before the next query to refresh
    // them. Without this call the query would search with the bounds of the old pose.
    world.updateSingleAabb(&moved);
    moved.activate(true);
}

void OursRayAfterWrite(benchmark::State& state) {
    ComponentScene& s = Components(kQueryBodies, true);
    engine::Transform& moved = s.bodies[0]->GetTransform();
    Probe probe;
    engine::RaycastHit hit;
    int tick = 0, hits = 0;
    for (auto _ : state) {
        // Incrementing first makes odd ticks write the 0.01 offset and even ticks the plain
        // position, so successive writes differ.
        moved.SetPosition(Nudged(++tick));
        probe.Next();
        hits += engine::Physics::Raycast(probe.origin, probe.direction, hit, 20.0f);
    }
    benchmark::DoNotOptimize(hits);
}

void RawRayAfterWrite(benchmark::State& state) {
    RawScene& r = Raw(kQueryBodies, true);
    Probe probe;
    int tick = 0, hits = 0;
    for (auto _ : state) {
        r.Nudge(++tick);
        probe.Next();
        const btVector3 from(probe.origin.x, probe.origin.y, probe.origin.z);
        // The direction has unit length, so this ray is 20 long, the same limit that
        // OursRayAfterWrite passes.
        const btVector3 to = from + btVector3(probe.direction.x, probe.direction.y, probe.direction.z) * 20.0f;
        // The callback keeps the closest hit so far, so each ray needs a fresh one.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        r.world.rayTest(from, to, cb);
        hits += cb.hasHit();
    }
    benchmark::DoNotOptimize(hits);
}

void OursOverlapAfterWrite(benchmark::State& state) {
    ComponentScene& s = Components(kQueryBodies, true);
    engine::Transform& moved = s.bodies[0]->GetTransform();
    Probe probe;
    // Far more room than needed: around a resting body, a sphere of radius 1 reaches that body and
    // its tile. The nearest post edge is about 1.13 away and the next tile 1.25.
    engine::Collider* found[64];
    int tick = 0, count = 0;
    for (auto _ : state) {
        moved.SetPosition(Nudged(++tick));
        probe.Next();
        count += engine::Physics::OverlapSphereNonAlloc(BodyAt(probe.index), 1.0f, found);
    }
    benchmark::DoNotOptimize(count);
}


void RawOverlapAfterWrite(benchmark::State& state) {
    RawScene& r = Raw(kQueryBodies, true);
    btSphereShape sphere(1.0f);
    // Never added to the world; it only carries the sphere and its pose into contactTest.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    Probe probe;
    int tick = 0, count = 0;
    for (auto _ : state) {
        r.Nudge(++tick);
        probe.Next();
        const engine::Vec3 c = BodyAt(probe.index);
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        // A new callback per query, so the count taken below belongs to one sphere.
        bench::RawOverlaps cb;
        cb.query = &query;
        r.world.contactTest(&query, cb);
        count += cb.count;
    }
    benchmark::DoNotOptimize(count);
}

BENCHMARK(OursRayAfterWrite);
BENCHMARK(RawRayAfterWrite);
BENCHMARK(OursOverlapAfterWrite);
BENCHMARK(RawOverlapAfterWrite);

// ---- creating and destroying bodies (in a level of 2,000 static boxes)

constexpr int kLevelStatics = 1000;  // tiles and posts: twice this many boxes

// Layers of 100 by 100, spaced 1.5 apart for boxes 0.5 wide, so none touch. i = 1234 lands at x =
// 51, z = 18 on the first layer, and 10000 bodies fill that layer exactly. At a height of 20 they
// are far above the posts, which end at 2.
engine::Vec3 FloatingAt(int i) {
    return {(i % 100) * 1.5f, 20.0f + (i / 10000) * 1.5f, ((i / 100) % 100) * 1.5f};
}

// Created as a spawner does it, and in the world once pushed; destroyed as the game does it,
// at the end of the frame.
struct Spawned {
    ComponentScene& scene;
    std::vector<engine::SceneObject*> objects;
    void Create(int count) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& o = engine::SceneObject::Create("Crate");
            o.GetTransform().SetPosition(FloatingAt(i));
            o.Add<engine::BoxCollider>().SetSize(kBodySize);
            // Without gravity the crates stay at their places in the air.
            o.Add<engine::Rigidbody>().SetUseGravity(false);
            objects.push_back(&o);
        }
        // Part of the timed work: the cost of creating includes getting the bodies into the
        // physics world, as addRigidBody does on the bare side.
        engine::Physics::SyncTransforms();
        engine::Physics::World().Flush();
    }
    void Destroy() {
        for (engine::SceneObject* o : objects) engine::Destroy(engine::Ref<engine::Object>(o));
        // The pointers are dropped before the frame below, in which the objects go away.
        objects.clear();
        // Zero fixed steps, so the time for destroying holds no simulation step.
        scene.harness.Frame({.unscaled = kStep, .fixedSteps = 0});
    }
};

void OursCreateBodies(benchmark::State& state) {
    Spawned spawned{Components(kLevelStatics, false), {}};
    for (auto _ : state) {
        spawned.Create(static_cast<int>(state.range(0)));
        // Cleaning up is off the clock, and it leaves each iteration to start from the same level.
        state.PauseTiming();
        spawned.Destroy();
        state.ResumeTiming();
    }
    // Counts bodies, not batches, so the reported rate is bodies per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OursDestroyBodies(benchmark::State& state) {
    Spawned spawned{Components(kLevelStatics, false), {}};
    for (auto _ : state) {
        // The reverse of OursCreateBodies: here only the destruction is timed.
        state.PauseTiming();
        spawned.Create(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        spawned.Destroy();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct RawSpawned {
    // Shared by all the bodies and declared before them, so it outlives them.
    btBoxShape box{btVector3(kBodySize.x, kBodySize.y, kBodySize.z) * 0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    void Create(btDiscreteDynamicsWorld& world, int count) {
        btVector3 inertia;
        // One shape and one mass, so the inertia is worked out once for the batch.
        box.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            const engine::Vec3 p = FloatingAt(i);
            bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addRigidBody(bodies.back().get());
            // Must follow addRigidBody, which gives the body the world's gravity and would
            // overwrite an earlier zero.
            bodies.back()->setGravity(btVector3(0, 0, 0));
        }
    }
    void Destroy(btDiscreteDynamicsWorld& world) {
        // Removed first, then freed, since the world refers to the bodies by raw pointer.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        bodies.clear();
    }
};

void RawCreateBodies(benchmark::State& state) {
    // Uses the same 1000-tile level as the component side. The spawned bodies are gone again
    // before the function ends, so the shared level can be reused.
    RawScene& r = Raw(kLevelStatics, false);
    RawSpawned spawned;
    for (auto _ : state) {
        spawned.Create(r.world, static_cast<int>(state.range(0)));
        state.PauseTiming();
        spawned.Destroy(r.world);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RawDestroyBodies(benchmark::State& state) {
    RawScene& r = Raw(kLevelStatics, false);
    RawSpawned spawned;
    for (auto _ : state) {
        state.PauseTiming();
        spawned.Create(r.world, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        spawned.Destroy(r.world);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(OursCreateBodies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawCreateBodies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(OursDestroyBodies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawDestroyBodies)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A target of 0 prints none.
void PrintLine(const std::string& what, std::optional<double> r, double target = 0) {
    // A missing measurement leaves its line out of the table.
    if (!r) return;
    if (target > 0) std::printf("  %-38s %.2f  (target <= %.1f)\n", what.c_str(), *r, target);
    else std::printf("  %-38s %.2f\n", what.c_str(), *r);
}

}  // namespace

namespace bench {

namespace {
std::string g_liveKey;
std::unique_ptr<LiveScene> g_live;
}  // namespace

// Null when there is no scene or the key differs. The caller does not own the result, which lasts
// until the next ReplaceScene.
LiveScene* CurrentScene(const std::string& key) { return g_live && g_liveKey == key ? g_live.get() : nullptr; }

void ReplaceScene(const std::string& key, std::unique_ptr<LiveScene> scene) {
    // Destroys the old scene before the new one is stored, so pointers handed out by CurrentScene
    // end here. Passing null leaves no current scene, whatever the key.
    g_live.reset();
    g_live = std::move(scene);
    g_liveKey = key;
}

void PrintBodyRatios(const Times& times) {
    std::printf("\nbodies through the components / bare Bullet, best runs (lower is better)\n");
    for (const char* n : {"1000", "3000"}) {
        const std::string arg = std::string("/") + n;
        PrintLine("resting awake, " + std::string(n) + " bodies", BestRatio(times, "OursRestingAwake" + arg, "RawRestingAwake" + arg), 1.3);
        PrintLine("resting asleep, " + std::string(n) + " bodies", BestRatio(times, "OursRestingAsleep" + arg, "RawRestingAsleep" + arg), 1.3);
    }
    PrintLine("ray after one write, 1000 bodies", BestRatio(times, "OursRayAfterWrite", "RawRayAfterWrite"),
              1.3);
    PrintLine("overlap after one write, 1000 bodies",
              BestRatio(times, "OursOverlapAfterWrite", "RawOverlapAfterWrite"), 1.3);
    for (const char* op : {"Create", "Destroy"})
        for (const char* n : {"1000", "10000"}) {
            // Compared as a std::string, so the text decides and not the pointer.
            const std::string what = std::string(op == std::string("Create") ? "creating " : "destroying ") + n;
            PrintLine(what, BestRatio(times, std::string("Ours") + op + "Bodies/" + n,
                                      std::string("Raw") + op + "Bodies/" + n));
        }
    // Linear: a body of 10,000 costs what a body of 1,000 does. Bare Bullet's own insertion
    // grows too; its line shows by how much.
    auto growth = [&](const std::string& name) -> std::optional<double> {
        const auto small = times.Best(name + "/1000");
        const auto large = times.Best(name + "/10000");
        // No figure without both times, or with a small time that is zero or not a number, which
        // would spoil the division.
        if (!small || !large || !(*small > 0)) return std::nullopt;
        // Cost per body at 10000 over cost per body at 1000. If 1000 took 2 ms and 10000 took 30
        // ms, that is 0.003 / 0.002 = 1.5, just at the target for creating; 1.0 would be perfectly
        // linear.
        return (*large / 10000) / (*small / 1000);
    };
    PrintLine("per body, creating 10000 / 1000", growth("OursCreateBodies"), 1.5);
    PrintLine("  bare Bullet", growth("RawCreateBodies"));
    PrintLine("per body, destroying 10000 / 1000", growth("OursDestroyBodies"));
    PrintLine("  bare Bullet", growth("RawDestroyBodies"));
}

}  // namespace bench
