// The attack states: when they move, face, aim and pull the trigger, and what they do
// without sight of the player; the riot shield.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/enemies/HumanoidPart.h"
#include "game/enemies/MeleeAttackState.h"
#include "game/enemies/PistolAttackState.h"
#include "game/enemies/RiotShield.h"
#include "game/player/MeleeWeapon.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/enemies/AttackFixture.h"

namespace enemy_test {
namespace {

using Game::NavigationStatus;

// In all but the last test the enemy is put into its attack state directly with ChangeState, so
// what is measured is the state's own behaviour and not the way an enemy comes to attack.
class AttackStateTest : public AttackFixture {
protected:
    // The level, the player at the origin, and an armed enemy 8 m down +z facing him.
    Armed Standoff(float distance = 8.0f) {
        FlatLevel();
        player = MakePlayer();
        // A yaw of 180 degrees turns the enemy's forward from +z to -z, so from (0, 0, distance)
        // it looks straight at the player at the origin.
        return MakeArmed({0, 0, distance}, 180.0f);
    }
    rig_test::PlayerParts player;
};

TEST_F(AttackStateTest, APistolEnemyChasesWithoutFiringWhenBlindAndFiresOnTheFirstAimedFrameOfSight) {
    Armed a = Standoff();
    // The player is in plain sight while the gun is held off him, so a pull during these two
    // seconds could only come from a state that ignores its aim.
    gunOnTarget = false;
    ASSERT_NE(a.enemy->ChangeState<Game::PistolAttackState>(), nullptr);
    Seconds(2.0f);
    EXPECT_EQ(a.gun->pulls, 0) << "the gun points away";
    const auto* state = dynamic_cast<Game::PistolAttackState*>(a.enemy->CurrentState());
    ASSERT_NE(state, nullptr);
    // The cooldown has run below zero with no shot to restart it. The state is therefore ready to
    // fire, and in the next phase the missing sight is the one thing that can hold it back.
    EXPECT_LT(state->ShotCooldown(), 0.0f);

    engine::SceneObject& wall = Screen();
    gunOnTarget = true;
    Seconds(1.0f);
    EXPECT_FALSE(a.enemy->CanSeePlayer());
    EXPECT_EQ(a.gun->pulls, 0) << "blind";
    EXPECT_TRUE(a.movement->IsRunning());
    // The enemy stands at +z and last saw the player at z = 0, so chasing him means a clearly
    // negative z direction.
    EXPECT_LT(a.movement->NavigationDirection().z, -0.5f) << "toward the last sighting";

    engine::Destroy(engine::Ref<engine::Object>(&wall));
    // RunUntil stops on the frame in which sight returns. Exactly one pull by then proves that the
    // shot falls on that same frame and does not wait for another.
    ASSERT_GE(RunUntil([&] { return a.enemy->CanSeePlayer(); }, 0.1f), 0.0f);
    EXPECT_EQ(a.gun->pulls, 1);
    EXPECT_EQ(a.gun->releases, 1);
    // One frame of tolerance covers a cooldown that has already been counted down once when it is
    // read.
    EXPECT_GE(state->ShotCooldown(), 0.5f - kFrame);
}

TEST_F(AttackStateTest, AShotgunEnemyStandsForTheLastSecondBeforeEachShot) {
    Armed a = Standoff();
    auto* state = a.enemy->ChangeState<Game::ShotgunAttackState>();
    ASSERT_NE(state, nullptr);
    Frames(1);
    int shots = 0;
    for (int i = 0; i < 64 * 6; ++i) {
        // The cooldown is read before the frame because a shot restarts it within the frame. Read
        // afterwards, it would show the new value and not the one that allowed the shot.
        const float before = state->ShotCooldown();
        const int pulls = a.gun->pulls;
        Frames(1);
        if (a.gun->pulls > pulls) {
            ++shots;
            // Less than one frame was left, so the shot comes on the frame in which the cooldown
            // runs out, neither earlier nor later.
            EXPECT_LT(before, kFrame);
            EXPECT_GE(state->ShotCooldown(), 2.0f);
        }
        // The value from before the frame decides: at 1.2 s left the enemy still navigates, at 0.6
        // s it stands. On the frame of a shot the old value is near zero, so it counts as standing
        // although the new cooldown is already two seconds or more.
        EXPECT_EQ(a.movement->NavigationStatus(),
                  before >= 1.0f ? NavigationStatus::Navigating : NavigationStatus::Stopped)
            << "cooldown " << before;
    }
    // Without this the checks inside the shot branch could pass by never running.
    EXPECT_GE(shots, 2);
}

TEST_F(AttackStateTest, AnUzziBurstHoldsTheTriggerThreeQuartersOfASecondThenRestsHalfASecondAtLeast) {
    Armed a = Standoff();
    ASSERT_NE(a.enemy->ChangeState<Game::UzziAttackState>(), nullptr);
    // Frame numbers of pulls and releases.
    std::vector<int> pulls, releases;
    for (int frame = 0; frame < 64 * 6; ++frame) {
        const int p = a.gun->pulls, r = a.gun->releases;
        Frames(1);
        // A frame number is pushed once for every pull counted in it, so two pulls in one frame
        // would appear as two equal entries and upset the count of 48 below.
        for (int i = p; i < a.gun->pulls; ++i) pulls.push_back(frame);
        for (int i = r; i < a.gun->releases; ++i) releases.push_back(frame);
    }
    // The last check reads the first pull after the first burst, so the six seconds have to
    // contain a second burst.
    ASSERT_GE(releases.size(), 2u);
    // The first burst: one pull a frame, 48 frames long, released on the next.
    const int start = pulls.front();
    // The frame numbers are in rising order, so the count of pulls before the first release is
    // also the index of the first pull of the next burst.
    const auto first = std::count_if(pulls.begin(), pulls.end(), [&](int f) { return f < releases[0]; });
    EXPECT_EQ(first, 48);
    // At 64 frames a second, 48 frames are the three quarters of a second. The 48th pull lies 47
    // frames after the first, so the burst is not stretched by pauses.
    EXPECT_EQ(pulls[static_cast<size_t>(first) - 1], start + 47);
    EXPECT_EQ(releases[0], start + 48);
    // The next burst starts half a second after the release at the soonest.
    EXPECT_GE(pulls[static_cast<size_t>(first)] - releases[0], 32);
}

TEST_F(AttackStateTest, ShieldAndHookEnemiesWanderNearWhereTheyStartedAndStandWhenBlind) {
    struct Case {
        const char* name;
        float radius;
        bool hook;
    };
    for (const Case c : {Case{"shield", Game::ShieldAttackState::WANDER_RADIUS, false},
                         Case{"hook", Game::HookAttackState::WANDER_RADIUS, true}}) {
        SCOPED_TRACE(c.name);
        // Both cases build their own level, player and enemy, so the second starts from an empty
        // world.
        ResetWorld();
        Armed a = Standoff();
        // The base is taken before the state is entered, because the wander radius is measured
        // from where the enemy began.
        const Vec3 base = PositionOf(*a.movement);
        if (c.hook)
            ASSERT_NE(a.enemy->ChangeState<Game::HookAttackState>(), nullptr);
        else
            ASSERT_NE(a.enemy->ChangeState<Game::ShieldAttackState>(), nullptr);
        float farthest = 0.0f;
        for (int i = 0; i < 64 * 5; ++i) {
            Frames(1);
            // The maximum over the whole five seconds is kept, so a short excursion beyond the
            // radius is caught even if the enemy has come back by the end.
            farthest = std::max(farthest, Flat(PositionOf(*a.movement), base));
        }
        // The lower bound proves that the enemy moved at all; the upper one allows 0.1 m of
        // overshoot at the rim.
        EXPECT_GT(farthest, 0.2f);
        EXPECT_LT(farthest, c.radius + 0.1f);
        if (c.hook)
            EXPECT_EQ(a.gun->pulls, 0) << "not a plunger";
        else
            EXPECT_GE(a.gun->pulls, 2);
        Screen();
        // Two frames are allowed for the loss of sight to reach the navigation.
        Frames(2);
        EXPECT_EQ(a.movement->NavigationStatus(), NavigationStatus::Stopped);
    }
}

TEST_F(AttackStateTest, AMeleeEnemyThatCannotReachThePlayerTauntsAfterASecond) {
    Box({0, -0.5f, 0}, {10, 1, 10});
    // The first floor ends at x = 5 and this one begins at x = 10. The 5 m gap cuts the player's
    // island off from the enemy, and both floors must exist before BakeLevel runs.
    Box({12, -0.5f, 0}, {4, 1, 4});
    BakeLevel();
    player = MakePlayer({12, 0, 0});
    Armed a = MakeArmed({0, 0, 0}, 90.0f, false);
    ASSERT_NE(a.enemy->ChangeState<Game::MeleeAttackState>(), nullptr);
    Seconds(0.5f);
    // After half a second the path is known to be unreachable, yet the enemy is still in its
    // attack state, so the taunt is delayed and not immediate.
    EXPECT_NE(dynamic_cast<Game::MeleeAttackState*>(a.enemy->CurrentState()), nullptr);
    EXPECT_EQ(a.movement->NavigationStatus(), NavigationStatus::DestinationUnreachable);
    ASSERT_GE(RunUntil([&] { return dynamic_cast<Game::TauntingState*>(a.enemy->CurrentState()) != nullptr; }, 1.0f),
              0.0f);
}

TEST_F(AttackStateTest, AMeleeEnemySwingsInRangeThenStandsASecondBeforeItChases) {
    FlatLevel();
    player = MakePlayer();
    // MakeArmed runs this hook on the enemy's root, so it has to be set before that call for the
    // bat to be in place.
    beforeEnemy = [](engine::SceneObject& root) {
        engine::SceneObject& bat = Child(root, "Bat");
        bat.GetTransform().SetLocalPosition({0.3f, 1.0f, 0.3f});
        bat.Add<engine::Rigidbody>().SetKinematic(true);
        bat.Add<Game::MeleeWeapon>()._attackRange = 2.0f;
    };
    // At 1.6 m the player is inside the bat's 2 m range, so the enemy can swing without taking a
    // step.
    Armed a = MakeArmed({0, 0, 1.6f}, 180.0f, false);
    auto* state = a.enemy->ChangeState<Game::MeleeAttackState>();
    ASSERT_NE(state, nullptr);
    // The cooldown serves as the sign of a swing here: a value above one second appears once a
    // swing has restarted it.
    ASSERT_GE(RunUntil([&] { return state->SwingCooldown() > 1.0f; }, 0.5f), 0.0f) << "swung";
    EXPECT_EQ(a.movement->NavigationStatus(), NavigationStatus::Stopped);
    // The player steps back out of reach.
    player.root->GetTransform().SetPosition({0, 0, -5});
    Seconds(0.5f);
    EXPECT_EQ(a.movement->NavigationStatus(), NavigationStatus::Stopped) << "finishing the swing";
    // Together with the half second above this makes 1.25 s since the player left, safely past the
    // one-second stand.
    Seconds(0.75f);
    EXPECT_EQ(a.movement->NavigationStatus(), NavigationStatus::Navigating);
    EXPECT_TRUE(a.movement->IsRunning());
}

TEST_F(AttackStateTest, AShieldInTheHandDropsAsALoosePropWhenItsEnemyDies) {
    FlatLevel();
    MakePlayer();
    Game::RiotShield* shield = nullptr;
    engine::Transform* hand = nullptr;
    beforeEnemy = [&](engine::SceneObject& root) {
        engine::SceneObject& rig = root.GetTransform().FindChild("Rig")->Owner();
        engine::SceneObject& h = Child(rig, "Right Hand");
        h.GetTransform().SetLocalPosition({0.3f, 1.2f, 0.2f});
        // The bone type marks this part as the hand that the shield is expected to attach to.
        Game::PhysicsRigBoneData data;
        data.BoneType = Game::PhysicsRigBoneType::Hand;
        h.Add<Game::HumanoidPart>().SetRigData(data);
        hand = &h.GetTransform();
        // The shield starts as a child of the root and not of the hand, so finding the hand as its
        // parent later proves that it attached itself.
        engine::SceneObject& s = Child(root, "Shield");
        s.SetLayer(Game::Layer::Enemy);
        s.Add<engine::Rigidbody>().SetKinematic(true);
        s.Add<engine::BoxCollider>().SetSize({0.6f, 1.0f, 0.05f});
        engine::SceneObject& handle = Child(s, "Handle");
        // The handle shares the enemy layer so that the test can see the layer change reach the
        // shield's children too.
        handle.SetLayer(Game::Layer::Enemy);
        shield = &s.Add<Game::RiotShield>();
        shield->_positionOffset = {0.0f, 0.0f, 0.3f};
        shield->_rotationOffset = {0.0f, 90.0f, 0.0f};
    };
    Armed a = MakeArmed({0, 0, 5}, 180.0f, false);
    ASSERT_NE(shield, nullptr);
    engine::Transform& t = shield->GetTransform();
    EXPECT_EQ(t.Parent(), hand);
    EXPECT_LT((t.LocalPosition() - Vec3(0, 0, 0.3f)).Length(), 1e-5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(a.enemy->HasShield());

    a.enemy->Owner().Get<Game::Health>()->Kill();
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_FALSE(shield->Owner().Get<engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(shield->Owner().Layer(), Game::Layer::PropNonColliding);
    EXPECT_EQ(t.FindChild("Handle")->Owner().Layer(), Game::Layer::PropNonColliding);
    // Free fall for a quarter of a second covers about 0.3 m, so a drop of 0.1 m is passed easily
    // by a loose body and not at all by one that is still held.
    const float height = t.Position().y;
    Seconds(0.25f);
    EXPECT_LT(t.Position().y, height - 0.1f) << "it falls on its own";
}

}  // namespace
}  // namespace enemy_test
