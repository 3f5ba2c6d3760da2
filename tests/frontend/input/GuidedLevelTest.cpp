// The guided first level: forward, kick the door, the enemy warning that holds the game,
// kick an enemy, find the stairs, with the frame behind the prompt on display; inert outside
// "Melee Level".
#include <gtest/gtest.h>

#include <string>

#include "frontend/ui/TutorialManager.h"
#include "game/state/GameSlots.h"
#include "game/state/GameplayManager.h"
#include "game/state/TutorialPrompt.h"
#include "platform/addons/testing.h"
#include "platform/core/Time.h"
#include "tests/frontend/input/TouchLayerFixture.h"
#include "tests/support/CountingAllocator.h"

namespace touch_test {
namespace {

using Frontend::TutorialManager;
using Game::TutorialPrompt;

class GuidedLevelTest : public TouchLayerFixture {
protected:
    GuidedLevelTest() : TouchLayerFixture("Melee Level") {}

    void SetUp() override {
        TouchLayerFixture::SetUp();
        MakeTutorials();
        p = MakeStandingPlayer(true);
        manager = &engine::SceneObject::Create("Gameplay").Add<Game::GameplayManager>();
        MakeCtrl();
        root = &Start();
        Frames(2);
    }

    // The level's tutorial line and manager.
    static void MakeTutorials() {
        engine::SceneObject& tutorials = engine::SceneObject::Create("Tutorials");
        tutorials.SetActive(false);
        tutorials.Add<Frontend::TutorialText>()._text = &tutorials.Add<engine::Text>();
        tutorials.Add<TutorialManager>();
        tutorials.SetActive(true);
    }
    bool Blocking() const {
        const auto& slot = Game::GameSlots::Get().isTutorialBlockingGameplay;
        EXPECT_EQ(slot && slot(), TouchControlsRoot::IsTutorialBlockingGameplay());
        return TouchControlsRoot::IsTutorialBlockingGameplay();
    }
    // The kicking prompt put on the tutorial line, seen by the layer for a frame.
    void ShowKicking(bool shown = true) {
        Frontend::TutorialText::Instance()->SetPrompt(TutorialPrompt::Kicking());
        Frames(1);
        ASSERT_TRUE(TutorialManager::IsShowingTutorial());
        ASSERT_EQ(Shown("按踢击踹开门"), shown);
    }
    engine::RectTransform& RectOf(std::string_view name) const {
        return dynamic_cast<engine::RectTransform&>(Part(name).GetTransform());
    }

    rig_test::PlayerParts p;
    Game::GameplayManager* manager = nullptr;
    TouchControlsRoot* root = nullptr;
};

TEST_F(GuidedLevelTest, TheForwardPromptGoesTwoSecondsOfRealTimeAfterMovingForward) {
    EXPECT_TRUE(Shown("前进"));
    EXPECT_TRUE(Shown("底框"));
    Seconds(3.0f);
    EXPECT_TRUE(Shown("前进"));  // standing still keeps it
    engine::testing::SetJoystickValue(*Part("Joystick").Get<engine::OnScreenJoystick>(), {0.0f, 1.0f});
    Frames(2);
    engine::testing::SetJoystickValue(*Part("Joystick").Get<engine::OnScreenJoystick>(), {0.0f, 0.0f});
    Seconds(1.75f);
    EXPECT_TRUE(Shown("前进"));
    Seconds(0.25f);
    EXPECT_FALSE(Shown("前进"));
    // The frame sat behind it while it showed, and goes with it.
    EXPECT_FALSE(Shown("底框"));
}

TEST_F(GuidedLevelTest, AKickPressDismissesTheDoorPromptAndTheWarningHoldsTheGameUntilContinue) {
    ShowKicking();
    engine::RectTransform& frame = RectOf("底框");
    EXPECT_TRUE(Shown("底框"));
    EXPECT_EQ(frame.AnchoredPosition(), RectOf("按踢击踹开门").AnchoredPosition());  // above the forward prompt

    Press(Button("KickButton"));
    Frames(1);
    EXPECT_FALSE(TutorialManager::IsShowingTutorial());
    EXPECT_TRUE(TutorialManager::HasShown(TutorialPrompt::Kicking()));
    EXPECT_FALSE(Shown("按踢击踹开门"));
    Release(Button("KickButton"));

    // One second of real time later the warning holds the game.
    Seconds(0.875f);
    EXPECT_FALSE(Shown("TU3"));
    Seconds(0.25f);
    EXPECT_TRUE(Shown("TU3"));
    EXPECT_TRUE(Blocking());
    const float levelTime = manager->CurrentLevelStats()->LevelTime;
    const int kicks = manager->EnemyKickHitCount();
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        EXPECT_EQ(engine::Time::Scale(), 0.0f);
    }
    EXPECT_EQ(manager->CurrentLevelStats()->LevelTime, levelTime);
    // The frame stretches behind the warning's text.
    EXPECT_TRUE(Shown("底框"));
    const engine::RectTransform& text = RectOf("tu3");
    EXPECT_EQ(frame.AnchorMin(), text.AnchorMin());
    EXPECT_EQ(frame.AnchorMax(), text.AnchorMax());
    EXPECT_EQ(frame.Pivot(), text.Pivot());
    EXPECT_EQ(frame.AnchoredPosition(), text.AnchoredPosition());
    EXPECT_EQ(frame.SizeDelta(), (engine::Vec2{540.0f, 156.0f}));

