/*
 * Builds a complete humanoid enemy out of code and steps it frame by frame, so rig tests need no
 * stored scene or animation. SetUp puts the global physics, time and cheat settings into a known
 * state before any object is made. MakeHumanoid then assembles root, rig, bones and an optional
 * gun while everything is inactive, with a freshly built animator controller, and activates the
 * root last. It hands back plain pointers to the parts, and a test drives them by setting animator
 * parameters and calling Frames.
 */
#pragma once
// Humanoid enemies built in code for the rig tests: an enemy root with health, an optional
// aim and weapon; a rig object with the animator, the aim IK solver and the rig; HumanoidPart
// bones with kinematic bodies. The humanoid controller has the rig's parameters and a few
// states: "Start" (no behaviour, the default), "Locomotion" (interruptible), "Stunned" (0.5 s,
// neither interruptible nor walkable, entered over a 0.5 s blend on "Stun"), "After" (no
// behaviour, after "Stunned"); layer "UpperBody" idles in "Upper" and aims in "Aim" while the
// bool "Aim" is set. Frames are 1/64 s.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyAnimatorState.h"
#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Damage.h"
#include "game/player/Health.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "game/state/Cheats.h"
#include "game/state/Layer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IkSolvers.h"
#include "platform/assets/Assets.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace enemy_rig_test {

// Serves both as the physics step and as the default frame length. As a power of two it is exact
// in a float, so sums of frames do not drift.
inline constexpr float kFrame = 1.0f / 64.0f;

// A held gun; with a muzzle it offers an aim transform.
class Gun final : public Game::Weapon, public Game::IAimableWeapon {
    ENGINE_TYPE(Gun, Game::Weapon, "EnemyRigTest.Gun");

public:
    engine::Ref<engine::Transform> muzzle;
    // Passes on what the reference holds; MakeHumanoid fills it only when both armed and
    // withMuzzle are set.
    engine::Transform* GetAimTransform() override { return muzzle.TryGet(); }
};

// Builds a new controller on each call, so humanoids in one test do not share one.
inline engine::AnimatorController HumanoidController() {
    using engine::ConditionMode;
    engine::AnimatorControllerBuilder b("Humanoid");
    // WeaponType starts at -1, which differs from the 1 that the rifle in MakeHumanoid carries, so
    // a test can see whether the rig has written it.
    b.Int("WeaponType", -1).Float("ForwardSpeed").Float("SidewaysSpeed").Float("MoveSpeed");
    for (const char* name : {"IsFalling", "IsCloseToGround", "IsTaunting", "IsDancing", "IsDrowning", "WeaponIsDrawn", "Aim"})
        b.Bool(name);
    // Only Go and Stun move the state machine here. The other triggers have no transition and are
    // merely declared, so that they can be set by name.
    for (const char* name : {"Go", "Shoot", "Swing", "Stun", "Surprise", "Aggro", "Detonate", "ThrowGrenade",
                             "ThrowPlunger", "RetractPlunger", "ReleaseSnake"})
        b.Trigger(name);
    auto& base = b.Layer("Base");
    // Without a behaviour, this state shows how the code copes when the current state says nothing
    // about movement or interruption.
    base.State("Start", engine::MakeClip("Start", 1.0f, true));
    base.State("Locomotion", engine::MakeClip("Locomotion", 1.0f, true))
        .Behaviour<Game::EnemyAnimatorState>([](auto& s) { s.CanBeInterrupted = true; });
    // The clip does not loop, so it reaches its end after 0.5 s and the exit time of 1 then leads
    // on to After.
    base.State("Stunned", engine::MakeClip("Stunned", 0.5f, false))
        .Behaviour<Game::EnemyAnimatorState>([](auto& s) { s.AllowMovement = false; });
    base.State("After", engine::MakeClip("After", 1.0f, true));
    base.DefaultState("Start");
    base.Transition("Start", "Locomotion").When(ConditionMode::If, "Go");
    // The blend lasts 0.5 s, which leaves a test many frames, 32 at the default step, in which
    // both states are in play.
    base.Transition("Locomotion", "Stunned").When(ConditionMode::If, "Stun").Duration(0.5f);
    base.Transition("Stunned", "After").ExitTime(1.0f);
    auto& upper = b.Layer("UpperBody", 0.0f);
    upper.State("Upper", engine::MakeClip("Upper", 1.0f, true));
    // The behaviour sits on this state alone, so aiming by IK follows the state and not the bool
    // directly.
    upper.State("Aim", engine::MakeClip("Aim", 1.0f, true)).Behaviour<Game::DoAimIK>();
    upper.DefaultState("Upper");
    // This pair of opposite conditions makes the layer follow the bool both ways; a trigger would
    // be used up after the first change.
    upper.Transition("Upper", "Aim").When(ConditionMode::If, "Aim");
    upper.Transition("Aim", "Upper").When(ConditionMode::IfNot, "Aim");
    return b.Build();
}

// Pointers into the scene that own nothing. aim is null without withAim, and gun is null when
// unarmed, so tests using those options must not touch them.
struct Humanoid {
    Game::Enemy* enemy = nullptr;
    Game::Health* health = nullptr;
    Game::EnemyAim* aim = nullptr;
    Game::HumanoidRig* rig = nullptr;
    engine::Animator* animator = nullptr;
    engine::AimSolver* solver = nullptr;
    Game::HumanoidPart* chest = nullptr;
    Game::HumanoidPart* rightHand = nullptr;
    Game::HumanoidPart* leftHand = nullptr;
    Gun* gun = nullptr;
};

