// The player's input handling through a provider the test drives: looking and the pitch
// limits, firing after the level's first half second, the kick and jump stamps, the host
// requests (full health, revive) and their rewards, restarting and pausing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/player/SecondWindAbility.h"
#include "game/state/GameState.h"
#include "platform/input/testing.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;

// Puts a scripted provider in place of the default one and records what the input handling asks of
// the host. Tips are kept as text. Video rewards are stored and not run, so a test decides when,
// and how often, a video pays out.
class PlayerInputTest : public PlayerWorldFixture {
protected:
    PlayerInputTest() = default;
    explicit PlayerInputTest(std::string scene) : PlayerWorldFixture(std::move(scene)) {}

    void SetUp() override {
        PlayerWorldFixture::SetUp();
        Game::GameSettings::SetInputProvider(input);
        services->showTip = [this](std::string_view tip) { tips.emplace_back(tip); };
        services->openVideo = [this](std::function<void()> reward) { rewards.push_back(std::move(reward)); };
    }
    void TearDown() override {
        // The paused state is global and would carry over into the next test if one ended while
        // paused.
        Game::GameState::ResumeGame();
        PlayerWorldFixture::TearDown();
    }
    // One frame with the edges set by `edges`, cleared after it.
    void Press(const std::function<void(ScriptedInput&)>& edges) {
        edges(*input);
        Frames(1);
        // Edges stay set until cleared, so without this the next frame would see a second press.
        // Held levels such as shoot and kick are untouched, while the look delta is cleared too.
        input->ClearEdges();
    }
    // Takes the fixture's default three lives, with 0.1875 s (12 frames) between hits. No time
    // passes after the last one, so the caller continues at the very moment of the fatal hit.
    void KillPlayer(PlayerParts& p) {
        for (int i = 0; i < 3; ++i) {
            p.health->Kill();
            if (i < 2) Seconds(0.1875f);
        }
        ASSERT_TRUE(p.player->IsDead());
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    std::vector<std::string> tips;
    std::vector<std::function<void()>> rewards;
};

TEST_F(PlayerInputTest, PitchNeverTurnsPastStraightDownOrUp) {
    struct Case {
        float startPitch, delta, pitch;
    };
    // Pitch is start plus delta, wrapped into 0..360, with 90 and 270 as the limits. Sums between
    // them go to the nearer limit: 0 + 179 ends at 90, but 0 + 181 at 270. 5 - 100 wraps to 265
    // and ends at 270, while 350 + 20 passes through zero to 10.
    const Case cases[] = {{10, 50, 60},   {80, 20, 90},   {280, -20, 270}, {5, -100, 270},
                          {0, 179, 90},   {0, 181, 270},  {350, 20, 10},   {300, 100, 40}};
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    for (const Case& c : cases) {
        // Yaw restarts at 30 for each case, so the look delta of 15 gives the 45 expected below.
        p.rig->GetTransform().SetEulerAngles({c.startPitch, 30.0f, 0.0f});
        input->look = {15.0f, c.delta};
        Frames(1);
        input->look = {};
        const Vec3 angles = p.rig->GetTransform().EulerAngles();
        EXPECT_NEAR(angles.x, c.pitch, 1e-3f) << c.startPitch << " + " << c.delta;
        EXPECT_NEAR(angles.y, 45.0f, 1e-3f);
        EXPECT_NEAR(p.body->GetTransform().EulerAngles().y, 45.0f, 1e-3f) << "the body turns with the view";
    }
}

TEST_F(PlayerInputTest, TheDefaultKeyboardProviderLooksInTheLockedMouseMode) {
    // SetUp has installed the scripted provider; dropping it lets the keyboard and mouse script
    // below reach the handling.
    Game::GameSettings::ResetInputProvider();
    ASSERT_FALSE(Game::GameSettings::HasCustomInputProvider());
    engine::testing::InputScript script;
    script.At(4).MoveMouseBy({40, 0}).Press(engine::Key::W);
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(6);
    const auto& handling = *p.player->Owner().Get<Game::PlayerInput>();
    EXPECT_EQ(handling.Mode(), Game::PlayerInputMode::LockedMouse);
    EXPECT_GT(p.rig->GetTransform().EulerAngles().y, 0.5f) << "the mouse turned the view";
    EXPECT_GT(p.movement->RawInputDirection().z, 0.5f) << "W walks forward";
}

TEST_F(PlayerInputTest, ALookDeltaThatIsNotANumberIsReportedOnceAndIgnored) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    input->look = {std::nanf(""), 1.0f};
    // The bad delta stays set for three frames, yet one error is expected in the log.
    Frames(3);
    const Vec3 angles = p.rig->GetTransform().EulerAngles();
    EXPECT_TRUE(std::isfinite(angles.x) && std::isfinite(angles.y));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PlayerInputTest, TheTriggerIsPulledOnlyAfterTheLevelsFirstHalfSecond) {
    Floor();
    PlayerParts p = MakePlayer({}, true, true);
    p.player->SpawnPlayerWeapon(WeaponTemplate("Gun", "RigTest.TestGun"));
    auto* gun = dynamic_cast<TestGun*>(p.player->GetWeapon());
    ASSERT_NE(gun, nullptr);
    Frames(4);
    // The limit is exclusive: at exactly 0.5 the trigger stays untouched, and half a frame later
    // (0.5 + 1/128 = 0.5078125) it is pulled. The fixture's usual level time of 10 keeps other
    // tests clear of this wait.
    stats->LevelTime = 0.5f;
    input->shoot = true;
    Frames(3);
    EXPECT_EQ(gun->pulls, 0);
    stats->LevelTime = 0.5078125f;
    Frames(3);
    EXPECT_EQ(gun->pulls, 3) << "every frame the button is held";
    input->shoot = false;
    Press([](ScriptedInput& i) { i.shootReleased = true; });
    EXPECT_EQ(gun->releases, 1);
}

