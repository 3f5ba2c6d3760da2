#pragma once
// A player built in code on a real physics world: the root with the player, its health and
// input handling; the kinematic body with the movement, a body capsule and the head sphere;
// the camera rig with the main camera and the hands; the legs. Static level pieces are boxes
// (and meshes) on the game's layers. Frames are 1/64 s, one fixed step each, unless a test
// says otherwise; fakes sit in the slots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/player/CameraShake.h"
#include "game/player/FootRig.h"
#include "game/player/HandRig.h"
#include "game/player/HandRigAnimation.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ServiceSlots.h"
#include "game/player/Weapon.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/IInputProvider.h"
#include "game/state/Layer.h"
#include "game/state/LevelStats.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/assets/testing.h"
#include "platform/storage/testing.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace rig_test {

inline constexpr float kFrame = 1.0f / 64.0f;

// A gun with nothing of its own: a held weapon that is not a melee weapon.
class TestGun final : public Game::Weapon {
    ENGINE_TYPE_NO_MEMBERS(TestGun, Game::Weapon, "RigTest.TestGun");

public:
    int pulls = 0, releases = 0;
    void PullTrigger() override { ++pulls; }
    void ReleaseTrigger() override { ++releases; }
};

// Runs a call once, inside the next frame's per-frame pass, as game code does.
class CallInFrame final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(CallInFrame, engine::Behaviour, "RigTest.CallInFrame");

public:
    std::function<void()> call;

protected:
    void OnFrame() override {
        if (call) std::exchange(call, {})();
    }
};

// A stored template of one object with a body and the given components ("Game.MeleeWeapon").
inline engine::Ref<engine::Template> WeaponTemplate(const std::string& name, const std::string& type) {
    engine::TypeOf<TestGun>();
    engine::Assets::AddFile("Templates/" + name + ".template",
                            R"({"objects":[{"id":1,"name":")" + name + R"(","components":[)"
                            R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":")" + type + R"("}]}]})");
    return engine::Assets::Load<engine::Template>("Templates/" + name);
}

// A stored template of a test gun named after the holdable type (a value asset) it shows.
inline engine::Ref<engine::Template> GunTemplate(const std::string& kind) {
    engine::TypeOf<TestGun>();
    engine::Assets::AddFile("Templates/" + kind + ".template",
                            R"({"objects":[{"id":1,"name":")" + kind + R"(","components":[)"
                            R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"RigTest.TestGun",)"
                            R"("fields":{"_holdableObjectType":{"$asset":"Values/)" + kind + R"("}}}]}]})");
    return engine::Assets::Load<engine::Template>("Templates/" + kind);
}

// A stored template of one object with the given ability component.
inline engine::Ref<engine::Template> AbilityTemplate(const std::string& name, const std::string& type) {
    engine::Assets::AddFile("Templates/" + name + ".template",
                            R"({"objects":[{"id":1,"name":")" + name + R"(","components":[{"id":2,"type":")" + type +
                                R"("}]}]})");
    return engine::Assets::Load<engine::Template>("Templates/" + name);
}

// A provider the test drives: levels and edges are plain fields; edges last until cleared.
class ScriptedInput final : public Game::IInputProvider {
public:
    bool shoot = false, throwHeld = false, kick = false, respawn = false, revive = false, reviveCancel = false,
         jump = false, pause = false, interact = false, fullHealth = false, shootReleased = false,
         kickReleased = false, rightReleased = false;
    engine::Vec2 move, look;

    bool IsShootPressed() override { return shoot; }
    bool IsThrowPressed() override { return throwHeld; }
    bool IsKickPressed() override { return kick; }
    bool WasRespawnPressed() override { return respawn; }
    bool WasRevivePressed() override { return revive; }
    bool WasReviveCancelled() override { return reviveCancel; }
    bool WasJumpPressed() override { return jump; }
    bool WasPausePressed() override { return pause; }
    bool WasInteractPressed() override { return interact; }
    bool WasFullHealthPressed() override { return fullHealth; }
    bool WasShootReleased() override { return shootReleased; }
    bool WasKickReleased() override { return kickReleased; }
    bool WasRightReleased() override { return rightReleased; }
    engine::Vec2 GetMovementAxis() override { return move; }
    engine::Vec2 GetLookDelta() override { return look; }
    void ClearEdges() {
        respawn = revive = reviveCancel = jump = pause = interact = fullHealth = false;
        shootReleased = kickReleased = rightReleased = false;
        look = {};
    }
};