// The defaults give an armed enemy with an aim but no muzzle, at the origin and facing forward.
// withMuzzle has no effect when armed is false; yaw is in degrees.
struct HumanoidOptions {
    bool armed = true;
    bool withAim = true;
    bool withMuzzle = false;
    engine::Vec3 at{};
    float yaw = 0.0f;
};

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Layer::ApplyCollisionSettings();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        engine::Time::SetFixedStep(kFrame);
        // The flags are static and would carry over from one test to the next, so they are cleared
        // here and again in TearDown.
        Game::Cheats::ResetFlags();
        // Registers the damage types as in-memory assets. The name makes both path and id:
        // Collision becomes Values/Collision.asset with the guid rig-Collision.
        for (const char* name : {"Divine Will", "Collision"})
            engine::Assets::AddFile(std::string("Values/") + name + ".asset",
                                    std::string(R"({"type":"Game.DamageType","fields":{"_guid":"rig-)") + name + R"("}})");
    }
    void TearDown() override { Game::Cheats::ResetFlags(); }

    static engine::SceneObject& Child(engine::SceneObject& parent, const char* name, const engine::Vec3& local = {}) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        // The world pose is not kept, so the child takes on the parent's frame and the local
        // position set next is exact even under a turned parent.
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        o.GetTransform().SetLocalPosition(local);
        return o;
    }

    // A bone with a kinematic body and a small sphere on the enemy layer.
    static Game::HumanoidPart& Bone(engine::SceneObject& parent, const char* name, Game::PhysicsRigBoneType type,
                                    const engine::Vec3& local) {
        engine::SceneObject& o = Child(parent, name, local);
        o.SetLayer(Game::Layer::Enemy);
        // Kinematic, so the bones stay where the hierarchy puts them and do not fall apart under
        // gravity.
        o.Add<engine::Rigidbody>().SetKinematic(true);
        o.Add<engine::SphereCollider>().SetRadius(0.1f);
        auto& part = o.Add<Game::HumanoidPart>();
        // Set while the whole enemy is still inactive, so the type is in place before any start-up
        // code can read it.
        part._rigData.BoneType = type;
        return part;
    }

    // The number is what the weapon stands for in the animator's WeaponType parameter.
    static engine::Ref<Game::HoldableObjectType> Holdable(const char* name, int32_t animatorType) {
        engine::Ref<Game::HoldableObjectType> type = engine::Assets::CreateDataAsset<Game::HoldableObjectType>(name);
        type->AnimatorWeaponType = animatorType;
        return type;
    }

    // Built inactive, so that every part exists when the creation steps run.
    Humanoid MakeHumanoid(const HumanoidOptions& options = {}) {
        Humanoid h;
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        // Everything below is added under this inactive root, so nothing starts until the last
        // part is in place.
        root.SetActive(false);
        root.GetTransform().SetPosition(options.at);
        root.GetTransform().SetEulerAngles({0.0f, options.yaw, 0.0f});
        h.health = &root.Add<Game::Health>();
        if (options.withAim) {
            h.aim = &root.Add<Game::EnemyAim>();
            // No sway, so the aim depends only on the target and the tests can compare exact
            // directions.
            h.aim->_swayMultiplier = 0.0f;
        }
        engine::SceneObject& rig = Child(root, "Rig");
        h.animator = &rig.Add<engine::Animator>();
        h.animator->SetController(HumanoidController());
        h.solver = &rig.Add<engine::AimSolver>();
        h.chest = &Bone(rig, "Chest", Game::PhysicsRigBoneType::Torso, {0.0f, 1.3f, 0.0f});
        // Both hands hang on the chest, so their positions are relative to it: 1.3 less 0.2 puts
        // them 1.1 above the root.
        h.rightHand = &Bone(h.chest->Owner(), "Right Hand", Game::PhysicsRigBoneType::Hand, {0.4f, -0.2f, 0.1f});
        h.leftHand = &Bone(h.chest->Owner(), "Left Hand", Game::PhysicsRigBoneType::Hand, {-0.4f, -0.2f, 0.1f});
        h.rig = &rig.Add<Game::HumanoidRig>();
        if (options.armed) {
            // The gun is a child of the right hand and so moves with it.
            engine::SceneObject& gun = Child(h.rightHand->Owner(), "Gun");
            h.gun = &gun.Add<Gun>();
            h.gun->_holdableObjectType = Holdable("Rifle", 1);
            if (options.withMuzzle) h.gun->muzzle = &Child(gun, "Muzzle", {0.0f, 0.0f, 0.3f}).GetTransform();
        }
        h.enemy = &root.Add<Game::Enemy>();
        // Starts all the parts in one go; from here on the enemy is live, but no frame has run
        // yet.
        root.SetActive(true);
        return h;
    }

public:
    // Advances the harness by n frames; another step can be given to test uneven frame lengths.
    void Frames(int n, float step = kFrame) { harness.Run(n, {.unscaled = step}); }

    // Made with the fixture object, before SetUp runs, so it is there when the first scene object
    // is created.
    engine::testing::Harness harness;
    // Captures the log for the whole life of the fixture, including everything said during SetUp.
    engine::testing::ScopedLogCapture log;
};

}  // namespace enemy_rig_test