TEST_F(PlayerInputTest, KickAndJumpAreStampedNotActedOn) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(4);
    input->kick = true;
    Frames(1);
    EXPECT_FLOAT_EQ(p.legs->LastAttackInputTime(), engine::Time::UnscaledNow());
    input->kick = false;
    Frames(4);
    // Taken four frames after the button went up, so a later stamp can only come from the release
    // edge, which stamps the kick as well.
    const float held = p.legs->LastAttackInputTime();
    Press([](ScriptedInput& i) { i.kickReleased = true; });
    EXPECT_GT(p.legs->LastAttackInputTime(), held);
    Press([](ScriptedInput& i) { i.jump = true; });
    // The press only records the jump; this extra frame gives the movement time to turn it into
    // upward velocity.
    Frames(1);
    EXPECT_GT(p.movement->Velocity().y, 0.0f);
}

TEST_F(PlayerInputTest, WithTheChargeKickAHeldKickStampsOnlyOnceCharged) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
    Frames(4);
    const float before = p.legs->LastAttackInputTime();
    input->kick = true;
    // 0.3125 s is 20 frames, still short of a full charge; the four frames added below bring it to
    // 0.375 s, which is enough. IsChargingKick stays false during the build-up and turns true once
    // the charge is complete.
    Seconds(0.3125f);
    EXPECT_EQ(p.legs->LastAttackInputTime(), before) << "still charging";
    EXPECT_FALSE(p.legs->IsChargingKick());
    Seconds(0.0625f);
    EXPECT_TRUE(p.legs->IsChargingKick());
    EXPECT_FLOAT_EQ(p.legs->LastAttackInputTime(), engine::Time::UnscaledNow()) << "charged: stamped";
}

TEST_F(PlayerInputTest, FullHealthShowsATipWhenFullAndOtherwiseRefillsToThreeAfterAVideo) {
    Floor();
    // Must be set before MakePlayer, which copies it into the player.
    maxLives = 5;
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    Press([](ScriptedInput& i) { i.fullHealth = true; });
    EXPECT_EQ(tips, std::vector<std::string>{"当前已满血"}) << "five lives are more than three";
    EXPECT_TRUE(rewards.empty());
    // Three hits take five lives down to two. That is below three, so the same press now opens a
    // video instead of showing the tip.
    for (int i = 0; i < 3; ++i) {
        p.health->Kill();
        Seconds(0.1875f);
    }
    ASSERT_EQ(p.player->RemainingLives(), 2);
    Press([](ScriptedInput& i) { i.fullHealth = true; });
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(p.player->RemainingLives(), 2) << "nothing before the reward";
    rewards[0]();
    EXPECT_EQ(p.player->RemainingLives(), 3) << "the literal three, not the maximum";
}

TEST_F(PlayerInputTest, ReviveWaitsOutTheFatalHitAndComesAfterAVideo) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    KillPlayer(p);
    Press([](ScriptedInput& i) { i.revive = true; });
    EXPECT_TRUE(rewards.empty()) << "pressed in the same 0.1 s as the fatal hit";
    // Together with the frame of the next press this passes the 0.1 s in which a revive is
    // refused.
    Seconds(0.125f);
    Press([](ScriptedInput& i) { i.revive = true; });
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(p.player->IsDead());
    rewards[0]();
    EXPECT_FALSE(p.player->IsDead());
    EXPECT_EQ(p.player->RemainingLives(), 3);
}

