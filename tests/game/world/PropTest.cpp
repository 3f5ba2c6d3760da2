/*
 * Drives props the way the game would, by kicks, damage, breaking and a nearby player, then checks
 * what they leave in the scene. Delays are checked by stepping time to just before and just after
 * an event. Destroying an object takes effect when a frame runs, so tests hold a reference and
 * step once before asking whether it is gone. The phone tests add a fixture that records fade
 * levels and read the log to see that a scene load was requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/AchievementKinds.h"
#include "game/state/GameConfig.h"
#include "game/state/GameState.h"
#include "game/state/ShoeType.h"
#include "game/world/BreakableProp.h"
#include "game/world/GameEndPhone.h"
#include "game/world/Toilet.h"
#include "game/world/VendingMachine.h"
#include "platform/nav/NavObstacle.h"
#include "tests/game/world/WorldObjectsFixture.h"

namespace world_test {
namespace {

using engine::Vec3;

class PropTest : public WorldObjectsFixture {
protected:
    // Counts live objects by name, inactive ones included. Objects already marked for destruction
    // are left out, as they may still be found until a frame has run.
    static size_t Count(const char* name) {
        size_t n = 0;
        for (engine::Transform* t : engine::FindAll<engine::Transform>(engine::Inactive::Include))
            if (t->Owner().Name() == name && !t->Owner().IsDoomed()) ++n;
        return n;
    }
};

TEST_F(PropTest, AVendingMachineDropsOneDrinkPerKickAndABurstOnEveryThirdIgnoringKicksWhileDropping) {
    // An in-memory template. Count looks for its object name, and its rigid body lets the launch
    // speed be read.
    engine::Assets::AddFile("Templates/Can.template", R"({"objects":[{"id":1,"name":"Can","components":[)"
                                                      R"({"id":2,"type":"Engine.Physics.Rigidbody"}]}]})");
    engine::SceneObject& o = engine::SceneObject::Create("Vending Machine");
    engine::SceneObject& slot = Child(o, "Slot");
    slot.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& machine = o.Add<Game::VendingMachine>();
    machine._drinkTemplate = engine::Assets::Load<engine::Template>("Templates/Can");
    machine._drinkSpawnPoint = engine::Ref<engine::Transform>(&slot.GetTransform());
    // Equal ends take the chance out of the range, so the speed must be 3.
    machine._drinkSpawnForce = Framework::FloatRange(3.0f, 3.0f);
    machine._drinkSpawnSound = player_test::SoundBank("Clunk");
    const auto kick = [&] { machine.OnKicked(Attack("Normal Kick"), {}, {}, nullptr); };

    kick();
    // A drink falls 0.5 s after the kick: none at 0.45 s, one at 0.55 s.
    Seconds(0.45f);
    EXPECT_EQ(Count("Can"), 0u);
    kick();  // still dropping: ignored and not counted
    Seconds(0.1f);
    EXPECT_EQ(Count("Can"), 1u);
    EXPECT_TRUE(machine._drinkSpawnSound->LastPlayedSound());
    Seconds(0.25f);
    EXPECT_FALSE(machine.IsDispensing());
    // The machine is idle again 0.8 s after the first kick, and a count of 1 shows that the kick
    // in between was dropped, not queued.
    EXPECT_EQ(machine.KickCounter(), 1);
    // The drink leaves along the slot's forward.
    for (engine::Rigidbody* body : engine::FindAll<engine::Rigidbody>())
        if (body->Owner().Name() == "Can") {
            // The slot is not turned, so its forward is z. Gravity acts on y and leaves this
            // component alone.
            EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-3f);
        }

    kick();
    Seconds(0.8f);
    EXPECT_EQ(Count("Can"), 2u);
    kick();
    // The third kick adds seven cans, 2 + 7 = 9. The wait is the 0.5 s delay, 0.2 s for each can
    // and 0.1 s to spare.
    Seconds(0.5f + 7 * 0.2f + 0.1f);
    EXPECT_EQ(Count("Can"), 9u);
    EXPECT_EQ(machine.KickCounter(), 3);
}

TEST_F(PropTest, EveryHitOnAToiletCountsForTheToiletAchievement) {
    engine::SceneObject& holder = engine::SceneObject::Create("Toilet Achievement");
    engine::MarkPersistent(holder);
    auto& toilets = holder.Add<Game::DestroyToiletsAchievement>();
    // The field is set through its type information. Its address is worked out from a pointer to
    // Achievement, the class it was looked up on, so the object is cast to that base before the
    // cast to void.
    const engine::FieldInfo* required = engine::TypeOf<Game::Achievement>().FindField("_requiredValue");
    ASSERT_NE(required, nullptr);
    *static_cast<int32_t*>(required->Address(static_cast<void*>(static_cast<Game::Achievement*>(&toilets)))) = 75;
    engine::Ref<Game::ShoeType> shoe = engine::Assets::CreateDataAsset<Game::ShoeType>("Plunger Shoe");
    shoe->AchievementsRequiredToUnlock = {engine::Ref<Game::Achievement>(&toilets)};
    // The shoe is in the config before Manager() is called; the manager then tracks the one
    // achievement the shoe requires.
    Game::GameConfig::Instance()->Shoes.push_back(shoe);
    Game::GameplayManager& manager = Manager();
    ASSERT_EQ(manager.TrackedAchievements().size(), 1u);
    auto& toilet = engine::SceneObject::Create("Toilet").Add<Game::Toilet>();
    toilet.OnDamageTaken(Game::Damage(1.0f, Type("Bullet")), {}, {}, nullptr, nullptr);
    // A hit of zero damage and another type counts as much as the first, so progress is 2.
    toilet.OnDamageTaken(Game::Damage(0.0f, Type("Kick")), {}, {}, nullptr, nullptr);
    EXPECT_EQ(manager.TrackedAchievements()[0]->GetCurrentProgress(), 2);
    // Without a gameplay manager a hit goes nowhere.
    engine::Destroy(engine::Ref<engine::Object>(&manager.Owner()));
    // The frame completes the destruction. The hit after it only has to return normally.
    Frames(1);
    toilet.OnDamageTaken(Game::Damage(1.0f, Type("Bullet")), {}, {}, nullptr, nullptr);
}

TEST_F(PropTest, ABreakablePropShattersIntoPushedPiecesOrFreesItsOwnBodyAndTellsOnce) {
    struct Case {
        const char* name;
        bool pieces;
        Vec3 force;
    };
    // The cases separate the force from the pieces: shards with and without a push, and a prop
    // that has no shards and must fall itself.
    const Case cases[] = {{"pieces pushed", true, {0.0f, 0.0f, 4.0f}},
                          {"pieces at rest", true, {}},
                          {"no pieces", false, {0.0f, 0.0f, 4.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        engine::SceneObject& o = engine::SceneObject::Create("Crate");
        o.SetActive(false);
        engine::Rigidbody& own = Body(o, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        // The prop's own body is held still until it breaks; the case without pieces checks that
        // it is let go.
        own.SetKinematic(true);
        auto& prop = o.Add<Game::BreakableProp>();
        prop._breakSound = player_test::SoundBank("Crack");
        engine::Rigidbody* shardBody = nullptr;
        if (c.pieces) {
            engine::SceneObject& shard = Child(o, "Shard");
            shard.SetActive(false);
            shardBody = &Body(shard, {0.0f, 1.0f, 0.0f}, {0.2f, 0.2f, 0.2f});
            prop._brokenObjects = {engine::Ref<engine::SceneObject>(&shard)};
        }
        o.SetActive(true);
        int breaks = 0;
        prop.OnBreak.Connect([&] { ++breaks; });
        // Hits do nothing.
        prop.OnDamageTaken(Game::Damage(100.0f, Type("Kick")), {}, {}, nullptr, nullptr);
        EXPECT_FALSE(prop.IsBroken());

        // The reference turns false once the crate is destroyed, so it can be tested after the
        // object has gone.
        const engine::Ref<engine::SceneObject> crate(&o);
        prop.Break(c.force);
        // The second break must do nothing: one signal, and a shard speed of 4 below, not 8.
        prop.Break(c.force);
        EXPECT_EQ(breaks, 1);
        EXPECT_TRUE(prop._breakSound->LastPlayedSound());
        if (c.pieces) {
            engine::SceneObject& shard = shardBody->Owner();
            EXPECT_TRUE(shard.IsActiveFlag());
            // The shard must leave the crate before the crate is destroyed, or it would go with
            // its parent.
            EXPECT_EQ(shard.GetTransform().Parent(), nullptr);
            EXPECT_NEAR(shardBody->Velocity().z, c.force.z, 1e-4f);
            Frames(1);
            EXPECT_FALSE(crate);
        } else {
            EXPECT_FALSE(own.IsKinematic());
            EXPECT_EQ(own.CollisionDetectionMode(), engine::CollisionDetection::ContinuousDynamic);
            // Without pieces the crate is its own debris, so it must still exist after the frame.
            Frames(1);
            EXPECT_TRUE(crate);
        }
    }
}

TEST_F(PropTest, GangPlanksBlockTheWayOnceAnyOfTheirPlanksBreaks) {
    engine::SceneObject& o = engine::SceneObject::Create("Gang Planks");
    o.SetActive(false);
    auto& obstacle = Child(o, "Obstacle").Add<engine::NavObstacle>();
    engine::SceneObject& walkway = Child(o, "Walkway");
    auto& walkable = walkway.Add<engine::BoxCollider>();
    std::vector<Game::BreakableProp*> planks;
    for (const char* name : {"Plank A", "Plank B"}) planks.push_back(&Child(o, name).Add<Game::BreakableProp>());
    auto& gang = o.Add<Game::GangPlanks>();
    gang._navMeshCollider = engine::Ref<engine::Collider>(&walkable);
    o.SetActive(true);
    // The planks were never handed over; the group finds them among its children when it is
    // activated.
    EXPECT_EQ(gang.Breakables().size(), 2u);
    EXPECT_FALSE(obstacle.IsEnabled());
    // Follows the whole walkway object, not just its collider, since the object itself is to be
    // destroyed.
    const engine::Ref<engine::SceneObject> way(&walkway);
    planks[1]->Break({});
    EXPECT_TRUE(gang.IsBroken());
    EXPECT_TRUE(obstacle.IsEnabled());
    Frames(1);
    EXPECT_FALSE(way);
    // A second plank breaks after the walkway has gone, so the handler must cope with a collider
    // that no longer exists.
    planks[0]->Break({});
    EXPECT_TRUE(obstacle.IsEnabled());
}

// The phone 10 m in front of the player; the HUD's fade levels and the scene loads recorded.
class PhonePropTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        withCameraShake = true;
        Game::GameConfig::Instance()->EndGameScreen = Framework::SceneReference("End Game");
        // Keeps each level in call order, so a test can check the course of the fade as well as
        // its end.
        services->setHudFadeLevel = [this](float level) { fades.push_back(level); };
    }
    Game::GameEndPhone& Phone() {
        engine::SceneObject& o = engine::SceneObject::Create("Phone");
        o.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        auto& phone = o.Add<Game::GameEndPhone>();
        phone._ringSound = player_test::SoundBank("Ring");
        phone._kickSound = player_test::SoundBank("Pick Up");
        return phone;
    }
    std::vector<float> fades;
};

TEST_F(PhonePropTest, ItRingsUntilAnsweredOnceByWalkingUpOrKickingThenFadesAndEndsTheStory) {
    Game::GameEndPhone& phone = Phone();
    Frames(1);
    const auto* ring = dynamic_cast<SoundManager::EffectSoundInstance*>(phone._ringSound->LastPlayedSound().TryGet());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsLooping());
    // With no player in the scene the phone must go on waiting.
    Frames(4);
    EXPECT_FALSE(phone.IsAnswering());

    // A player within 5 m answers it, without the kick's feedback.
    MakePlayer({0.0f, 0.0f, 5.1f});
    // The player at z = 5.1 is 4.9 m from the phone at z = 10, just within reach.
    Frames(1);
    EXPECT_TRUE(phone.IsAnswering());
    EXPECT_FALSE(phone._kickSound->LastPlayedSound());
    // A kick after the phone has been answered must not answer again, so the pick-up sound stays
    // unplayed.
    phone.OnKicked(Attack("Normal Kick"), {}, {}, nullptr);
    EXPECT_FALSE(phone._kickSound->LastPlayedSound());

    Seconds(0.6f);
    ASSERT_FALSE(fades.empty());
    EXPECT_EQ(fades.front(), 0.0f);
    // Strictly rising levels also show that the fade stops reporting once it has reached 1.
    for (size_t i = 1; i < fades.size(); ++i) EXPECT_GT(fades[i], fades[i - 1]);
    EXPECT_EQ(fades.back(), 1.0f);
    EXPECT_FALSE(log.Contains("End Game"));
    Seconds(0.4f);
    // No such scene exists here, so the failure message is the proof that the load was requested,
    // and that it came after the fade.
    EXPECT_TRUE(log.Contains("Failed to load local scene: End Game"));
}

TEST_F(PhonePropTest, AKickAnswersWithTheKickSoundAndAShake) {
    rig_test::PlayerParts p = MakePlayer({0.0f, 0.0f, 9.0f});
    Game::GameEndPhone& phone = Phone();
    // The player stands 1 m away and would answer in the first frame, so this is switched off
    // before any frame runs.
    phone._answerWhenPlayerIsNear = false;
    Frames(2);
    EXPECT_FALSE(phone.IsAnswering());
    phone.OnKicked(Attack("Normal Kick"), {}, {}, nullptr);
    EXPECT_TRUE(phone.IsAnswering());
    EXPECT_TRUE(phone._kickSound->LastPlayedSound());
    EXPECT_EQ(p.camera->GetCameraShake()->ShakeCount(), 1u);
}

}  // namespace
}  // namespace world_test
