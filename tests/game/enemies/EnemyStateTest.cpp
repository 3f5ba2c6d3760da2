// The simple enemy states on a walkable level, and sub-state machines of enemy states.
#include <algorithm>

#include "tests/game/enemies/EnemyCoreFixture.h"

#include "game/enemies/EnemyMovement.h"

namespace enemy_test {
namespace {

using Game::AlertLevel;

class EnemyStateTest : public EnemyCoreFixture {
protected:
    Game::Enemy& MakeWalkingEnemy(const Vec3& at) { return MakeEnemy(at, {.walks = true}); }
};

enum class Step : int32_t { First, Second };
ENGINE_ENUM(Step, "EnemyTest.Step", First, Second)

// A state with two sub-states that logs its machine's calls.
class TwoStepState final : public Game::EnemyFsmState<Step> {
    ENGINE_TYPE(TwoStepState, Game::EnemyState, "EnemyTest.TwoStepState");

public:
    std::vector<std::string> calls;
    void FirstEnter() { calls.emplace_back("First enter"); }
    void FirstUpdate() { calls.emplace_back("First update"); }
    void FirstExit() { calls.emplace_back("First exit"); }
    void SecondEnter() { calls.emplace_back("Second enter"); }
    void SecondUpdate() { calls.emplace_back("Second update"); }
};

// The sub-state machine looks its methods up by name, the enum value's name followed by Enter,
// Update or Exit, so they have to be registered here. Second has no exit method, and leaving it
// simply logs nothing.
ENGINE_DESCRIBE(TwoStepState) {
    ENGINE_METHOD(FirstEnter);
    ENGINE_METHOD(FirstUpdate);
    ENGINE_METHOD(FirstExit);
    ENGINE_METHOD(SecondEnter);
    ENGINE_METHOD(SecondUpdate);
}

TEST_F(EnemyStateTest, SubStatesRunByNameFromTheFrameAfterTheStartAndStopWithTheState) {
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    TwoStepState* state = enemy.ChangeState<TwoStepState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->ToString(), "TwoStepState");
    Frames(1);
    EXPECT_EQ(state->calls, (std::vector<std::string>{"First enter"})) << "no update in the start frame";
    // Two more frames add two updates to the one enter, which makes three calls.
    Frames(2);
    EXPECT_EQ(state->calls.size(), 3u);
    // The change happens inside the call: the exit of First is logged before the enter of Second,
    // without a frame between them.
    state->ChangeState(Step::Second);
    EXPECT_EQ(state->CurrentState(), Step::Second);
    EXPECT_EQ(state->calls.back(), "Second enter") << "at once";
    EXPECT_EQ(state->calls[state->calls.size() - 2], "First exit");
    state->ChangeState(Step::Second);
    EXPECT_EQ(state->calls.back(), "Second enter") << "no change to the current sub-state";
    Frames(1);
    EXPECT_EQ(state->calls.back(), "Second update");