    // Continue: play goes on and the kick-the-enemy step runs until a kick lands on an enemy.
    Part("continue").Get<engine::Button>()->OnClick().Invoke();
    EXPECT_FALSE(Shown("TU3"));
    EXPECT_FALSE(Blocking());
    Frames(1);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(Shown("tu4"));
    Seconds(2.0f);
    EXPECT_TRUE(Shown("tu4"));
    EXPECT_EQ(manager->EnemyKickHitCount(), kicks);
    manager->OnEnemyKicked();
    Frames(1);
    EXPECT_FALSE(Shown("tu4"));
    EXPECT_TRUE(Shown("tu5"));
    EXPECT_EQ(frame.AnchoredPosition(), RectOf("tu5").AnchoredPosition());
    Seconds(4.875f);
    EXPECT_TRUE(Shown("tu5"));
    Seconds(0.25f);
    EXPECT_FALSE(Shown("tu5"));

    // The warning comes once per level.
    ShowKicking();
    TutorialManager::DismissPrompt(TutorialPrompt::Kicking());
    Seconds(2.0f);
    EXPECT_FALSE(Shown("TU3"));
    EXPECT_FALSE(Shown("tu4"));
}

TEST_F(GuidedLevelTest, ADoorThatDismissesTheKickingPromptAlsoStartsTheCountdown) {
    ShowKicking();
    TutorialManager::DismissPrompt(TutorialPrompt::Kicking());  // as a kicked door does
    Frames(1);
    EXPECT_FALSE(Shown("按踢击踹开门"));
    Seconds(0.75f);
    EXPECT_FALSE(Blocking());
    Seconds(0.375f);
    EXPECT_TRUE(Blocking());
}

TEST_F(GuidedLevelTest, LeavingTheLevelWhileTheWarningHoldsResumesTheGame) {
    ShowKicking();
    TutorialManager::DismissPrompt(TutorialPrompt::Kicking());
    Seconds(1.25f);
    ASSERT_TRUE(Blocking());
    Load("World Map");
    Frames(1);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    for (const char* prompt : {"前进", "按踢击踹开门", "tu4", "tu5", "TU3", "底框"})
        EXPECT_FALSE(Part(prompt).IsActiveFlag()) << prompt;
    // Back in the level the guide starts over.
    Load("Melee Level");
    EXPECT_TRUE(Part("前进").IsActiveFlag());
}

TEST_F(GuidedLevelTest, OutsideTheFirstLevelEveryStepIsInert) {
    Load("Gun Level");
    MakeTutorials();
    EXPECT_FALSE(Part("前进").IsActiveFlag());
    ShowKicking(false);
    Press(Button("KickButton"));
    Frames(1);
    EXPECT_TRUE(TutorialManager::IsShowingTutorial());  // the kick button dismisses nothing here
    TutorialManager::DismissPrompt(TutorialPrompt::Kicking());
    Seconds(2.0f);
    EXPECT_FALSE(Blocking());
    for (const char* prompt : {"前进", "按踢击踹开门", "tu4", "tu5", "TU3", "底框"})
        EXPECT_FALSE(Part(prompt).IsActiveFlag()) << prompt;
}

TEST_F(GuidedLevelTest, SettledFramesOfTheLayerAllocateNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    // Walking with the door prompt, its frame and the hearts up.
    ShowKicking();
    engine::testing::SetJoystickValue(*Part("Joystick").Get<engine::OnScreenJoystick>(), {0.3f, 1.0f});
    Frames(32);
    ASSERT_TRUE(Shown("底框"));
    EXPECT_EQ(testsupport::CountAllocations([&] { Frames(32); }), 0);
    // The warning holding the game.
    TutorialManager::DismissPrompt(TutorialPrompt::Kicking());
    Seconds(1.25f);
    ASSERT_TRUE(Blocking());
    EXPECT_EQ(testsupport::CountAllocations([&] { Frames(32); }), 0);
}

}  // namespace
}  // namespace touch_test
