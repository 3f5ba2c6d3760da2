/*
 * These tests move a gun between lying loose, being held by an enemy, being held by the player and
 * flying, and check what each change does to its layers, body, trigger, model and damage type. The
 * fixture lays a floor and sets a main camera at eye height and a player that records pickup
 * requests. MakeGun assembles a gun and can leave out its body, trigger or ammunition. Time runs
 * in frames of 1/64 s, the same as the fixed physics step.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RiotShield.h"
#include "game/player/AmmoStorage.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Weapon.h"
#include "game/state/Layer.h"
#include "game/world/PhysicsObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace player_test {
namespace {

using Game::Layer;
using Game::Weapon;

// Used for both the frame and the fixed step, so a frame advances the physics by one step and
// frame counts turn straight into time: 32 frames are 0.5 s.
constexpr float kStep = 1.0f / 64.0f;

class TestGun final : public Weapon {
    ENGINE_TYPE_NO_MEMBERS(TestGun, Weapon, "PlayerTest.TestGun");
};

class WeaponTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Layer::ApplyCollisionSettings();
        engine::Time::SetFixedStep(kStep);
        // Registered before any gun is made, because MakeGun asks for Uzzi and two tests expect
        // Glock.
        AddValue("Game.HoldableObjectType", "Glock");
        AddValue("Game.HoldableObjectType", "Uzzi");
        engine::SceneObject& eye = engine::SceneObject::Create("Camera");
        eye.GetTransform().SetPosition(engine::Vec3(0.0f, 1.5f, 0.0f));
        eye.Add<engine::Camera>().SetMainFlag(true);
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        floor.SetLayer(Layer::Floor);
        // The box is 1 thick and centred at y = -0.5, so the ground surface lies at y = 0.
        floor.GetTransform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        floor.Add<engine::BoxCollider>().SetSize(engine::Vec3(40.0f, 1.0f, 40.0f));
        engine::SceneObject& playerRoot = engine::SceneObject::Create("Player");
        player = &playerRoot.Add<FakePlayer>();
        playerRoot.Add<Game::Health>();
    }
    void StepFrames(int n) { h.Run(n, {.unscaled = kStep}); }

    // A gun with a body, a model and a pickup trigger, under `parent` when given.
    TestGun& MakeGun(const char* name, engine::SceneObject* parent = nullptr, bool trigger = true, bool body = true,
                     int ammo = -1) {
        engine::SceneObject& root = engine::SceneObject::Create(name);
        // The gun stays inactive until its parent, parts and fields are set. On waking it can then
        // settle its state at once: under an enemy it counts as held without any pickup call.
        root.SetActive(false);
        if (parent) root.GetTransform().SetParent(&parent->GetTransform(), engine::KeepWorld::No);
        root.GetTransform().SetPosition(engine::Vec3(0.0f, 0.2f, 1.0f));
        root.Add<engine::BoxCollider>().SetSize(engine::Vec3(0.1f, 0.2f, 0.3f));
        if (body) root.Add<engine::Rigidbody>();
        root.Add<Game::PhysicsObject>();
        // Zero and -1 differ: zero gives a storage that is empty, while a negative number gives no
        // storage at all.
        if (ammo >= 0) root.Add<Game::AmmoStorage>()._startingAmmo = ammo;
        TestGun& gun = root.Add<TestGun>();
        gun._holdableObjectType = Game::HoldableObjectType::Uzzi();
        engine::SceneObject& model = Child(root, "Model");
        gun._renderModel = &model;
        if (trigger) {
            auto& sphere = Child(root, "Pickup").Add<engine::SphereCollider>();
            sphere.SetTrigger(true);
            sphere.SetRadius(0.5f);
            gun._pickupTrigger = &sphere;
        }
        root.SetActive(true);
        return gun;
    }
    // The damage type is kept on the physics object beside the gun, so this shows what a hit by
    // the gun's body would deal at the moment.
    static engine::Ref<Game::DamageType> DamageOf(const Weapon& gun) {
        return gun.Owner().Get<Game::PhysicsObject>()->GetDamageType();
    }

    FakePlayer* player = nullptr;
};

TEST_F(WeaponTest, EachStateSetsLayersBodyTriggerAndModel) {
    TestGun& loose = MakeGun("Loose");
    EXPECT_EQ(loose.Owner().Layer(), Layer::PropNonColliding);
    EXPECT_EQ(loose._renderModel->Layer(), Layer::PropNonColliding);
    EXPECT_EQ(loose.PickupTrigger()->Owner().Layer(), Layer::Trigger);
    EXPECT_FALSE(loose.RigidBody()->IsKinematic());
    EXPECT_EQ(loose.RigidBody()->CollisionDetectionMode(), engine::CollisionDetection::ContinuousDynamic);
    EXPECT_EQ(loose.RigidBody()->Interpolation(), engine::BodyInterpolation::Interpolate);
    EXPECT_FALSE(loose.HeldByEnemy());

    engine::SceneObject& enemy = engine::SceneObject::Create("Grunt");
    enemy.Add<Game::Enemy>();
    TestGun& held = MakeGun("Held", &enemy);
    EXPECT_TRUE(held.HeldByEnemy());
    EXPECT_EQ(held.Owner().Layer(), Layer::Enemy);
    EXPECT_EQ(held.PickupTrigger()->Owner().Layer(), Layer::Trigger);
    // A held gun's trigger is disabled but keeps its Trigger layer, although the gun itself moves
    // to its holder's layer.
    EXPECT_FALSE(held.PickupTrigger()->IsEnabled());
    EXPECT_TRUE(held.RigidBody()->IsKinematic());
    // The collision mode changes along with the kinematic flag: ContinuousDynamic for a loose gun,
    // ContinuousSpeculative for a held one.
    EXPECT_EQ(held.RigidBody()->CollisionDetectionMode(), engine::CollisionDetection::ContinuousSpeculative);

    // Gives the pickup some motion to clear, so that the zero velocity checked below is not just
    // the starting value.
    loose.RigidBody()->SetVelocity(engine::Vec3(0.0f, 0.0f, 3.0f));
    loose.Pickup(false);
    EXPECT_TRUE(loose.HeldByPlayer());
    EXPECT_EQ(loose.GetTransform().Parent(), &player->GetTransform());
    EXPECT_EQ(loose.GetTransform().LocalPosition(), engine::Vec3());
    EXPECT_EQ(loose.RigidBody()->Velocity(), engine::Vec3());
    EXPECT_TRUE(loose.RigidBody()->IsKinematic());
    EXPECT_EQ(loose.Owner().Layer(), Layer::Player);
    EXPECT_EQ(loose.PickupTrigger()->Owner().Layer(), Layer::Trigger);
    EXPECT_FALSE(loose.PickupTrigger()->IsEnabled());
    EXPECT_FALSE(loose._renderModel->IsActiveFlag());
    EXPECT_EQ(DamageOf(loose), Game::DamageType::Collision());
}

TEST_F(WeaponTest, AThrowAimsAtWhatTheViewCentreMeetsSpinsAndDealsThrowDamageUntilAtRest) {
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    wall.SetLayer(Layer::Wall);
    // The wall is 0.5 thick, so its near face is at z = 3, and the view from the eye at y = 1.5
    // meets it at (0, 1.5, 3).
    wall.GetTransform().SetPosition(engine::Vec3(0.0f, 1.5f, 3.25f));
    wall.Add<engine::BoxCollider>().SetSize(engine::Vec3(10.0f, 3.0f, 0.5f));
    TestGun& gun = MakeGun("Gun");
    gun.Pickup(false);
    StepFrames(4);
    const float thrownAt = engine::Time::Now();
    gun.OnThrown();

    EXPECT_FALSE(gun.HeldByPlayer());
    EXPECT_EQ(gun.GetTransform().Parent(), nullptr);
    // This is the eye position plus (0.2, -0.15, 0.5). Since the gun starts beside the line of
    // sight, it has to aim at the point that the view meets rather than along the view: the
    // direction is (-0.2, 0.15, 2.5) before it is normalized.
    const engine::Vec3 from(0.2f, 1.35f, 0.5f);
    EXPECT_TRUE(engine::ApproxEqual(gun.GetTransform().Position(), from));
    const engine::Vec3 aim = (engine::Vec3(0.0f, 1.5f, 3.0f) - from).Normalized();
    EXPECT_LT((gun.RigidBody()->Velocity() - aim * 25.0f).Length(), 1e-3f);
    // The raised spin limit holds only for the start of the flight. After 14 frames it is back at
    // 7, while the damage type is still Throw.
    EXPECT_EQ(gun.RigidBody()->MaxAngularVelocity(), 30.0f);
    EXPECT_EQ(gun.Owner().Layer(), Layer::PropNonColliding);
    EXPECT_TRUE(gun._renderModel->IsActiveFlag());
    EXPECT_TRUE(gun.PickupTrigger()->IsEnabled());
    EXPECT_EQ(DamageOf(gun), Game::DamageType::Throw());
    EXPECT_FALSE(gun.CanBePickedUp());

    StepFrames(14);  // 0.22 s
    EXPECT_EQ(gun.RigidBody()->MaxAngularVelocity(), 7.0f);
    EXPECT_EQ(gun.RigidBody()->AngularDrag(), 0.05f);
    EXPECT_EQ(DamageOf(gun), Game::DamageType::Throw());
    // Now 46 frames, about 0.72 s, have passed since the throw. The gun can be picked up again,
    // though it could not be right after the throw.
    StepFrames(32);
    EXPECT_GT(engine::Time::Now() - thrownAt, 0.5f);
    EXPECT_TRUE(gun.CanBePickedUp());

    // Waits for the body to fall asleep, for at most 1280 frames or 20 s, so a gun that never
    // settles fails the test instead of hanging it.
    for (int i = 0; i < 64 * 20 && !gun.RigidBody()->IsSleeping(); ++i) StepFrames(1);
    ASSERT_TRUE(gun.RigidBody()->IsSleeping());
    // The gun gets one more frame to notice that its body sleeps and to go back from Throw to
    // Collision.
    StepFrames(1);
    EXPECT_EQ(DamageOf(gun), Game::DamageType::Collision());
}

TEST_F(WeaponTest, ADropFromThePlayersHandsTumblesForwardAndAnEnemysDropFallsStraight) {
    TestGun& fromPlayer = MakeGun("Mine");
    fromPlayer.Pickup(false);
    fromPlayer.Drop();
    EXPECT_FALSE(fromPlayer.HeldByPlayer());
    EXPECT_TRUE(engine::ApproxEqual(fromPlayer.GetTransform().Position(), engine::Vec3(0.2f, 1.35f, 0.5f)));
    const engine::Vec3 push = fromPlayer.RigidBody()->Velocity();
    // The forward push is checked as a range from 1 to 3 rather than as one value, while the
    // sideways part has to be zero.
    EXPECT_GE(push.z, 1.0f);
    EXPECT_LE(push.z, 3.0f);
    EXPECT_NEAR(push.x, 0.0f, 1e-5f);
    EXPECT_TRUE(fromPlayer.PickupTrigger()->IsEnabled());
    EXPECT_FALSE(fromPlayer.RigidBody()->IsKinematic());

    engine::SceneObject& guard = engine::SceneObject::Create("Guard");
    guard.SetActive(false);
    guard.Add<Game::Enemy>();
    // The guard carries a shield, and the Uzzi that MakeGun gives him is expected to be a Glock
    // once dropped.
    Child(guard, "Shield").Add<Game::RiotShield>();
    guard.SetActive(true);
    TestGun& fromEnemy = MakeGun("Pistol", &guard);
    fromEnemy.Drop();
    EXPECT_FALSE(fromEnemy.HeldByEnemy());
    EXPECT_EQ(fromEnemy.GetTransform().Parent(), nullptr);
    // Read before any frame runs, so gravity has not acted yet: the drop itself adds no velocity.
    EXPECT_EQ(fromEnemy.RigidBody()->Velocity(), engine::Vec3());
    EXPECT_EQ(fromEnemy.GetHoldableObjectType(), Game::HoldableObjectType::Glock());
    EXPECT_EQ(fromEnemy.Owner().Layer(), Layer::PropNonColliding);
}

TEST_F(WeaponTest, AmmunitionAndPickupTriggerDecideLoadedAndPickable) {
    struct Case {
        const char* name;
        bool trigger;
        int ammo;  // -1: no storage
        bool infinite;
        bool hasAmmo, pickable;
    };
    // Without a storage a gun counts as loaded. An empty gun can still be picked up, and a gun
    // without a trigger can't be, whatever its ammunition.
    const Case cases[] = {
        {"no storage", true, -1, false, true, true},     {"loaded", true, 3, false, true, true},
        {"empty", true, 0, false, false, true},          {"empty with the cheat", true, 0, true, true, true},
        {"no trigger", false, -1, false, true, false},
    };
    for (const Case& c : cases) {
        // This flag is static and outlives the case, so each case sets it. The last row leaves it
        // off.
        Game::Cheats::InfiniteAmmo = c.infinite;
        const TestGun& gun = MakeGun(c.name, nullptr, c.trigger, true, c.ammo);
        // The cheat changes whether a gun has ammunition, not whether it requires any: that
        // depends on the storage alone.
        EXPECT_EQ(gun.RequiresAmmo(), c.ammo >= 0) << c.name;
        EXPECT_EQ(gun.HasSomeAmmo(), c.hasAmmo) << c.name;
        EXPECT_EQ(gun.CanBePickedUp(), c.pickable) << c.name;
    }
}

TEST_F(WeaponTest, APlayerTouchingARestingLooseWeaponAsksToPickItUp) {
    engine::SceneObject& feet = Child(player->Owner(), "Feet");
    feet.SetLayer(Layer::Player);
    // The feet are placed where MakeGun puts the gun, and a radius of 0.3 against the trigger's
    // 0.5 makes them overlap from the start.
    feet.GetTransform().SetPosition(engine::Vec3(0.0f, 0.2f, 1.0f));
    feet.Add<engine::SphereCollider>().SetRadius(0.3f);
    feet.Add<engine::Rigidbody>().SetKinematic(true);
    TestGun& gun = MakeGun("Gun");
    StepFrames(2);
    EXPECT_FALSE(player->pickupRequests.empty());
    EXPECT_EQ(player->pickupRequests.front(), &gun);

    // Moving fast, dead, or already held: no request.
    player->pickupRequests.clear();
    // Without gravity and at zero velocity the gun stays inside the feet's reach, so an absent
    // request can't be put down to lost contact.
    gun.RigidBody()->SetUseGravity(false);
    gun.RigidBody()->SetVelocity(engine::Vec3(0.0f, 0.0f, 0.0f));
    player->Owner().Get<Game::Health>()->Kill();
    player->Owner().Get<Game::Health>()->Kill();
    StepFrames(16);
    player->Owner().Get<Game::Health>()->Kill();
    StepFrames(16);
    player->Owner().Get<Game::Health>()->Kill();
    ASSERT_TRUE(player->Owner().Get<Game::Health>()->IsDead());
    // Cleared again because the player was still alive during some of the frames between the kills
    // and may have asked for the gun then.
    player->pickupRequests.clear();
    StepFrames(2);
    EXPECT_TRUE(player->pickupRequests.empty());
    player->Owner().Get<Game::Health>()->Resurrect();
    // At speed 2 one frame moves the gun by 1/32, so it still overlaps the feet, and its speed is
    // what holds the request back.
    gun.RigidBody()->SetVelocity(engine::Vec3(0.0f, 0.0f, 2.0f));
    StepFrames(1);
    EXPECT_TRUE(player->pickupRequests.empty());
}

TEST_F(WeaponTest, AWeaponLoadsFromDataUnderItsOlderFieldNames) {
    // The weapon's trigger reference names id 6, which comes later in the data, so references have
    // to be resolved after all the objects are read. The keys _weaponType and _maxAmmo have to
    // fill the holdable type and the starting ammunition.
    engine::Assets::AddFile("Templates/Pistol.template", R"({"objects":[
      {"id":1,"name":"Pistol","components":[
        {"id":2,"type":"Engine.Physics.Rigidbody"},
        {"id":3,"type":"Game.AmmoStorage","fields":{"_maxAmmo":4}},
        {"id":4,"type":"Game.Weapon","fields":{"_weaponType":{"$asset":"Values/Glock"},"_pickupTrigger":{"$ref":6}}}]},
      {"id":5,"name":"Pickup","parent":1,"components":[
        {"id":6,"type":"Engine.Physics.SphereCollider","fields":{"isTrigger":true}}]}]})");
    // The path is given without the .template ending under which the file was added.
    const engine::Ref<engine::Template> pistol = engine::Assets::Load<engine::Template>("Templates/Pistol");
    ASSERT_TRUE(pistol);
    const engine::Ref<Weapon> gun = pistol->Instantiate<Weapon>(engine::Vec3(), engine::Quat::Identity());
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->GetHoldableObjectType(), Game::HoldableObjectType::Glock());
    EXPECT_EQ(gun->GetAmmoStorage()->CurrentAmmo(), 4);
    EXPECT_EQ(gun->PickupTrigger()->Owner().Layer(), Layer::Trigger);
    EXPECT_TRUE(gun->CanBePickedUp());
}

TEST_F(WeaponTest, AWeaponWithoutABodyIsReportedAndStillChangesHands) {
    TestGun& gun = MakeGun("Bodiless", nullptr, true, false);
    EXPECT_TRUE(log.Contains("Weapon without a rigid body: Bodiless"));
    gun.Pickup(false);
    EXPECT_TRUE(gun.HeldByPlayer());
    // The calls follow each other with no frame between them, so each has to cope with the missing
    // body and with the state the one before it left.
    gun.OnThrown();
    gun.Pickup(false);
    gun.Drop();
    // A quarter of a second, longer than the 0.22 s by which the throw test sees the spin limit
    // restored, so the gun's timed steps also run without a body.
    StepFrames(16);
    EXPECT_FALSE(gun.HeldByPlayer());
}

}  // namespace
}  // namespace player_test
