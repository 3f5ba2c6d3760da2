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
#include "game/enemies/EnemyRig.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/EnemyWorldSlots.h"
#include "game/enemies/IEnemyPart.h"
#include "game/player/Health.h"
#include "game/player/Weapon.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace enemy_test {

using engine::Vec3;
using rig_test::kFrame;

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

// A body part with its own rigid body.
class TestPart final : public engine::Behaviour, public Game::IEnemyPart {
    ENGINE_TYPE_NO_MEMBERS(TestPart, engine::Behaviour, "EnemyTest.TestPart");

public:
    bool IsHead() const override { return head; }
    engine::Rigidbody* PartRigidbody() const override { return Owner().Get<engine::Rigidbody>(); }
    bool head = false;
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

// A room of the fake room manager; only its address matters to the enemies.
struct FakeRoom {
    float minX = 0.0f, maxX = 0.0f;
    bool revealed = false, attackable = false, cullingVisible = false;
};

struct EnemyOptions {
    bool health = true;
    int32_t maxHealth = 100;
    bool part = true;
    bool weapon = false;
    bool states = true;
    bool alertedByNoises = true;
    bool alertedBySight = true;
};

class EnemyCoreFixture : public rig_test::PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        AddValues();
        LoggedState::events.clear();
        rooms.clear();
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
        rig.Add<Game::HumanoidRig>();
        if (o.part) {
            engine::SceneObject& body = Child(rig, "Chest");
            body.SetLayer(Game::Layer::EnemyHitbox);
            auto& rb = body.Add<engine::Rigidbody>();
            rb.SetKinematic(true);
            auto& box = body.Add<engine::BoxCollider>();
            box.SetSize({0.5f, 0.6f, 0.3f});
            body.Add<TestPart>();
        }
        if (o.weapon) Child(rig, "Gun").Add<rig_test::TestGun>();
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

    // Rooms along x: [minX, maxX) each; points outside every room lie in none.
    FakeRoom& AddRoom(float minX, float maxX, bool revealed) {
        rooms.push_back(std::make_unique<FakeRoom>(FakeRoom{minX, maxX, revealed}));
        world->getRoom = [this](const Vec3& p) -> Game::Room* {
            for (const auto& r : rooms)
                if (p.x >= r->minX && p.x < r->maxX) return reinterpret_cast<Game::Room*>(r.get());
            return nullptr;
        };
        world->isRevealed = [](const Game::Room& r) { return Of(r).revealed; };
        world->isAttackable = [](const Game::Room& r) { return Of(r).attackable; };
        world->isCullingVisible = [](const Game::Room& r) { return Of(r).cullingVisible; };
        return *rooms.back();
    }
    static const FakeRoom& Of(const Game::Room& room) { return *reinterpret_cast<const FakeRoom*>(&room); }
    static Game::Room* AsRoom(FakeRoom& room) { return reinterpret_cast<Game::Room*>(&room); }

    // As every dealer does: each damageable on the enemy's root takes the hit.
    static void Hit(Game::Enemy& enemy, const Game::Damage& damage) {
        for (Game::IDamagable* d : enemy.Owner().GetAll<Game::IDamagable>()) d->OnDamageTaken(damage, {}, {}, nullptr, nullptr);
    }

    static std::string StateName(const Game::Enemy& enemy) {
        const Game::EnemyState* state = enemy.CurrentState();
        return state != nullptr ? state->ToString() : "none";
    }

    std::vector<std::unique_ptr<FakeRoom>> rooms;
    Game::ScopedEnemyWorldSlots world;
};

}  // namespace enemy_test