    std::vector<std::string>& calls = state->calls;
    // A copy to compare with, as the name above refers to the live log.
    const std::vector<std::string> before = calls;
    // Called directly, so the component stays on the enemy. The silence afterwards therefore comes
    // from the stopped machine and not from a removed object.
    state->OnStateExit();
    Frames(2);
    EXPECT_EQ(calls, before) << "a left state's machine stops";
}

TEST_F(EnemyStateTest, AWanderingEnemyWalksToPointsOfItsOwnRoomOnTheMesh) {
    FlatLevel();
    const int32_t own = AddRoom(0, 10);
    AddRoom(-10, 0);
    MakeRooms();
    // The enemy starts half a metre from the border of the next room, so many points around it lie
    // on the wrong side and have to be turned down.
    Game::Enemy& enemy = MakeWalkingEnemy({0.5f, 0.0f, 0.0f});
    // Set before the first frame, in which the enemy enters its idle state.
    enemy._idleState = Framework::TypeReference(&engine::TypeOf<Game::WanderState>());
    Frames(1);
    auto* wander = dynamic_cast<Game::WanderState*>(enemy.CurrentState());
    ASSERT_NE(wander, nullptr);
    int destinations = 0;
    Vec3 last;
    float farthest = 0.0f;  // the random walk may end near where it began
    // 640 frames are 10 s. With a new point every 4 s at the latest, points at about 0, 4 and 8 s
    // give the three expected below.
    for (int i = 0; i < 640; ++i) {
        Frames(1);
        farthest = std::max(
            farthest, Vec3(enemy.GetTransform().Position().x - 0.5f, 0.0f, enemy.GetTransform().Position().z).Length());
        // Each destination is checked once, in the frame it first shows up, while the enemy is
        // still close to where it chose the point.
        if (!wander->HasDestination() || wander->Destination() == last) continue;
        last = wander->Destination();
        ++destinations;
        EXPECT_GE(last.x, 0.0f) << "never a point of the next room";
        // Points are taken within 5 m of the enemy; the extra half metre is tolerance.
        EXPECT_LE(Vec3(last.x - enemy.GetTransform().Position().x, 0.0f, last.z - enemy.GetTransform().Position().z)
                      .Length(),
                  5.0f + 0.5f);
        EXPECT_EQ(Game::RoomManager::Instance()->GetRoom(last), &RoomAt(own));
    }
    EXPECT_GE(destinations, 3) << "a new point every 4 s at most";
    EXPECT_GT(farthest, 0.5f) << "it walked";
}

TEST_F(EnemyStateTest, WithoutAMeshUnderACandidateTheWandererStandsAndTriesAgain) {
    Floor();  // no navigation mesh
    AddRoom(-10, 10);
    MakeRooms();
    Game::Enemy& enemy = MakeWalkingEnemy({});
    enemy._idleState = Framework::TypeReference(&engine::TypeOf<Game::WanderState>());
    Seconds(2.0f);
    // The enemy must still be in the wander state, as standing still in some other state would
    // satisfy the checks below as well.
    const auto* wander = dynamic_cast<const Game::WanderState*>(enemy.CurrentState());
    ASSERT_NE(wander, nullptr);
    EXPECT_FALSE(wander->HasDestination());
    EXPECT_LT(enemy.GetTransform().Position().Length(), 0.01f);
}

TEST_F(EnemyStateTest, ACuriousEnemyWalksToTheNoiseAndStaysThere) {
    FlatLevel();
    Game::Enemy& enemy = MakeWalkingEnemy({});
    enemy._curiousState = Framework::TypeReference(&engine::TypeOf<Game::InvestigateState>());
    Frames(1);
    // The noise is 5 m away (4 and 3 m along the axes), which the enemy has to cover within the 6
    // s that follow.
    enemy.Alert({4.0f, 0.0f, 3.0f}, AlertLevel::Curious);
    Seconds(6.0f);
    EXPECT_EQ(StateName(enemy), "InvestigateState");
    const Vec3 at = enemy.GetTransform().Position();
    EXPECT_LT(Vec3(at.x - 4.0f, 0.0f, at.z - 3.0f).Length(), 0.5f);
    Seconds(2.0f);
    EXPECT_LT((enemy.GetTransform().Position() - at).Length(), 0.1f) << "stays";
}

TEST_F(EnemyStateTest, ATauntingEnemyApproachesTheUnreachablePlayerAndAttacksOnceHeIsReachable) {
    // A main floor and an island 4 m beyond its east edge, where the player stands.
    Box({0, -0.5f, 0}, {10, 1, 10});
    // The floor ends at x = 5 and the island spans x = 10 to 14, so the player at x = 12 can be
    // seen but not walked to.
    Box({12, -0.5f, 0}, {4, 1, 4});
    BakeLevel();
    rig_test::PlayerParts p = MakePlayer({12.0f, 0.0f, 0.0f});
    Game::Enemy& enemy = MakeWalkingEnemy({0.0f, 0.0f, 0.0f});
    Frames(1);
    // The level is raised before the taunt is forced, because it decides which state the enemy
    // returns to: Alerted leads to the attack.
    enemy.Alert({}, AlertLevel::Alerted);
    Game::TauntingState* taunting = enemy.ChangeState<Game::TauntingState>();
    ASSERT_NE(taunting, nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(taunting->IsMoving()) << "more than a metre from the path's end";
    Seconds(4.0f);
    EXPECT_EQ(StateName(enemy), "TauntingState");
    // Unlike a plain walk request to an unreachable point, which leaves the enemy standing, this
    // state heads for the end of the partial path near x = 5.
    EXPECT_GT(enemy.GetTransform().Position().x, 3.0f) << "walked toward the edge";

    // The player's root and body each have a transform, so both are set. The new place is on the
    // enemy's own floor and inside the mesh.
    p.root->GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    p.body->GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    Seconds(0.25f);
    EXPECT_EQ(StateName(enemy), "AttackState") << "reachable and seen: back to the attack";
}

}  // namespace
}  // namespace enemy_test
