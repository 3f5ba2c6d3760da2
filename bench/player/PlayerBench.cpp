// A fixed step of the player pressed into a corner among 200 props, through the movement
// component, against the same queries made straight on engine::Physics (the ground slabs,
// the room-to-stand spheres, the edge ray, the overlap and the penetrations of each
// sub-step) in the same run. Both end by moving the body and the player's root to the
// step's result, which every step must do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <array>
#include <memory>
#include <vector>
#include <string>

#include "app/AllTypes.h"
#include "framework/engine/TransformExtensions.h"
#include "bench/support/Ratios.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/state/GameConfig.h"
#include "game/state/Layer.h"
#include "game/state/LayerMasks.h"
#include "platform/assets/Assets.h"
#include "platform/assets/testing.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/storage/testing.h"

namespace {

using engine::Vec3;
constexpr float kStep = 1.0f / 64.0f;
constexpr int kProps = 200;

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
    return o;
}

engine::BoxCollider& Box(const Vec3& center, const Vec3& size, int layer) {
    engine::SceneObject& o = engine::SceneObject::Create("Box");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(center);
    auto& box = o.Add<engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

// AddValue("Game.ShoeType", "Default Shoe") adds Values/Default Shoe.asset with the _guid
// bench-Default Shoe. Both strings go into the JSON unescaped, so neither may hold a quote or
// backslash.
void AddValue(const std::string& type, const std::string& name) {
    engine::Assets::AddFile("Values/" + name + ".asset",
                            R"({"type":")" + type + R"(","fields":{"_guid":"bench-)" + name + R"("}})");
}

// Lets registration run as the first member of CornerScene, before prefs and harness are
// constructed.
struct Registered {
    Registered() { RegisterAllTypes(); }
};

// The pointers own nothing: they refer to objects made in the constructor and are good only while
// this scene lives.
struct CornerScene {
    Registered registered;
    engine::testing::ScopedMemoryPreferences prefs;
    engine::testing::Harness harness;
    Game::PlayerMovement* movement = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    engine::Transform* root = nullptr;
    std::vector<engine::Collider*> playerColliders;

    CornerScene() {
        engine::Log::SetDefaultSinksEnabled(false);
        for (const char* name : {"Alcohol", "Shellshock", "Sugar"}) AddValue("Game.Influence", name);
        AddValue("Game.ShoeType", "Default Shoe");
        engine::testing::AssetStore::Add("GameConfig", std::make_unique<Game::GameConfig>());
        Game::Layer::ApplyCollisionSettings();
        engine::Time::SetFixedStep(kStep);
        Box({0, -0.5f, 0}, {60, 1, 60}, Game::Layer::Floor);
        Box({1.05f, 1.5f, 0}, {0.1f, 3, 4}, Game::Layer::Wall);  // the corner at (1, 1)
        Box({0, 1.5f, 1.05f}, {4, 3, 0.1f}, Game::Layer::Wall);
        for (int i = 0; i < kProps; ++i) {
            // Rows of 15, 1.2 apart, on the far side of the origin from the corner; prop 199 is in
            // column 4 of row 13, at x -6.8, z -17.6.
            const Vec3 at{-2.0f - static_cast<float>(i % 15) * 1.2f, 0.25f, -2.0f - static_cast<float>(i / 15) * 1.2f};
            Box(at, {0.5f, 0.5f, 0.5f}, Game::Layer::Prop).Owner().Add<engine::Rigidbody>().SetMass(5.0f);
        }
        // Props near enough to be in the player's overlap sphere.
        Box({-0.3f, 0.25f, 0.2f}, {0.4f, 0.5f, 0.4f}, Game::Layer::Prop);
        Box({0.2f, 0.25f, -0.4f}, {0.4f, 0.5f, 0.4f}, Game::Layer::Prop);

        engine::SceneObject& root = engine::SceneObject::Create("Player");
        this->root = &root.GetTransform();
        // Stays inactive while the parts are put together, so that _mainCamera, _headCollider and
        // the colliders are in place when the tree becomes active.
        root.SetActive(false);
        root.GetTransform().SetPosition({0.3f, 0, 0.3f});
        body = &Child(root, "Body");
        body->SetLayer(Game::Layer::Player);
        auto& rb = body->Add<engine::Rigidbody>();
        rigidbody = &rb;
        rb.SetKinematic(true);
        rb.SetMass(70);
        auto& torso = body->Add<engine::BoxCollider>();
        // With the offset below, the torso spans y 0.45 to 1.4, and the head sphere 0.95 to 1.75,
        // so 0.45 stays free above the ground.
        torso.SetSize({0.8f, 0.95f, 0.8f});
        torso.SetCenterOffset({0, 0.925f, 0});
        engine::SceneObject& head = Child(*body, "Head");
        head.SetLayer(Game::Layer::Player);
        head.GetTransform().SetLocalPosition({0, 1.35f, 0});
        auto& sphere = head.Add<engine::SphereCollider>();
        sphere.SetRadius(0.4f);
        playerColliders = {&torso, &sphere};
        movement = &body->Add<Game::PlayerMovement>();
        engine::SceneObject& rig = Child(root, "CameraRig");
        auto& camera = rig.Add<engine::Camera>();
        rig.Add<Game::PlayerCamera>()._mainCamera = engine::Ref<engine::Camera>(&camera);
        root.Add<Game::Health>();
        root.Add<Game::Player>()._headCollider = engine::Ref<engine::SphereCollider>(&sphere);
        root.SetActive(true);
        movement->Move(Vec3{1, 0, 1});
        harness.Run(256, {.unscaled = kStep});  // pressed into the corner, the props asleep
    }
};

// Both benchmarks share this scene, built on first use. The pointer itself is returned by
// reference so that PrintRatios can destroy the scene; a later call would build a new one.
std::unique_ptr<CornerScene>& Scene() {
    static std::unique_ptr<CornerScene> scene;
    if (!scene) scene = std::make_unique<CornerScene>();
    return scene;
}

void OursPlayerStep(benchmark::State& state) {
    CornerScene& s = *Scene();
    for (auto _ : state) {
        // Called directly rather than through the harness, so the time holds the movement's step
        // and not a whole frame.
        s.movement->OnFixedStep();
        benchmark::DoNotOptimize(s.movement->Velocity());
    }
}
BENCHMARK(OursPlayerStep);

// The movement's queries for the same pose and velocity, with none of the component's
// bookkeeping.
void RawPlayerStep(benchmark::State& state) {
    CornerScene& s = *Scene();
    const engine::LayerMask mask = Game::LayerMasks::ThingsPlayerCanCollideWith;
    // Read once before the loop: each iteration starts again from this pose and velocity, so all
    // do the same work.
    const Vec3 start = s.body->GetTransform().Position();
    const Vec3 velocity = s.movement->Velocity();
    std::array<engine::RaycastHit, 64> hits{};
    std::array<engine::Collider*, 64> colliders{};
    const float r = 0.39f;
    // Each slab is as long as the diameter of a circle of radius r and as wide as a tenth of its
    // half circumference: 0.39 * pi / 10 is about 0.123, half of it 0.061. Ten of them, turned 18
    // degrees apart, cover the circle.
    const Vec3 half{r, 0.005f, r * 3.14159274f / 20.0f};
    for (auto _ : state) {
        Vec3 position = start;
        // Probed where gravity would take the body, as the step does before it finds ground.
        const Vec3 center = position + Vec3{velocity.x, -9.81f * 2.5f * kStep, velocity.z} * kStep;
        float best = -1e30f;
        Vec3 bestPoint;
        for (int i = 0; i < 10; ++i) {
            // Angles run 9, 27, up to 171 degrees; the slabs reach both ways from the centre, so
            // half a turn is enough.
            const engine::Quat turn = engine::Quat::FromEuler(0, (static_cast<float>(i) + 0.5f) * 18.0f, 0);
            // The slab's underside starts 0.5 above center and ends level with it. Since center
            // lies about 0.006 below the body (24.525 / 4096), ground at the body's own height is
            // within reach.
            const int n = engine::Physics::BoxCastNonAlloc(center + Vec3{0, 0.505f, 0}, half, Vec3::Down(), hits, turn,
                                                           0.5f, mask, engine::TriggerMode::Ignore);
            for (int h = 0; h < n; ++h) {
                const engine::RaycastHit& hit = hits[static_cast<size_t>(h)];
                // The cheap height test goes first, so only a hit higher than the best so far pays
                // for the sphere check.
                if (!(hit.point.y > best)) continue;
                if (hit.distance == 0.0f && hit.point.SqrLength() < 1e-10f) continue;  // started inside
                const Vec3 p = hit.point;
                // A hit counts as ground only if the space 0.5 above center, straight over it, is
                // free; a blocked one leaves best as it was.
                if (engine::Physics::CheckSphere({p.x, center.y + 0.5f, p.z}, 0.01f, mask, engine::TriggerMode::Ignore))
                    continue;
                best = p.y;
                bestPoint = p;
            }
        }
        engine::RaycastHit edge;
        benchmark::DoNotOptimize(engine::Physics::Raycast(bestPoint + Vec3{0, 0.1f, 0}, Vec3::Down(), edge, 0.2f, mask,
                                                          engine::TriggerMode::Ignore));
        position += Vec3{velocity.x, 0, velocity.z} * kStep;
        for (int iteration = 0; iteration < engine::Physics::SolverIterations(); ++iteration) {
            const int n = engine::Physics::OverlapSphereNonAlloc(position + Vec3{0, 0.875f, 0}, 1.375f, colliders, mask,
                                                                 engine::TriggerMode::Ignore);
            Vec3 total;
            for (int c = 0; c < n; ++c) {
                engine::Collider* other = colliders[static_cast<size_t>(c)];
                for (engine::Collider* mine : s.playerColliders) {
                    Vec3 dir;
                    float d = 0;
                    const engine::Transform& t = mine->GetTransform();
                    // The torso sits on the body itself and needs no offset; the head's local
                    // position is added as it stands, which equals the world offset while the body
                    // is unrotated and unscaled.
                    const Vec3 offset = &t == &s.body->GetTransform() ? Vec3{} : t.LocalPosition();
                    if (engine::Physics::ComputePenetration(*mine, position + offset, t.Rotation(), *other,
                                                            other->GetTransform().Position(),
                                                            other->GetTransform().Rotation(), dir, d)) {
                        // Applied at once, so the next pair is tested from the corrected position
                        // and doesn't push out the same depth again.
                        position += dir * d;
                        total += dir * d;
                    }
                }
            }
            // A pass whose pushes add up to less than 0.00001 ends the loop early; otherwise it
            // runs up to SolverIterations() passes.
            if (total.SqrLength() < 1e-10f) break;
        }
        s.rigidbody->MovePosition(position);
        s.body->GetTransform().SetPosition(position);
        Framework::TransformExtensions::SetPositionAndRotation(*s.root, position, s.body->GetTransform().Rotation(), true);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(RawPlayerStep);

}  // namespace

void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/raw queries, best runs (lower is better; target <= 1.2)\n");
    if (const auto r = BestRatio(times, "OursPlayerStep", "RawPlayerStep"))
        std::printf("  %-14s %.2f (a fixed step pressed into a corner among %d props)\n", "PlayerStep", *r, kProps);
    // Destroys the scene here, while the program is still running, rather than among the statics
    // at exit.
    Scene().reset();
}
