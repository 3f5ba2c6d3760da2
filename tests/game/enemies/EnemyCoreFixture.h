#pragma once
// Enemies built in code on the player tests' physics world: a root with the enemy, its
// health and a box body on the enemy layer; a rig child; optional body parts with their own
// bodies. Rooms are fakes in the enemies' world slots; the enemy manager and the gameplay
// manager are real when a test makes them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Health.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/player/Weapon.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "game/state/LevelManager.h"
#include "game/world/FloorTile.h"
#include "game/world/Room.h"
#include "game/world/RoomManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/enemies/EnemyMovementFixture.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace enemy_test {

// Records what happens to it: entries and exits in one shared log.
class LoggedState : public Game::EnemyState {
    ENGINE_TYPE_NO_MEMBERS(LoggedState, Game::EnemyState, "EnemyTest.LoggedState");

public:
    inline static std::vector<std::string> events;
    int frames = 0;
    void OnStateExit() override { events.push_back("exit " + ToString()); }

protected:
    void OnCreate() override {
        EnemyState::OnCreate();
        events.push_back("enter " + ToString());
    }
    void OnFrame() override { ++frames; }
};

class CalmState final : public LoggedState {
    ENGINE_TYPE_NO_MEMBERS(CalmState, LoggedState, "EnemyTest.CalmState");
};
class CuriousState final : public LoggedState {
    ENGINE_TYPE_NO_MEMBERS(CuriousState, LoggedState, "EnemyTest.CuriousState");
};
class AttackState final : public LoggedState {
    ENGINE_TYPE_NO_MEMBERS(AttackState, LoggedState, "EnemyTest.AttackState");
};

// Counts the interruptions of its action.
class Interruptable final : public engine::Behaviour, public Game::IInterruptable {
    ENGINE_TYPE_NO_MEMBERS(Interruptable, engine::Behaviour, "EnemyTest.Interruptable");

public:
    void OnInterrupted() override { ++count; }
    int count = 0;
};

// Takes hits and counts them.
class HitTarget final : public engine::Behaviour, public Game::IDamagable {
    ENGINE_TYPE_NO_MEMBERS(HitTarget, engine::Behaviour, "EnemyTest.HitTarget");

public:
    void OnDamageTaken(const Game::Damage& damage, const Vec3&, const Vec3&, engine::Component*,
                       engine::Collider*) override {
        ++hits;
        amount += damage.EnemyAmount;
    }
    int hits = 0;
    float amount = 0.0f;
};

struct EnemyOptions {
    bool health = true;
    int32_t maxHealth = 100;
    bool walks = false;
    bool rig = true;
    bool part = true;
    bool weapon = false;
    bool states = true;
    bool alertedByNoises = true;
    bool alertedBySight = true;
};

class EnemyCoreFixture : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        AddValues();
        LoggedState::events.clear();
    }
    static void AddValues() {
        for (const char* name : {"Toxic Waste", "Hook"}) player_test::AddValue("Game.DamageType", name);
        player_test::AddValue("Game.DamageType", "Launch", R"("AdditionalEnemyKnockbackDeathForce":50)");
        for (const char* name : {"Normal Kick", "Charge Kick"})
            player_test::AddValue("Game.PlayerMeleeAttack", name, R"("EnemyKnockback":20,"PropKnockback":10)");
        player_test::AddValue("Game.PlayerMeleeAttack", "Stomp Kick",
                              R"("ForceVerticalKnockback":true,"MinVerticalKnockBackAngle":30)");
    }
    static engine::Ref<Game::DamageType> Type(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::DamageType>(name);
    }
    static engine::Ref<Game::PlayerMeleeAttack> Kick(const char* name) {
        return Framework::ScriptableEnum::GetValue<Game::PlayerMeleeAttack>(name);
    }

    Game::Enemy& MakeEnemy(const Vec3& at, const EnemyOptions& o = {}) {
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        root.SetActive(false);
        root.SetLayer(Game::Layer::Enemy);
        root.GetTransform().SetPosition(at);
        if (o.health) root.Add<Game::Health>()._maxHealth = o.maxHealth;
        engine::SceneObject& rig = Child(root, "Rig");
        rig.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        if (o.rig) rig.Add<Game::HumanoidRig>();
        if (o.part) {
            engine::SceneObject& body = Child(rig, "Chest");
            body.SetLayer(Game::Layer::EnemyHitbox);
            auto& rb = body.Add<engine::Rigidbody>();
            rb.SetKinematic(true);
            auto& box = body.Add<engine::BoxCollider>();
            box.SetSize({0.5f, 0.6f, 0.3f});
            body.Add<Game::HumanoidPart>();
        }
        if (o.weapon) Child(rig, "Gun").Add<rig_test::TestGun>();
        if (o.walks) root.Add<Game::EnemyMovement>();
        auto& enemy = root.Add<Game::Enemy>();
        if (o.states) {
            enemy._idleState = Framework::TypeReference(&engine::TypeOf<CalmState>());
            enemy._curiousState = Framework::TypeReference(&engine::TypeOf<CuriousState>());
            enemy._alertState = Framework::TypeReference(&engine::TypeOf<AttackState>());
        }
        enemy._alertedByNoises = o.alertedByNoises;
        enemy._alertedBySight = o.alertedBySight;
        root.SetActive(true);
        return enemy;
    }

    Game::EnemyManager& MakeManager() {
        return engine::SceneObject::Create("Enemy Manager").Add<Game::EnemyManager>();
    }
    Game::GameplayManager& MakeGameplay() {
        return engine::SceneObject::Create("Gameplay Manager").Add<Game::GameplayManager>();
    }

    // A room of whole 1 m floor tiles over [minX, maxX) x [minZ, maxZ), baked into the level
    // manager; its index. MakeRooms builds them.
    int32_t AddRoom(int minX, int maxX, int minZ = -10, int maxZ = 10) {
        if (!level) level = &engine::SceneObject::Create("Level Manager").Add<Game::LevelManager>();
        Game::BakedRoomData data;
        for (int x = minX; x < maxX; ++x)
            for (int z = minZ; z < maxZ; ++z) {
                engine::SceneObject& tile = engine::SceneObject::Create("Tile");
                tile.GetTransform().SetPosition({static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f});
                data.FloorTiles.emplace_back(&tile.Add<Game::FloorTile>());
            }
        level->_bakedRoomData.push_back(std::move(data));
        return static_cast<int32_t>(level->_bakedRoomData.size()) - 1;
    }
    // The room manager over the rooms added so far; it breaches the player's room.
    Game::RoomManager& MakeRooms() {
        return engine::SceneObject::Create("Room Manager").Add<Game::RoomManager>();
    }
    static Game::Room& RoomAt(int32_t index) {
        return *Game::RoomManager::Instance()->Rooms().at(static_cast<size_t>(index));
    }
    // Breaches the room as a kicked door does: it and what it shows are revealed.
    static void Breach(int32_t index) { Game::RoomManager::Instance()->BreachRoom(&RoomAt(index), false); }

    // As every dealer does: each damageable on the enemy's root takes the hit.
    static void Hit(Game::Enemy& enemy, const Game::Damage& damage) {
        for (Game::IDamagable* d : enemy.Owner().GetAll<Game::IDamagable>()) d->OnDamageTaken(damage, {}, {}, nullptr, nullptr);
    }

    static std::string StateName(const Game::Enemy& enemy) {
        const Game::EnemyState* state = enemy.CurrentState();
        return state != nullptr ? state->ToString() : "none";
    }

    Game::LevelManager* level = nullptr;
};

}  // namespace enemy_test
