#pragma once
// Level-world tests: levels built in code (the level tools' fixtures or hand-made rooms), a
// bare player placed by the test, and counting fakes in the enemy manager's and the HUD's
// slots. Frames are 1/64 s, one fixed step each. The log is captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/AlertLevel.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "game/state/Layer.h"
#include "game/state/LevelManager.h"
#include "game/world/FloorTile.h"
#include "game/world/Room.h"
#include "game/world/RoomManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/testing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/testing.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tools/level/Fixtures.h"
#include "tools/level/LevelScene.h"

namespace rooms_test {

inline constexpr float kFrame = 1.0f / 64.0f;

// One hand-made room: its tiles' cells and its relations by index.
struct RoomPlan {
    std::vector<std::pair<int, int>> cells;
    std::vector<int32_t> visible;
    std::vector<int32_t> attackable;
    std::vector<engine::Vec3> portals;
};

struct NoiseAlert {
    engine::Vec3 point;
    float distance = 0.0f;
    Game::AlertLevel level{};
    bool isNoise = false;
};

class RoomsTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Game::ScopedServiceSlots slots;
    Game::ScopedSlots gameSlots;
    int attackerQuestions = 0;  // calls asking for attackers (each breach that changed rooms)
    bool attackersPresent = false;
    std::vector<NoiseAlert> alerts;
    LevelTools::BuiltLevel level;

    void SetUp() override {
        // The game data the doors and kicks name.
        for (const char* name : {"Bullet", "Collision", "Door", "Explosion", "Kick"})
            player_test::AddValue("Game.DamageType", name);
        for (const char* name : {"Charge Kick", "Flying Kick", "Roundhouse Kick", "Stomp Kick", "Normal Kick",
                                 "Sliding Kick"})
            player_test::AddValue("Game.PlayerMeleeAttack", name);
        for (const char* name : {"Drinking", "Kicking", "Shooting", "Throwing"})
            player_test::AddValue("Game.TutorialPrompt", name);
        gameSlots->areAttackersPresent = [this] {
            ++attackerQuestions;
            return attackersPresent;
        };
        slots->alertNearbyEnemies = [this](const engine::Vec3& p, float d, Game::AlertLevel l, bool noise) {
            alerts.push_back({p, d, l, noise});
        };
    }

    // A bare player standing at the point.
    Game::Player& PlacePlayer(const engine::Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create("Player");
        o.SetLayer(Game::Layer::Player);
        o.GetTransform().SetPosition(at);
        return o.Add<Game::Player>();
    }

    // Builds the level's objects (the room manager not yet).
    void Build(const LevelTools::LevelPlan& plan) {
        level = LevelTools::BuildLevel(plan);
        ASSERT_TRUE(level.Ok()) << (level.Report().errors.empty() ? "" : level.Report().errors[0]);
    }

    // A level manager whose baked rooms are the specs, each tile a floor tile at its cell.
    void HandMade(const std::vector<RoomPlan>& rooms) {
        engine::SceneObject& manager = engine::SceneObject::Create("Level Manager");
        manager.SetActive(false);
        Game::LevelManager& lm = manager.Add<Game::LevelManager>();
        for (const RoomPlan& plan : rooms) {
            Game::BakedRoomData data;
            for (const auto& [x, z] : plan.cells) {
                engine::SceneObject& t = engine::SceneObject::Create("Tile");
                t.GetTransform().SetPosition({static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f});
                data.FloorTiles.emplace_back(&t.Add<Game::FloorTile>());
            }
            data.VisibleRoomIndices = plan.visible;
            data.AttackableRoomIndices = plan.attackable;
            data.CullingPortals = plan.portals;
            lm._bakedRoomData.push_back(std::move(data));
        }
        manager.SetActive(true);
    }

    // A bare enemy standing at the point.
    Game::Enemy& Enemy(const engine::Vec3& at) {
        engine::SceneObject& o = engine::SceneObject::Create("Enemy");
        o.GetTransform().SetPosition(at);
        return o.Add<Game::Enemy>();
    }

    Game::RoomManager& MakeRoomManager() {
        return engine::SceneObject::Create("Room Manager").Add<Game::RoomManager>();
    }

    static Game::Room& RoomAt(const Game::RoomManager& m, size_t index) {
        EXPECT_LT(index, m.Rooms().size());
        return *m.Rooms().at(index);
    }

    void Frames(int n = 1) { h.Run(n, {.unscaled = kFrame}); }

    // Destroys every root object of the scene but `keep`, and runs a frame.
    void ClearScene(const engine::SceneObject* keep = nullptr) {
        for (engine::SceneObject* root : h.StartingScene().RootObjects())
            if (root != keep) engine::Destroy(engine::Ref<engine::Object>(root));
        Frames();
    }
};

}  // namespace rooms_test
