#pragma once
// The plunger on a real physics world: a hook template (speeds 20 m/s out and back, pull
// 10 m/s, an arc 1 m high at full range, a slack cable of constant amplitude), a plunger in
// the player's hands or an enemy's, crates and least-form enemies.
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Hook.h"
#include "game/player/HookWeapon.h"
#include "game/state/LayerMasks.h"
#include "platform/physics/Joint.h"
#include "platform/render/Renderer.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {

// Line renderers are not stored data: this gives a template's object one at creation.
class CableLine final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(CableLine, engine::Behaviour, "HookTest.CableLine");

protected:
    void OnCreate() override { Owner().Add<engine::LineRenderer>(); }
};

class HookFixture : public PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        Game::Hook::ResetLastTimePlayerWasHooked();
    }

    // "Templates/<name>": the hook with its model child, with or without cable and hook.
    static engine::Ref<engine::Template> HookTemplate(const char* name = "Hook", bool cable = true, bool hook = true) {
        engine::TypeOf<CableLine>();
        std::string components;
        if (cable) components += R"({"id":5,"type":"HookTest.CableLine"})";
        if (hook) {
            if (!components.empty()) components += ",";
            components +=
                R"({"id":2,"type":"Game.Hook","fields":{"_hookSpeed":20,"_retractSpeed":20,"_pullForce":10,)"
                R"("_throwHeight":{"_min":0,"_max":1},"_throwArc":[{"t":0,"v":0},{"t":0.5,"v":1},{"t":1,"v":0}],)"
                R"("_amplitudeCurve":[{"t":0,"v":1},{"t":1,"v":1}],"_maxAmplitude":0.2,"_maxFrequency":20,)"
                R"("_renderModel":{"$ref":3}}})";
        }
        engine::Assets::AddFile(std::string("Templates/") + name + ".template",
                                R"({"objects":[{"id":1,"name":"Hook","components":[)" + components +
                                    R"(]},{"id":3,"name":"Model","parent":1}]})");
        return engine::Assets::Load<engine::Template>(std::string("Templates/") + name);
    }

    // A plunger object: a kinematic body, a small box and the weapon.
    static Game::HookWeapon& MakePlunger(engine::Transform* parent = nullptr, const engine::Vec3& at = {},
                                         engine::Ref<engine::Template> hook = HookTemplate()) {
        engine::SceneObject& o = engine::SceneObject::Create("Plunger");
        o.SetActive(false);
        if (parent != nullptr) o.GetTransform().SetParent(parent, engine::KeepWorld::No);
        o.GetTransform().SetLocalPosition(at);
        o.Add<engine::Rigidbody>();
        o.Add<engine::BoxCollider>().SetSize({0.1f, 0.1f, 0.4f});
        engine::SceneObject& model = engine::SceneObject::Create("Model");
        model.GetTransform().SetParent(&o.GetTransform(), engine::KeepWorld::No);
        auto& weapon = o.Add<Game::HookWeapon>();
        weapon._hookTemplate = hook;
        weapon._fireCooldown = 0.1f;
        weapon._renderModel = engine::Ref<engine::SceneObject>(&model);
        o.SetActive(true);
        return weapon;
    }
    // The player with a plunger in its hands.
    Game::HookWeapon& PlayerPlunger() {
        Game::HookWeapon& weapon = MakePlunger();
        weapon.Pickup(false);
        return weapon;
    }

    // A loose (or kinematic) crate of 0.5 m on the Prop layer, its bottom at `at`.
    static engine::Rigidbody& Crate(const engine::Vec3& at, bool kinematic = false) {
        engine::BoxCollider& box = Box(at + engine::Vec3(0.0f, 0.25f, 0.0f), {0.5f, 0.5f, 0.5f}, Game::Layer::Prop);
        engine::Rigidbody& body = box.Owner().Add<engine::Rigidbody>();
        body.SetMass(1.0f);
        body.SetKinematic(kinematic);
        return body;
    }

    // A least-form enemy at `at` facing `yaw`: a kinematic body box on the Enemy layer, health,
    // a humanoid rig with a chest, an aim and (when walking) a movement, both disabled.
    static Game::Enemy& MakeEnemy(const engine::Vec3& at, float yaw = 0.0f, bool walking = true, bool alive = true) {
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        root.SetActive(false);
        root.SetLayer(Game::Layer::Enemy);
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        root.Add<engine::Rigidbody>().SetKinematic(true);
        auto& box = root.Add<engine::BoxCollider>();
        box.SetSize({0.6f, 1.8f, 0.6f});
        box.SetCenterOffset({0.0f, 0.9f, 0.0f});
        auto& health = root.Add<Game::Health>();
        engine::SceneObject& rig = Child(root, "Rig");
        rig.Add<Game::HumanoidRig>();
        engine::SceneObject& chest = Child(rig, "Chest");
        chest.GetTransform().SetLocalPosition({0.0f, 1.3f, 0.0f});
        chest.Add<Game::HumanoidPart>();
        // Both stand still: the tests set the aim's target and read the pull off the movement.
        root.Add<Game::EnemyAim>().SetEnabled(false);
        if (walking) root.Add<Game::EnemyMovement>().SetEnabled(false);
        auto& enemy = root.Add<Game::Enemy>();
        root.SetActive(true);
        if (!alive) health.Kill();
        return enemy;
    }

    // A hitbox capsule on the player for enemy hooks.
    static void AddHitbox(PlayerParts& p) {
        engine::SceneObject& hit = Child(*p.body, "Hitbox");
        hit.SetLayer(Game::Layer::PlayerHitbox);
        auto& capsule = hit.Add<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        capsule.SetCenterOffset({0.0f, 0.9f, 0.0f});
    }

    // After a frame, a shot from the eye straight down +z at the player's range.
    Game::Hook* ShootAhead(Game::HookWeapon& weapon) {
        Frames(1);
        return weapon.FireHook(Game::Player::CameraPosition(), {0.0f, 0.0f, 1.0f},
                               Game::LayerMasks::ThingsPlayerCanHook, 20.0f, true);
    }

    static Game::Hook* TheHook() {
        const std::vector<Game::Hook*> hooks = engine::FindAll<Game::Hook>();
        return hooks.empty() ? nullptr : hooks.front();
    }
};

}  // namespace rig_test
