// The plunger hook: what a shot goes for, the flight out and back with the catch, the pulls
// on crates, jointed bodies, enemies and the player, the enemy's throw and drop, pauses, and
// bad templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/TentacleRig.h"
#include "game/player/PlayerMovement.h"
#include "game/state/Cheats.h"
#include "game/state/LayerMasks.h"
#include "tests/game/player/HookFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;
using Target = Game::Hook::Target;

// Checks each component, since one NaN or infinity is enough to spoil a vector. The pause test
// uses it for a velocity that could come from a division by a zero time step.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds nothing to HookFixture. It gives the player-side tests a suite name of their own, while
// EnemyHookTest extends the same fixture with a scene.
class HookTest : public HookFixture {};

TEST_F(HookTest, AShotGoesForTheNearestHookableThingInSight) {
    struct Case {
        const char* name;
        void (*scene)(Game::HookWeapon&);
        Target target;
        // True when the shot strikes something it cannot pull. A shot that strikes nothing at all
        // also has Target::Nothing, but with this flag false.
        bool bounceOff;
        bool staticRoot;
        float pointZ;  // where a shot at nothing flies to; ignored otherwise
    };
    // Boxes are placed by their centre, so a 0.5 m deep box at z = 10 stops the shot at 10 - 0.25
    // = 9.75. Where nothing is struck the point lies at the full range of 20 m, which is also why
    // the crate at 21 m is not hooked.
    const std::vector<Case> cases = {
        {"a loose crate", [](Game::HookWeapon&) { Crate({0.0f, 1.25f, 10.0f}); }, Target::Object, false, false, 0.0f},
        {"a crate just off the line, found by the sweeps", [](Game::HookWeapon&) { Crate({0.45f, 1.25f, 15.0f}); }, Target::Object,
         false, false, 0.0f},
        {"a crate on a world hinge",
         [](Game::HookWeapon&) { Crate({0.0f, 1.25f, 10.0f}).Owner().Add<engine::HingeJoint>(); }, Target::Object, false, true, 0.0f},
        {"a crate beyond the range", [](Game::HookWeapon&) { Crate({0.0f, 1.25f, 21.0f}); }, Target::Nothing, false, false, 20.0f},
        {"a kinematic crate", [](Game::HookWeapon&) { Crate({0.0f, 1.25f, 10.0f}, true); }, Target::Nothing, true, false, 9.75f},
        {"a prop without a body",
         [](Game::HookWeapon&) { Box({0.0f, 1.5f, 10.0f}, {0.5f, 0.5f, 0.5f}, Game::Layer::Prop); }, Target::Nothing, true, false,
         9.75f},
        {"a living enemy", [](Game::HookWeapon&) { MakeEnemy({0.0f, 0.0f, 10.0f}); }, Target::Enemy, false, false, 0.0f},
        {"a dead enemy", [](Game::HookWeapon&) { MakeEnemy({0.0f, 0.0f, 10.0f}, 0.0f, true, false); }, Target::Nothing, true, false,
         9.7f},
        {"a wall", [](Game::HookWeapon&) { Box({0.0f, 1.5f, 10.0f}, {4.0f, 3.0f, 0.5f}, Game::Layer::Wall); }, Target::Nothing, true,
         false, 9.75f},
        {"a crate behind a wall",
         [](Game::HookWeapon&) {
             // The front face is at 5 - 0.25 = 4.75. The crate behind it lies on the same line and
             // in range, so only the wall in between keeps it from being hooked.
             Box({0.0f, 1.5f, 5.0f}, {4.0f, 3.0f, 0.5f}, Game::Layer::Wall);
             Crate({0.0f, 1.25f, 10.0f});
         },
         Target::Nothing, true, false, 4.75f},
        {"nothing", [](Game::HookWeapon&) {}, Target::Nothing, false, false, 20.0f},
        {"the weapon's own parts are passed through",
         [](Game::HookWeapon& weapon) {
             // The part sits on the line of fire, a metre ahead and on the prop layer. If the shot
             // counted it, the result would be a bounce near z = 0.75, as with the prop without a
             // body, instead of the crate.
             engine::SceneObject& part = Child(weapon.Owner(), "Part");
             part.SetLayer(Game::Layer::Prop);
             part.GetTransform().SetPosition({0.0f, 1.5f, 1.0f});
             part.Add<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
             Crate({0.0f, 1.25f, 10.0f});
         },
         Target::Object, false, false, 0.0f},
        {"a crate before more props than the hit buffer holds",
         [](Game::HookWeapon&) {
             // The props stand from z = 11 to 11 + 0.04 x 199 = 18.96, all within range and behind
             // the crate. They are 0.02 m thick and 0.04 m apart, so each is a separate hit. A
             // search that kept whichever hits filled its buffer first could lose the crate,
             // although it is the nearest.
             for (int i = 0; i < 200; ++i)
                 Box({0.0f, 1.5f, 11.0f + 0.04f * static_cast<float>(i)}, {0.5f, 0.5f, 0.02f}, Game::Layer::Prop);
             Crate({0.0f, 1.25f, 10.0f});
         },
         Target::Object, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The time of the last hooking is kept for the whole Hook class and not per object, so it
        // is cleared explicitly before each case.
        Game::Hook::ResetLastTimePlayerWasHooked();
        MakePlayer();
        Game::HookWeapon& weapon = PlayerPlunger();
        c.scene(weapon);
        Game::Hook* hook = ShootAhead(weapon);
        ASSERT_NE(hook, nullptr);
        const Game::Hook::Shot& shot = hook->CurrentShot();
        EXPECT_EQ(shot.target, c.target);
        EXPECT_EQ(shot.bounceOff, c.bounceOff);
        EXPECT_EQ(shot.staticRoot, c.staticRoot);
        // A miss is described by its world point alone. A hooked target also carries a collider
        // and a point local to it, and those are what the other branch checks.
        if (c.target == Target::Nothing) {
            EXPECT_NEAR(shot.point.z, c.pointZ, 0.02f);
        } else {
            // The hook point rides in the struck collider's frame.
            ASSERT_NE(shot.collider.TryGet(), nullptr);
            const Vec3 world = shot.collider->GetTransform().LocalToWorldPoint(shot.localPoint);
            EXPECT_NEAR((world - shot.point).Length(), 0.0f, 1e-4f);
        }
    }
}

TEST_F(HookTest, TheArcRisesWithTheFlightsShareOfTheRangeAndEndsOnTheTarget) {
    struct Case {
        float distance, progress, height;
    };
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    // The shot only supplies a live hook with its arc settings. The positions below come from the
    // arguments and not from where this hook is flying.
    Game::Hook* hook = ShootAhead(weapon);
    ASSERT_NE(hook, nullptr);
    const Vec3 start{0.0f, 1.0f, 0.0f};
    // The arc peaks at 1 m (full range, 20 m) halfway; start.y + arc x height, blended to the end.
    for (const Case& c : {Case{20.0f, 0.5f, 0.5f * (1.0f + 1.0f) + 0.5f * 2.0f}, Case{10.0f, 0.5f, 0.5f * 1.5f + 1.0f},
                          Case{40.0f, 0.5f, 0.5f * 2.0f + 0.5f * 2.0f}, Case{10.0f, 1.0f, 2.0f},
                          Case{10.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.progress);
        // The start is at height 1 and the end at 2. At 10 m the arc gets 10/20 of its height, so
        // halfway the result is 0.5 x (1 + 0.5) + 0.5 x 2 = 1.75. At 40 m the share is held at 1,
        // which gives 2, the same as at 20 m. At progress 0 and 1 the arc drops out and the exact
        // ends remain.
        const Vec3 end{0.0f, 2.0f, c.distance};
        const Vec3 at = hook->GetHookThrowPosition(start, end, c.progress);
        EXPECT_NEAR(at.z, c.distance * c.progress, 1e-4f);
        EXPECT_NEAR(at.y, c.height, 0.01f);
    }
}

TEST_F(HookTest, AnArcWithWeightedTangentsIsRefused) {
    // The template below refers to this component by its type name in a string, so the type is
    // touched here before the file is loaded.
    engine::TypeOf<CableLine>();
    engine::Assets::AddFile(
        "Templates/Weighted.template",
        R"({"objects":[{"id":1,"name":"Hook","components":[{"id":5,"type":"HookTest.CableLine"},)"
        R"({"id":2,"type":"Game.Hook","fields":{"_throwHeight":{"_min":1,"_max":1},)"
        R"("_throwArc":[{"t":0,"v":0},{"t":0.5,"v":1,"inWeight":0.5,"outWeight":0.5},{"t":1,"v":0}]}}]}]})");
    MakePlayer();
    Game::HookWeapon& weapon =
        MakePlunger(nullptr, {}, engine::Assets::Load<engine::Template>("Templates/Weighted"));
    weapon.Pickup(false);
    Game::Hook* hook = ShootAhead(weapon);
    // The refusal costs only the curve: it ends up with no keys, although a single one of its
    // three keys carried weights. The hook itself is still created and fired.
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(log.Contains("weighted tangents are not supported"));
    EXPECT_EQ(hook->_throwArc.KeyCount(), 0u);
}

TEST_F(HookTest, AShotAtNothingFliesTheRangeOnItsArcRestsReturnsAndIsCaught) {
    Floor();
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    weapon.PullTrigger();
    EXPECT_FALSE(weapon.TriggerIsReady());
    // Eight frames make up the 0.125 s delay, so a frame is 1/64 s. Checking at seven and again at
    // eight pins the delay to a single frame.
    Frames(7);
    EXPECT_EQ(TheHook(), nullptr);  // the shot waits 0.125 s
    Frames(1);
    Game::Hook* hook = TheHook();
    ASSERT_NE(hook, nullptr);
    // The hook destroys itself at the end of the flight. The reference then tests false, which the
    // last wait relies on, whereas the raw pointer would dangle. The model is likewise read only
    // before that wait.
    engine::Ref<Game::Hook> ref(hook);
    engine::SceneObject& model = hook->_renderModel.Get();

    Seconds(0.5f);
    const float z = ref->GetTransform().Position().z;
    EXPECT_NEAR(z, 10.0f, 0.5f);
    EXPECT_GT(ref->GetTransform().Position().y, 1.8f);  // above the straight line at 1.5
    EXPECT_EQ(ref->CableRenderer()->PositionCount(), Game::Hook::kCablePoints);
    EXPECT_GT(ref->Tension(), 0.3f);
    EXPECT_LT(ref->Tension(), 0.7f);
    // The slack cable's waves flatten as the flight goes on.
    const auto wave = [&] {
        const engine::LineRenderer& cable = *ref->CableRenderer();
        const Vec3 from = cable.GetPosition(0), to = cable.GetPosition(Game::Hook::kCablePoints - 1);
        float largest = 0.0f;
        for (int i = 1; i < Game::Hook::kCablePoints - 1; ++i) {
            // Removing the part of d that runs along the line between the cable's ends leaves the
            // sideways distance. The two end points lie on that line by definition, so the loop
            // leaves them out.
            const Vec3 d = cable.GetPosition(i) - from, axis = (to - from).Normalized();
            largest = std::max(largest, (d - axis * Vec3::Dot(d, axis)).Length());
        }
        return largest;
    };
    const float midWave = wave();
    EXPECT_GT(midWave, 0.05f);
    // The flight is now 0.875 s old and has not landed, since 20 m at 20 m/s take a full second.
    // The assertion on the tension guards this, because a landed hook has a cable of two points
    // and no wave left to compare.
    Seconds(0.375f);
    ASSERT_LT(ref->Tension(), 1.0f);
    EXPECT_LT(wave(), midWave * 0.5f);

    const float landed = RunUntil([&] { return ref->Tension() >= 1.0f; }, 1.0f);
    ASSERT_GE(landed, 0.0f);
    EXPECT_NEAR(ref->GetTransform().Position().z, 20.0f, 0.05f);
    // A taut cable is a straight line, so it drops from kCablePoints to its two ends once the hook
    // lands.
    EXPECT_EQ(ref->CableRenderer()->PositionCount(), 2);
    EXPECT_FALSE(ref->IsRetracting());
    // The hook rests before it turns back. RunUntil gives the seconds it took, and the checks
    // treat a negative result as a timeout, so the lower bound of 0.03 covers both a missing rest
    // and a hook that never retracts.
    EXPECT_GE(RunUntil([&] { return ref->IsRetracting(); }, 0.2f), 0.03f);

    // Back at 20 m/s; caught inside 5 m but outside 4, so the catch lands 0.075 s later.
    ASSERT_GT(RunUntil([&] { return ref->HasCaught(); }, 1.5f), 0.7f);
    // The way from 20 m to the 5 m catch distance is 15 m, or 0.75 s at 20 m/s, which is why the
    // wait above must exceed 0.7 s. The distance is read on the very frame of the catch, before
    // the hook moves on.
    const float distance = (ref->GetTransform().Position() - ref->CableOrigin()).Length();
    EXPECT_GT(distance, Game::HookWeapon::CATCH_CLOSE_DISTANCE);
    EXPECT_LT(distance, Game::HookWeapon::CATCH_DISTANCE);
    EXPECT_TRUE(model.IsActiveFlag());
    // Five frames are 0.078 s, just past the 0.075 s delay, while four would be 0.0625 s and too
    // few. Until then the hook counts as caught but its model still shows.
    Frames(5);
    EXPECT_FALSE(model.IsActiveFlag());
    EXPECT_GE(RunUntil([&] { return !ref; }, 0.5f), 0.0f);
    EXPECT_TRUE(weapon.TriggerIsReady());
}

TEST_F(HookTest, APlayerFiresAgainWhileAHookIsOutOnlyAfterReleaseAndCooldown) {
    struct Case {
        bool release;
        float wait;
        size_t hooks;
    };
    // A second shot needs both conditions: the trigger let go and the cooldown over. Releasing and
    // waiting 0.25 s gives two hooks. Holding for the same time, or releasing for only 0.0625 s,
    // leaves the first hook alone.
    for (const Case& c : {Case{true, 0.25f, 2u}, Case{false, 0.25f, 1u}, Case{true, 0.0625f, 1u}}) {
        SCOPED_TRACE(testing::Message() << (c.release ? "released" : "held") << " for " << c.wait);
        Reset();
        MakePlayer();
        Game::HookWeapon& weapon = PlayerPlunger();
        weapon.PullTrigger();
        if (c.release) weapon.ReleaseTrigger();
        Seconds(c.wait);
        weapon.PullTrigger();
        // Long enough for the 0.125 s firing delay of a second shot, yet short enough that the
        // first hook, which needs more than a second to go out and back, is still there to be
        // counted.
        Seconds(0.25f);
        EXPECT_EQ(engine::FindAll<Game::Hook>().size(), c.hooks);
    }
}

TEST_F(HookTest, TheCatchComesAtOnceWithinFourMetresAndLaterWithinFive) {
    struct Case {
        float distance;
        bool caught;
        bool hiddenAtOnce;
    };
    // At 3 m the model is hidden in the same call. At 4.5 m the hook is caught, but the model goes
    // only after the delay. At 5.5 m nothing happens, even after the extra frames.
    for (const Case& c : {Case{3.0f, true, true}, Case{4.5f, true, false}, Case{5.5f, false, false}}) {
        SCOPED_TRACE(c.distance);
        Reset();
        MakePlayer();
        Game::HookWeapon& weapon = PlayerPlunger();
        Game::Hook* hook = ShootAhead(weapon);
        ASSERT_NE(hook, nullptr);
        engine::SceneObject& model = hook->_renderModel.Get();
        // The hook's position is passed in, so each distance can be tested exactly without flying
        // the hook there.
        hook->TryCatchHook(hook->CableOrigin() + Vec3(0.0f, 0.0f, c.distance));
        EXPECT_EQ(hook->HasCaught(), c.caught);
        EXPECT_EQ(!model.IsActiveFlag(), c.hiddenAtOnce);
        Frames(6);
        EXPECT_EQ(!model.IsActiveFlag(), c.caught);
    }
}

TEST_F(HookTest, APulledCrateStopsInFrontOfTheCameraAndIsNudgedForward) {
    Floor();
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    // The top of the shelf is at 0.625 + 0.625 = 1.25, the height given to the crate. Without it
    // the crate would fall below the line of fire during the delay before the shot.
    Box({0.0f, 0.625f, 8.0f}, {1.0f, 1.25f, 1.0f});  // a shelf at eye height
    engine::Rigidbody& crate = Crate({0.0f, 1.25f, 8.0f});
    engine::Ref<engine::Rigidbody> ref(&crate);
    weapon.PullTrigger();
    // The nudge leaves the crate at 1 m/s along +z, away from the player, and that exact velocity
    // marks the end of the pull. Waiting for it means the position below is read at the moment of
    // release, before gravity carries the crate off.
    const float nudged = RunUntil(
        [&] { return (ref->Velocity() - Vec3(0.0f, 0.0f, 1.0f)).Length() < 1e-3f; }, 4.0f);
    ASSERT_GE(nudged, 0.0f);
    // Half the diagonal of a cube with 0.5 m sides, about 0.433 m. The destination depends on it,
    // so that a larger object is held further from the camera.
    const float radius = std::sqrt(3.0f) * 0.25f;
    const Vec3 destination = weapon.GetHookDestination(radius);
    EXPECT_LT((ref->Position() - destination).Length(), radius + 0.35f);
    EXPECT_EQ(TheHook(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(HookTest, ABodyOnAWorldJointIsJoltedOnceAndTheHookReturnsEmpty) {
    Floor();
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    engine::Rigidbody& crate = Crate({0.0f, 1.0f, 6.0f});
    // A hinge with no second body ties the crate to the world. It can be hooked, as the staticRoot
    // case of the first test shows, but it cannot be drawn in.
    crate.Owner().Add<engine::HingeJoint>();
    const Vec3 start = crate.Position();
    weapon.PullTrigger();
    Frames(9);
    engine::Ref<Game::Hook> hook(TheHook());
    ASSERT_TRUE(hook);
    ASSERT_GE(RunUntil([&] { return hook->IsRetracting(); }, 1.0f), 0.0f);
    // The jolt is one frame; afterwards the hook flies back on its own.
    Frames(2);
    // Two frames of return at 20 m/s are about 0.63 m, so a gap of more than 0.3 m shows the hook
    // has let go. If it were still attached it would stay at the crate.
    const Vec3 hookAt = hook->GetTransform().Position();
    EXPECT_GT((hookAt - crate.Position()).Length(), 0.3f);
    EXPECT_GE(RunUntil([&] { return !hook; }, 1.0f), 0.0f);
    EXPECT_LT((crate.Position() - start).Length(), 0.5f);
}

TEST_F(HookTest, AnEnemyPulledTooLongIsReleasedWithItsOverrideCleared) {
    Floor();
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    Game::Enemy& enemy = MakeEnemy({0.0f, 0.0f, 10.0f});
    Game::EnemyMovement& movement = *enemy.Movement();
    weapon.PullTrigger();
    ASSERT_GE(RunUntil([&] { return movement.OverrideVelocity().SqrLength() > 0.0f; }, 1.5f), 0.0f);
    // The pull works through the enemy's movement as an override velocity of 10 m/s, pointing to
    // -z where the player stands. A zero override means that none is set, and both waits rely on
    // that.
    EXPECT_NEAR(movement.OverrideVelocity().Length(), 10.0f, 1e-3f);
    EXPECT_LT(movement.OverrideVelocity().z, 0.0f);
    // The clock starts at the first frame with an override. The expected time is therefore the
    // time limit plus 0.5 s of return, the middle of the range checked below.
    const float released = RunUntil([&] { return movement.OverrideVelocity().SqrLength() == 0.0f; }, 3.0f);
    // Cleared once the empty hook is back, 10 m at 20 m/s after the time limit.
    EXPECT_GT(released, Game::HookWeapon::MAX_HOOK_TIME + 0.3f);
    EXPECT_LT(released, Game::HookWeapon::MAX_HOOK_TIME + 0.7f);
    EXPECT_EQ(TheHook(), nullptr);
}

TEST_F(HookTest, AnEnemyThatCannotWalkIsPushedOnceAndATentacleForAQuarterSecond) {
    // The speed the pull's force leaves on a free 1 kg body.
    const auto pushed = [this](bool tentacle) {
        Reset();
        player_test::AddValue("Game.DamageType", "Hook");
        MakePlayer();
        Game::HookWeapon& weapon = PlayerPlunger();
        engine::SceneObject& root = engine::SceneObject::Create("Immobile");
        // Built inactive so that the health, segment and rig are in place before the enemy wakes.
        // It gets no movement component, which is what makes it an enemy that cannot walk.
        root.SetActive(false);
        root.Add<Game::Health>();
        engine::SceneObject& segment = Child(root, "Segment");
        segment.SetLayer(Game::Layer::Enemy);
        segment.GetTransform().SetPosition({0.0f, 1.5f, 8.0f});
        engine::Rigidbody& body = segment.Add<engine::Rigidbody>();
        body.SetMass(1.0f);
        // With no gravity, no floor and a mass of 1 kg, the speed at the end comes from the hook's
        // force alone, and the two runs can be compared as a ratio.
        body.SetUseGravity(false);
        segment.Add<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        engine::SceneObject& rig = Child(root, "Rig");
        if (tentacle)
            rig.Add<Game::TentacleRig>();
        else
            rig.Add<Game::HumanoidRig>();
        root.Add<Game::Enemy>();
        root.SetActive(true);
        weapon.PullTrigger();
        Frames(9);
        engine::Ref<Game::Hook> hook(TheHook());
        // These are EXPECT and not ASSERT because the lambda returns a value, and a fatal gtest
        // assertion may only be used in a function returning void. The check of the reference
        // comes first so that a missing hook is not dereferenced.
        EXPECT_TRUE(hook && hook->CurrentShot().target == Target::Enemy);
        EXPECT_GE(RunUntil([&] { return !hook; }, 3.0f), 0.0f);
        return -body.Velocity().z;
    };
    const float once = pushed(false);
    const float tentacle = pushed(true);
    // Shows that the single push happened at all, and keeps the divisor below from being near
    // zero.
    EXPECT_GT(once, 0.05f);
    // About 17 frames of force against one.
    EXPECT_GT(tentacle / once, 12.0f);
    EXPECT_LT(tentacle / once, 18.0f);
}

// Shared scene for a hook thrown by an enemy. The player, enemy and weapon are built before each
// test, and the tests start from an untouched trigger.
class EnemyHookTest : public HookFixture {
protected:
    // The player at the origin facing +x; a hook enemy 8 m down +z facing it, aiming at it.
    void SetUp() override {
        HookFixture::SetUp();
        Floor();
        p = MakePlayer();
        AddHitbox(p);
        // Facing +x leaves the player at a right angle to the enemy on +z, so the turn caused by
        // the pull shows up as a clear change of yaw from 90 degrees.
        p.rig->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        enemy = &MakeEnemy({0.0f, 0.0f, 8.0f}, 180.0f);
        enemy->Owner().Get<Game::EnemyAim>()->_adjustedTarget = {0.0f, 0.9f, 0.0f};
        weapon = &MakePlunger(&enemy->GetTransform(), {0.0f, 1.4f, 0.5f});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a weapon
        // that its enemy does not hold.
        ASSERT_TRUE(weapon->HeldByEnemy());
    }
    void TearDown() override {
        // The cheat and the time scale are global. They are put back here because a failed ASSERT
        // leaves a test early, possibly while it is still paused.
        Game::Cheats::PassiveEnemies = false;
        engine::Time::SetScale(1.0f);
        HookFixture::TearDown();
    }
    PlayerParts p;
    Game::Enemy* enemy = nullptr;
    Game::HookWeapon* weapon = nullptr;
};

TEST_F(EnemyHookTest, ThePulledPlayerTurnsRisesSlowlyAndStopsThenIsNotPulledAgainWithinASecond) {
    weapon->PullTrigger();
    Seconds(1.4f);
    EXPECT_EQ(weapon->FiredHook(), nullptr);  // the wind-up takes 1.5 s
    ASSERT_GE(RunUntil([&] { return weapon->FiredHook() != nullptr; }, 0.3f), 0.0f);
    engine::Ref<Game::Hook> hook(weapon->FiredHook());
    EXPECT_EQ(hook->CurrentShot().target, Target::Player);
    float maxRise = 0.0f;
    const float finished = RunUntil(
        [&] {
            // The condition runs as the frames go by, so it also serves to sample the rising
            // speed. Looking at the velocity only at the end would miss the peak.
            maxRise = std::max(maxRise, p.movement->Velocity().y);
            return !hook;
        },
        3.0f);
    ASSERT_GE(finished, 0.0f);
    EXPECT_LE(maxRise, 3.0f + 1e-4f);
    EXPECT_GT(Game::Hook::LastTimePlayerWasHooked(), 0.0f);
    EXPECT_LT(p.body->GetTransform().Position().z, 0.0f + 8.0f);
    // The player started at z = 0, so he has been drawn towards the enemy at z = 8 without being
    // dragged past him.
    EXPECT_GT(p.body->GetTransform().Position().z, 0.5f);  // pulled toward the enemy
    const Vec3 v = p.movement->Velocity();
    EXPECT_NEAR(Vec3(v.x, 0.0f, v.z).Length(), 0.0f, 1e-4f);
    // Turned from +x toward the enemy down +z.
    const float yaw = p.rig->GetTransform().EulerAngles().y;
    EXPECT_LT(std::abs(yaw), 60.0f);
    EXPECT_TRUE(weapon->TriggerIsReady());

    // A second hook at once finds the player pulled too recently and bounces off him.
    Game::HookWeapon& second = MakePlunger(&enemy->GetTransform(), {0.3f, 1.4f, 0.5f});
    const Vec3 from = second.GetTransform().Position();
    // Fired directly, without the trigger and its 1.5 s wind-up, which would outlast the second in
    // which the player cannot be hooked again. The shot is aimed at him, so the result is a bounce
    // and not a miss.
    Game::Hook* again = second.FireHook(from, (p.body->GetTransform().Position() + Vec3(0.0f, 0.9f, 0.0f) - from).Normalized(),
                                        Game::LayerMasks::ThingsEnemiesCanHook, 12.0f, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CurrentShot().target, Target::Nothing);
    EXPECT_TRUE(again->CurrentShot().bounceOff);
}

TEST_F(EnemyHookTest, APauseDuringThePullQueuesNothing) {
    weapon->PullTrigger();
    ASSERT_GE(RunUntil([&] { return weapon->FiredHook() != nullptr; }, 2.0f), 0.0f);
    engine::Ref<Game::Hook> hook(weapon->FiredHook());
    ASSERT_GE(RunUntil([&] { return hook && hook->Tension() >= 1.0f; }, 1.0f), 0.0f);
    Frames(2);
    engine::Time::SetScale(0.0f);
    // If each paused frame still added a pull, a hundred of them would act together in the first
    // running frame and fling the player. The speed limit checked after that one frame would catch
    // it.
    Frames(100);
    engine::Time::SetScale(1.0f);
    Frames(1);
    EXPECT_LT(p.movement->Velocity().Length(), 60.0f);
}

TEST_F(EnemyHookTest, AKilledHookEnemyDropsThePlungerWhereItsHookIs) {
    // The target lies behind the enemy, away from the player at the origin, so the hook is still
    // in free flight when the plunger is dropped.
    enemy->Owner().Get<Game::EnemyAim>()->_adjustedTarget = {0.0f, 1.4f, 30.0f};
    weapon->GetTransform().SetLocalRotation(engine::Quat::Identity());
    weapon->PullTrigger();
    ASSERT_GE(RunUntil([&] { return weapon->FiredHook() != nullptr; }, 2.0f), 0.0f);
    Seconds(0.2f);
    engine::Ref<Game::Hook> hook(weapon->FiredHook());
    // The position and velocity are read before the drop, because dropping ends the hook. The
    // plunger should appear 0.4 m behind the hook along its own axis and keep half its velocity,
    // so a hook at 20 m/s leaves it at 10.
    const engine::Transform& at = hook->GetTransform();
    const Vec3 expected = at.LocalToWorldPoint({0.0f, 0.0f, -0.4f});
    const Vec3 velocity = hook->Velocity();
    // With a hook at rest the check for half the velocity would pass on zeros and prove nothing.
    ASSERT_GT(velocity.Length(), 1.0f);
    weapon->Drop();
    // The weapon forgets the hook at once, while the hook object itself is only gone after the
    // next frame.
    EXPECT_EQ(weapon->FiredHook(), nullptr);
    EXPECT_NEAR((weapon->GetTransform().Position() - expected).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((weapon->RigidBody()->Velocity() - velocity * 0.5f).Length(), 0.0f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(hook);
}

TEST_F(EnemyHookTest, PassiveEnemiesNeverThrow) {
    Game::Cheats::PassiveEnemies = true;
    weapon->PullTrigger();
    // Longer than the 1.5 s wind-up, so a throw that was merely delayed would show. The trigger
    // must be ready again, or the enemy would stay stuck in a throw that never comes.
    Seconds(2.0f);
    EXPECT_EQ(TheHook(), nullptr);
    EXPECT_TRUE(weapon->TriggerIsReady());
}

// Uses the base fixture directly, because EnemyHookTest would already have set up an enemy with a
// rig. The missing chest costs the aim transform and logs a line, but the throw does not depend on
// either.
TEST_F(HookFixture, AnEnemyHolderWithoutARigStillThrowsButHasNoAimTransform) {
    Floor();
    PlayerParts p = MakePlayer();
    AddHitbox(p);
    engine::SceneObject& root = engine::SceneObject::Create("Riggless");
    root.SetActive(false);
    root.GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
    auto& aim = root.Add<Game::EnemyAim>();
    aim._adjustedTarget = {0.0f, 0.9f, 0.0f};
    aim.SetEnabled(false);
    root.Add<Game::Enemy>();
    root.SetActive(true);
    Game::HookWeapon& weapon = MakePlunger(&root.GetTransform(), {0.0f, 1.4f, 0.0f});
    EXPECT_EQ(weapon.GetAimTransform(), nullptr);
    EXPECT_TRUE(log.Contains("without a humanoid chest"));
    weapon.PullTrigger();
    EXPECT_GE(RunUntil([&] { return weapon.FiredHook() != nullptr; }, 2.0f), 0.0f);
}

TEST_F(EnemyHookTest, TheAimTransformSitsOnTheChestAlongItsUp) {
    engine::Transform* aim = weapon->GetAimTransform();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->Owner().Name(), "IK Transform");
    // Asking twice must give the same transform. It is made once and kept, so repeated calls do
    // not pile up children on the chest.
    EXPECT_EQ(weapon->GetAimTransform(), aim);
    const engine::Transform& chest = dynamic_cast<Game::HumanoidRig*>(enemy->Rig())->Chest()->GetTransform();
    EXPECT_EQ(aim->Parent(), &chest);
    EXPECT_NEAR((aim->Position() - (chest.Position() + chest.Up() * 0.25f)).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((aim->Forward() - chest.Up()).Length(), 0.0f, 1e-4f);
}

TEST_F(HookTest, APausedFrameKeepsTheHooksVelocity) {
    MakePlayer();
    PlayerPlunger().PullTrigger();
    Seconds(0.4f);
    engine::Ref<Game::Hook> hook(TheHook());
    ASSERT_TRUE(hook);
    const Vec3 before = hook->Velocity();
    ASSERT_GT(before.Length(), 10.0f);
    engine::Time::SetScale(0.0f);
    Frames(3);
    // With no time passing, a velocity worked out as distance over time would be zero divided by
    // zero. The hook is expected to keep its last value exactly, and the value is copied before
    // time runs again.
    const Vec3 paused = hook->Velocity();
    engine::Time::SetScale(1.0f);
    EXPECT_TRUE(Finite(paused));
    EXPECT_EQ(paused, before);
}

TEST_F(HookTest, BadTemplatesAndLostTargetsEndTheHookCleanly) {
    struct Case {
        const char* name;
        bool cable, hook;
        const char* error;
    };
    for (const Case& c : {Case{"no hook", true, false, "Hook template without a hook"},
                          Case{"no cable", false, true, "Hook without a cable line renderer"}}) {
        SCOPED_TRACE(c.name);
        Reset();
        MakePlayer();
        Game::HookWeapon& weapon = MakePlunger(nullptr, {}, HookTemplate(c.name, c.cable, c.hook));
        weapon.Pickup(false);
        EXPECT_EQ(ShootAhead(weapon), nullptr);
        EXPECT_TRUE(log.Contains(c.error));
        // One frame lets whatever the failed shot created be destroyed, so that the search for a
        // leftover hook is meaningful.
        Frames(1);
        EXPECT_TRUE(engine::FindAll<engine::Transform>().size() > 0);
        EXPECT_EQ(TheHook(), nullptr);
    }

    // The hooked crate goes mid-pull: the hook comes back empty and finishes.
    Reset();
    Floor();
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    Box({0.0f, 0.625f, 10.0f}, {1.0f, 1.25f, 1.0f});
    engine::Rigidbody& crate = Crate({0.0f, 1.25f, 10.0f});
    weapon.PullTrigger();
    Frames(9);
    engine::Ref<Game::Hook> hook(TheHook());
    ASSERT_GE(RunUntil([&] { return hook->IsRetracting(); }, 1.0f), 0.0f);
    Frames(3);
    // The crate goes while the hook is attached to it and retracting. The hook has to cope with a
    // target that has vanished, finish its return and give the trigger back.
    engine::Destroy(engine::Ref<engine::Object>(&crate.Owner()));
    EXPECT_GE(RunUntil([&] { return !hook; }, 2.0f), 0.0f);
    EXPECT_TRUE(weapon.TriggerIsReady());

    // The player's plunger is dropped mid-flight: the hook goes the next frame.
    Reset();
    MakePlayer();
    Game::HookWeapon& dropped = PlayerPlunger();
    dropped.PullTrigger();
    Seconds(0.3f);
    engine::Ref<Game::Hook> flying(TheHook());
    ASSERT_TRUE(flying);
    dropped.Drop();
    Frames(2);
    EXPECT_FALSE(flying);
    // The two errors are the ones from the two bad templates. The log is counted over the whole
    // test, so this also shows that the lost crate and the dropped plunger added none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace rig_test
