#pragma once
// Armed enemies for the attack states: health, movement, aim (no sway, no spread), a humanoid
// rig without an animator, and a gun that counts its trigger pulls and whose aim transform
// the test points at the player's camera, or away from it, before each frame's states run.
#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "tests/game/enemies/EnemyMovementFixture.h"

namespace enemy_test {

class CountingGun final : public Game::Weapon, public Game::IAimableWeapon {
    ENGINE_TYPE_NO_MEMBERS(CountingGun, Game::Weapon, "EnemyTest.CountingGun");

public:
    void PullTrigger() override { ++pulls; }
    void ReleaseTrigger() override { ++releases; }
    engine::Transform* GetAimTransform() override { return aim; }
    int pulls = 0, releases = 0;
    engine::Transform* aim = nullptr;
};

struct Armed {
    Game::Enemy* enemy = nullptr;
    Game::EnemyMovement* movement = nullptr;
    Game::EnemyAim* aim = nullptr;
    CountingGun* gun = nullptr;
};

class AttackFixture : public MovementFixture {
protected:
    // Points every armed enemy's gun at the camera (or straight away from it) each frame.
    void SetUp() override {
        MovementFixture::SetUp();
        StartPointing();
    }
    void StartPointing() {
        EveryFrame([this] {
            if (!Game::Player::Instance()) return;
            for (const Armed& a : armed) {
                if (a.gun == nullptr || a.gun->aim == nullptr) continue;
                engine::Transform& t = *a.gun->aim;
                const Vec3 to = Game::Player::CameraPosition() - t.Position();
                t.SetRotation(engine::Quat::LookAlong(gunOnTarget ? to : -to));
            }
        });
    }
    // A fresh world with the pointing driver.
    void ResetWorld() {
        armed.clear();
        Reset();
        StartPointing();
    }

    // An armed enemy at `at` facing `yaw`, with a counting gun unless `weapon` is given (made
    // under the root by the caller's function).
    Armed MakeArmed(const Vec3& at, float yaw = 0.0f, bool gun = true) {
        Armed a;
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        root.SetActive(false);
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        root.Add<Game::Health>();
        a.movement = &root.Add<Game::EnemyMovement>();
        a.aim = &root.Add<Game::EnemyAim>();
        a.aim->_swayMultiplier = 0.0f;
        Child(root, "Rig").Add<Game::HumanoidRig>();
        if (gun) {
            engine::SceneObject& g = Child(root, "Gun");
            g.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
            a.gun = &g.Add<CountingGun>();
            a.gun->aim = &Child(g, "Aim").GetTransform();
        }
        if (beforeEnemy) beforeEnemy(root);
        a.enemy = &root.Add<Game::Enemy>();
        root.SetActive(true);
        armed.push_back(a);
        Frames(1);
        return a;
    }

    // A grenade of mass 1 on a kinematic body, with a long fuse.
    static engine::Ref<engine::Template> GrenadeTemplate() {
        engine::Assets::AddFile(
            "Templates/Grenade.template",
            R"({"objects":[{"id":1,"name":"Grenade","layer":)" + std::to_string(Game::Layer::Projectile) +
                R"(,"components":[{"id":2,"type":"Engine.Physics.Rigidbody","fields":{"mass":1,"isKinematic":true}},)"
                R"({"id":3,"type":"Engine.Physics.SphereCollider","fields":{"radius":0.1}},)"
                R"({"id":4,"type":"Game.Grenade","fields":{"_fuseTime":30}}]}]})");
        return engine::Assets::Load<engine::Template>("Templates/Grenade");
    }

    // A wall across the line between z = 0 and the enemies, hiding the player.
    static engine::SceneObject& Screen(float z = 4.0f, float width = 12.0f) {
        return Box({0.0f, 1.5f, z}, {width, 3.0f, 0.2f}, Game::Layer::Wall).Owner();
    }

    std::vector<Armed> armed;
    bool gunOnTarget = true;
    // Adds parts to the next enemy's root before its Enemy is made.
    std::function<void(engine::SceneObject&)> beforeEnemy;
};

}  // namespace enemy_test