// The hands' animator: "Idle" allows everything from its start; "Throw" (1 s) sends the throw
// start at 0.25 and the release at 0.5 and returns to "Idle" at its end; "Drink" (1 s, on the
// trigger "Drink") allows nothing. Transitions are instant unless `blend` is given.
inline engine::AnimatorController HandsController(float blend = 0.0f) {
    using engine::ConditionMode;
    engine::AnimatorControllerBuilder b("Hands");
    b.Bool("IsDead").Int("WeaponType", -1).Bool("IsInteracting");
    for (const char* t : {"ReturnToIdle", "Throw", "Shoot", "Drink"}) b.Trigger(t);
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true)).Behaviour<Game::HandAnimatorState>([](auto& s) {
        s.CanThrow = Framework::BoolFloatPair(true, 0.0f);
        s.CanShoot = Framework::BoolFloatPair(true, 0.0f);
        s.CanInteract = Framework::BoolFloatPair(true, 0.0f);
        s.CanPickup = Framework::BoolFloatPair(true, 0.0f);
    });
    layer.State("Throw", engine::MakeClip("Throw", 1.0f, false))
        .Behaviour<Game::HandAnimatorState>()
        .Behaviour<Game::SendAnimationEvent>([](auto& e) {
            e._event = Game::AnimationEvent::ThrowStart;
            e._normalizedTime = 0.25f;
        })
        .Behaviour<Game::SendAnimationEvent>([](auto& e) {
            e._event = Game::AnimationEvent::ThrowRelease;
            e._normalizedTime = 0.5f;
        });
    layer.State("Drink", engine::MakeClip("Drink", 1.0f, false)).Behaviour<Game::HandAnimatorState>();
    layer.DefaultState("Idle");
    layer.Transition("Idle", "Throw").When(ConditionMode::If, "Throw").Duration(blend);
    layer.Transition("Throw", "Idle").ExitTime(1.0f).Duration(blend);
    layer.Transition("Idle", "Drink").When(ConditionMode::If, "Drink").Duration(blend);
    layer.Transition("Drink", "Idle").ExitTime(1.0f).Duration(blend);
    layer.AnyStateTransition("Idle").When(ConditionMode::If, "ReturnToIdle");
    return b.Build();
}

// An item rig's animator: "Drink" (1 s, on the trigger "Drink") sends the crush at 1/8, the
// throw start at 3/8 and the release at 5/8; "Cast" (0.5 s, on "Shoot") sends the plunger cast
// at 1/4.
inline engine::AnimatorController ItemRigController() {
    using engine::ConditionMode;
    engine::AnimatorControllerBuilder b("Item");
    b.Bool("IsDead").Int("WeaponType", -1).Bool("IsInteracting");
    for (const char* t : {"ReturnToIdle", "Drink", "Shoot", "Throw", "GrabPlungerCable", "RetractPlunger",
                          "CatchPlungerStart", "CatchPlungerEnd"})
        b.Trigger(t);
    auto& layer = b.Layer("Base");
    layer.State("Idle", engine::MakeClip("Idle", 1.0f, true));
    auto& drink = layer.State("Drink", engine::MakeClip("Drink", 1.0f, false));
    const std::pair<Game::AnimationEvent, float> moments[] = {{Game::AnimationEvent::CrushCan, 0.125f},
                                                              {Game::AnimationEvent::ThrowStart, 0.375f},
                                                              {Game::AnimationEvent::ThrowRelease, 0.625f}};
    for (const auto& [event, at] : moments)
        drink.Behaviour<Game::SendAnimationEvent>([event, at](auto& e) {
            e._event = event;
            e._normalizedTime = at;
        });
    layer.State("Cast", engine::MakeClip("Cast", 0.5f, false)).Behaviour<Game::SendAnimationEvent>([](auto& e) {
        e._event = Game::AnimationEvent::CastPlunger;
        e._normalizedTime = 0.25f;
    });
    layer.DefaultState("Idle");
    layer.Transition("Idle", "Drink").When(ConditionMode::If, "Drink");
    layer.Transition("Drink", "Idle").ExitTime(1.0f);
    layer.Transition("Idle", "Cast").When(ConditionMode::If, "Shoot");
    layer.Transition("Cast", "Idle").ExitTime(1.0f);
    layer.AnyStateTransition("Idle").When(ConditionMode::If, "ReturnToIdle");
    return b.Build();
}

