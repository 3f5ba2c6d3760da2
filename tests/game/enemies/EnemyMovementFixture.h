#pragma once
// Walking enemies on a real physics world with a navigation mesh baked from the level's
// floors and walls: least enemies made of health and a movement, and a behaviour that calls
// a test's code inside every frame, as an enemy state does.
#include <functional>

#include "game/enemies/EnemyMovement.h"
#include "game/player/Health.h"
#include "game/state/LayerMasks.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/PlayerFixture.h"

namespace enemy_test {

using engine::Vec3;
using rig_test::kFrame;

// Runs its call inside every frame's per-frame pass.
class EachFrame final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EachFrame, engine::Behaviour, "EnemyTest.EachFrame");

public:
    std::function<void()> call;

protected:
    void OnFrame() override {
        if (call) call();
    }
};

class MovementFixture : public rig_test::PlayerWorldFixture {
protected:
    // Bakes the mesh from the floors and walls made so far.
    static void BakeLevel() {
        engine::SceneObject::Create("Level").Add<engine::NavMeshSettings>().SetLayers(
            static_cast<engine::LayerMask>(Game::LayerMasks::Floor | Game::LayerMasks::Wall));
        engine::NavMesh::Rebuild();
        ASSERT_TRUE(engine::NavMesh::HasMesh());
    }
    // A 40 m floor with its mesh.
    static void FlatLevel() {
        Floor();
        BakeLevel();
    }

    // A least enemy at `at` facing `yaw`: health and a movement on its root.
    static Game::EnemyMovement& MakeWalker(const Vec3& at, float yaw = 0.0f) {
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        root.SetActive(false);
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        root.Add<Game::Health>();
        auto& movement = root.Add<Game::EnemyMovement>();
        root.SetActive(true);
        return movement;
    }

    // Calls `call` inside every following frame.
    static void EveryFrame(std::function<void()> call) {
        engine::SceneObject::Create("Driver").Add<EachFrame>().call = std::move(call);
    }

    static Vec3 PositionOf(const Game::EnemyMovement& m) { return m.GetTransform().Position(); }
    static float Flat(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, 0.0f, a.z - b.z).Length(); }
};

}  // namespace enemy_test