TEST_F(PlayerInputTest, ARewardAfterThePlayerIsGoneDoesNothing) {
    Floor();
    maxLives = 1;
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    p.health->Kill();
    Seconds(0.25f);
    ASSERT_TRUE(p.player->IsDead());
    Press([](ScriptedInput& i) { i.revive = true; });
    Press([](ScriptedInput& i) { i.fullHealth = true; });
    // Two requests but one reward: the revive opened a video, while full health is not offered to
    // a dead player.
    ASSERT_EQ(rewards.size(), 1u);
    // The raw pointers in p must not be used from here on. The frame that follows lets the
    // destruction take effect before the instance is checked.
    engine::Destroy(engine::Ref<engine::Object>(p.root));
    Frames(1);
    ASSERT_FALSE(Game::Player::HasInstance());
    // The stored callback outlives the player, so it has to cope with a missing instance on every
    // call.
    rewards[0]();  // the level has gone
    rewards[0]();  // and the host repeats itself
    SUCCEED();
}

TEST_F(PlayerInputTest, WhileASecondWindRunsNeitherReviveNorRestartIsTaken) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    p.player->AddAbility(AbilityTemplate("Second Wind", "Game.SecondWindAbility"));
    Frames(2);
    KillPlayer(p);
    Seconds(0.25f);
    ASSERT_TRUE(p.player->GetAbility<Game::SecondWindAbility>()->IsResurrecting());
    // No frame is run from here; the decisions are asked directly with all three edges set, so a
    // refusal can only come from the running resurrection.
    input->revive = input->reviveCancel = input->respawn = true;
    EXPECT_FALSE(p.player->Owner().Get<Game::PlayerInput>()->ShouldReviveInPlace(*input));
    EXPECT_FALSE(p.player->Owner().Get<Game::PlayerInput>()->ShouldRestartLevel(*input, true));
    EXPECT_FALSE(p.player->Owner().Get<Game::PlayerInput>()->ShouldRestartLevel(*input, false));
}

// The second argument selects the edge that counts: respawn for false, the revive cancel for true,
// with the other one ignored. Unlike a revive, a restart is accepted at the moment of the fatal
// hit, so there is no wait after KillPlayer.
TEST_F(PlayerInputTest, TheRestartInputDependsOnTheProvider) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    KillPlayer(p);
    const Game::PlayerInput& handling = *p.player->Owner().Get<Game::PlayerInput>();
    input->respawn = true;
    EXPECT_TRUE(handling.ShouldRestartLevel(*input, false)) << "the keyboard's respawn key";
    EXPECT_FALSE(handling.ShouldRestartLevel(*input, true));
    input->respawn = false;
    input->reviveCancel = true;
    EXPECT_TRUE(handling.ShouldRestartLevel(*input, true)) << "the revive panel's cancel";
    EXPECT_FALSE(handling.ShouldRestartLevel(*input, false));
}

TEST_F(PlayerInputTest, PausingNeedsAPauseMenu) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    Press([](ScriptedInput& i) { i.pause = true; });
    EXPECT_FALSE(Game::GameState::IsGamePaused());
    EXPECT_EQ(tips, std::vector<std::string>{"当前场景暂不支持暂停"});
    // The slot is asked at the time of the press, so filling it in mid-test is enough to allow
    // pausing.
    services->hasPauseMenu = [] { return true; };
    Press([](ScriptedInput& i) { i.pause = true; });
    EXPECT_TRUE(Game::GameState::IsGamePaused());
    Frames(1);
    EXPECT_EQ(p.player->Owner().Get<Game::PlayerInput>()->Mode(), Game::PlayerInputMode::InMenu);
    // Input is still handled while the game is paused; otherwise the same button could not resume
    // it.
    Press([](ScriptedInput& i) { i.pause = true; });
    EXPECT_FALSE(Game::GameState::IsGamePaused());
}

class MeleeLevelInputTest : public PlayerInputTest {
protected:
    // The starting scene's name is the only difference from the base fixture, and it alone makes
    // the revive skip the video.
    MeleeLevelInputTest() : PlayerInputTest("Melee Level") {}
};

TEST_F(MeleeLevelInputTest, ReviveIsAtOnceWithoutAVideo) {
    Floor();
    PlayerParts p = MakePlayer({}, true);
    Frames(2);
    KillPlayer(p);
    // The short refusal after the fatal hit is waited out here as well, so that the press below is
    // judged only on the missing video.
    Seconds(0.125f);
    Press([](ScriptedInput& i) { i.revive = true; });
    EXPECT_FALSE(p.player->IsDead());
    EXPECT_TRUE(rewards.empty());
}

}  // namespace
}  // namespace rig_test