struct PlayerParts {
    engine::SceneObject* root = nullptr;
    Game::Player* player = nullptr;
    Game::Health* health = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    Game::PlayerMovement* movement = nullptr;
    engine::SceneObject* rig = nullptr;
    Game::PlayerCamera* camera = nullptr;
    Game::FootRig* legs = nullptr;
    Game::HandRig* hands = nullptr;
    engine::Animator* handsAnimator = nullptr;
};

class PlayerWorldFixture : public ::testing::Test {
protected:
    PlayerWorldFixture() : PlayerWorldFixture("Test") {}
    // The starting scene's name.
    explicit PlayerWorldFixture(std::string scene) : h(std::move(scene)) {}

    void SetUp() override { Configure(); }
    // A fresh world for the next case of a table.
    void Reset() {
        engine::testing::ResetAll();
        Configure();
    }
    void Configure() {
        using player_test::AddValue;
        for (const char* name : {"Bullet", "Collision", "Divine Will", "Door", "Explosion", "Kick", "Melee Weapon", "Throw"})
            AddValue("Game.DamageType", name);
        AddValue("Game.Influence", "Alcohol");
        AddValue("Game.Influence", "Shellshock", R"("Type":2,"InstantTransition":true)");
        AddValue("Game.Influence", "Sugar", R"("Type":0,"InstantTransition":true)");
        AddValue("Game.ShoeType", "Default Shoe");
        for (const char* name : {"Drinking", "Kicking", "Shooting", "Throwing"}) AddValue("Game.TutorialPrompt", name);
        engine::testing::AssetStore::Add("GameConfig", std::make_unique<Game::GameConfig>());
        Game::Layer::ApplyCollisionSettings();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        engine::Time::SetFixedStep(kFrame);
        stats = std::make_shared<Game::LevelStats>();
        stats->LevelTime = 10.0f;
        (*slots).currentLevelStats = [this] { return stats; };
    }
    void TearDown() override { Game::GameSettings::ResetInputProvider(); }

    static engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        return o;
    }

    // A static box on a layer, centred at `center`.
    static engine::BoxCollider& Box(const engine::Vec3& center, const engine::Vec3& size, int layer = Game::Layer::Floor,
                                    const engine::Vec3& euler = {}) {
        engine::SceneObject& o = engine::SceneObject::Create("Box");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(center);
        o.GetTransform().SetEulerAngles(euler);
        auto& box = o.Add<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    static engine::BoxCollider& Floor(float height = 0.0f) {
        return Box({0.0f, height - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }

    // Builds the player standing at `at`; the hands only when asked.
    PlayerParts MakePlayer(const engine::Vec3& at = {}, bool withInput = false, bool withHands = false) {
        PlayerParts p;
        // Built inactive, so that every part exists when the creation steps run.
        engine::SceneObject& root = engine::SceneObject::Create("Player");
        root.SetActive(false);
        root.GetTransform().SetPosition(at);
        p.root = &root;

        engine::SceneObject& body = Child(root, "Body");
        body.SetLayer(Game::Layer::Player);
        p.body = &body;
        p.rigidbody = &body.Add<engine::Rigidbody>();
        p.rigidbody->SetKinematic(true);
        p.rigidbody->SetMass(70.0f);
        auto& torso = body.Add<engine::BoxCollider>();
        torso.SetSize({0.8f, 0.95f, 0.8f});
        torso.SetCenterOffset({0.0f, 0.925f, 0.0f});  // from 0.45 to 1.4 above the feet
        engine::SceneObject& head = Child(body, "Head");
        head.SetLayer(Game::Layer::Player);
        head.GetTransform().SetLocalPosition({0.0f, 1.35f, 0.0f});
        auto& headSphere = head.Add<engine::SphereCollider>();
        headSphere.SetRadius(0.4f);
        p.movement = &body.Add<Game::PlayerMovement>();

        engine::SceneObject& rig = Child(root, "CameraRig");
        rig.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        p.rig = &rig;
        auto& mainCamera = rig.Add<engine::Camera>();
        mainCamera.SetMainFlag(true);
        if (withCameraShake) rig.Add<Game::CameraShake>();
        p.camera = &rig.Add<Game::PlayerCamera>();
        p.camera->_mainCamera = engine::Ref<engine::Camera>(&mainCamera);

        if (withHands) {
            engine::SceneObject& hands = Child(rig, "Hands");
            p.handsAnimator = &hands.Add<engine::Animator>();
            p.handsAnimator->SetController(handsController ? handsController : HandsController());
            for (const auto& [name, kind] : itemRigs) {
                engine::SceneObject& item = Child(hands, name.c_str());
                item.Add<Game::FirstPersonRig>()._holdableObjectType = kind;
            }
            if (moreItemRigs) moreItemRigs(hands);
            p.hands = &hands.Add<Game::HandRig>();
        }

        engine::SceneObject& legs = Child(root, "Legs");
        p.legs = &legs.Add<Game::FootRig>();

        p.health = &root.Add<Game::Health>();
        p.player = &root.Add<Game::Player>();
        p.player->_headCollider = engine::Ref<engine::SphereCollider>(&headSphere);
        p.player->_maxLives = maxLives;
        if (withInput) root.Add<Game::PlayerInput>();
        root.SetActive(true);
        return p;
    }

    // The lives, the hands' controller (HandsController() when empty) and the item rigs under
    // the hands (name, shown type) of the next player made.
    int maxLives = 3;
    bool withCameraShake = false;
    engine::AnimatorController handsController;
    std::vector<std::pair<std::string, engine::Ref<Game::HoldableObjectType>>> itemRigs;
    // Adds item rigs of other kinds under the hands, before the hand rig looks for them.
    std::function<void(engine::SceneObject& hands)> moreItemRigs;

    // The drink and wallet holdable types and hand animations, and the plunger's type; every
    // animation fires "Drink".
    static void AddItemRigValues() {
        for (const char* kind : {"Beer Bottle", "Energy Drink", "Plunger", "Wallet"})
            player_test::AddValue("Game.HoldableObjectType", kind);
        player_test::AddValue("Game.HandRigAnimation", "Drink Beer",
                              R"("PropRig":{"$asset":"Values/Beer Bottle"},"HandRigAnimationTrigger":"Drink")");
        player_test::AddValue("Game.HandRigAnimation", "Drink Energy Drink",
                              R"("PropRig":{"$asset":"Values/Energy Drink"},"HandRigAnimationTrigger":"Drink")");
        player_test::AddValue("Game.HandRigAnimation", "Look At Wallet",
                              R"("PropRig":{"$asset":"Values/Wallet"},"HandRigAnimationTrigger":"Drink")");
    }
    // An item rig of type T under the hands, showing the holdable type `kind` (a value asset),
    // with its own animator.
    template <class T>
    static T& AddItemRig(engine::SceneObject& hands, const char* name, const char* kind) {
        engine::SceneObject& o = Child(hands, name);
        o.Add<engine::Animator>().SetController(ItemRigController());
        T& rig = o.Add<T>();
        rig._holdableObjectType = Framework::ScriptableEnum::GetValue<Game::HoldableObjectType>(kind);
        return rig;
    }
    // Starts the hand animation from inside the next frame, as game code does.
    void PlayInFrame(Game::HandRig& hands, const engine::Ref<Game::HandRigAnimation>& animation) {
        auto& caller = engine::SceneObject::Create("Caller").Add<CallInFrame>();
        caller.call = [&hands, animation] { hands.PlayHandAnimation(animation, {}); };
        Frames(1);
    }

    void Frames(int n, float unscaled = kFrame) { h.Run(n, {.unscaled = unscaled}); }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames until the test passes, at most `seconds`; the seconds it took (-1 when never).
    template <class Pred>
    float RunUntil(Pred&& pred, float seconds) {
        for (int i = 0; i <= static_cast<int>(seconds / kFrame); ++i) {
            if (pred()) return static_cast<float>(i) * kFrame;
            Frames(1);
        }
        return -1.0f;
    }

    engine::testing::ScopedMemoryPreferences prefs;
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Game::ScopedSlots slots;
    Game::ScopedServiceSlots services;
    std::shared_ptr<Game::LevelStats> stats;
};

}  // namespace rig_test
