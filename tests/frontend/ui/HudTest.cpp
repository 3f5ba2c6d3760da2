// The HUD: fades, the damage flash, dialogue lines, the timer and its slots.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ui/HUD.h"
#include "game/player/ServiceSlots.h"
#include "game/state/Cheats.h"
#include "game/state/GameSlots.h"
#include "game/state/StoryCharacter.h"
#include "platform/addons/TypewriterText.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {

using Frontend::HUD;
using Game::FadeMode;

// Drives a HUD built in code through its fades, damage flash, dialogue, timer and visibility,
// partly by direct calls and partly through the slots the game uses to reach it. The fixture wires
// the parts while the HUD object is inactive, then activates it, which fills the slots and starts
// the opening fade. Time advances in unscaled frames of 0.125 s, so 8 frames make one second, and
// tests that need a clear screen first run those 8.
constexpr float kFrame = 0.125f;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& root = engine::SceneObject::Create("Canvas");
        canvas = &root.Add<engine::Canvas>();
        engine::SceneObject& hudObject = Child(root, "HUD");
        // Inactive until its fields are set, so the HUD does not start up with empty references.
        hudObject.SetActive(false);
        timer = &Child(hudObject, "Timer").Add<engine::Text>();
        damage = &Child(hudObject, "Damage").Add<engine::Image>();
        fade = &Child(hudObject, "Fade").Add<engine::Image>();
        box = &Child(hudObject, "Dialogue Box");
        typewriter = &Child(*box, "Line").Add<engine::TypewriterText>();
        engine::SceneObject& plateObject = Child(*box, "Name Plate");
        plate = &plateObject.Add<engine::Image>();
        name = &Child(plateObject, "Name").Add<engine::Text>();
        // Only the box and the plate are handed over; the typewriter and the name text are reached
        // through them and must stay their children.
        hud = &hudObject.Add<HUD>();
        hud->_timerText = engine::Ref<engine::Text>(timer);
        hud->_damageOverlay = engine::Ref<engine::Image>(damage);
        hud->_fadeOverlay = engine::Ref<engine::Image>(fade);
        hud->_nameLabel = engine::Ref<engine::Image>(plate);
        hud->_dialogueBox = engine::Ref<engine::SceneObject>(box);
        hudObject.SetActive(true);
    }
    // The cheat is a static that outlives the test, and left on it would switch off the canvas in
    // later ones.
    void TearDown() override { Game::Cheats::NoUI = false; }

    static engine::SceneObject& Child(engine::SceneObject& parent, const char* objectName) {
        engine::SceneObject& o = engine::SceneObject::Create(objectName);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        return o;
    }
    void Frames(int count) { h.Run(count, {.unscaled = kFrame}); }
    float FadeAlpha() const { return fade->GetColor().a; }

    // Both slot scopes are declared before the harness, so they are constructed before it and
    // destroyed after it.
    Game::ScopedServiceSlots services;
    Game::ScopedSlots slots;
    engine::testing::Harness h;
    engine::Canvas* canvas = nullptr;
    engine::Text* timer = nullptr;
    engine::Image* damage = nullptr;
    engine::Image* fade = nullptr;
    engine::SceneObject* box = nullptr;
    engine::TypewriterText* typewriter = nullptr;
    engine::Image* plate = nullptr;
    engine::Text* name = nullptr;
    HUD* hud = nullptr;
};

TEST_F(HudTest, ALevelOpensFromBlack) {
    // No frame has run yet: activating the HUD is enough to put the level at full black.
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 1.0f);
    Frames(1);
    EXPECT_TRUE(hud->IsFadingScreen());
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
    // Seven frames make 0.875 s, past the 0.55 s that the delay and the fade take together.
    Frames(6);  // 0.05 s delay and 0.5 s
    EXPECT_FALSE(hud->IsFadingScreen());
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
}

TEST_F(HudTest, FadesRunThroughTheSlotsAndASecondFadeStartsFromItsOwnStart) {
    Frames(8);
    ASSERT_TRUE(services->fadeScreen && services->isHudFading);
    services->fadeScreen(FadeMode::FadeToBlack, 1.0f, 0.0f);
    // Without a delay or a frame, the level already stands at the new fade's start.
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 0.0f);
    EXPECT_TRUE(services->isHudFading());
    Frames(4);  // half way
    // Four frames are 0.5 s of 1 s, where cubic out gives 1 - 0.5³ = 0.875.
    const float half = hud->FadeRoutineLevel();
    EXPECT_GT(half, 0.5f);  // cubic out runs ahead
    EXPECT_LT(half, 1.0f);

    services->fadeScreen(FadeMode::FadeFromBlack, 1.0f, 0.3f);
    // The level jumps from about 0.875 to 1: the new fade replaces the running one and does not
    // continue from its value.
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 1.0f);
    // 0.25 s have passed, still short of the 0.3 s delay.
    Frames(2);  // the delay
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 1.0f);
    // Now 0.75 s after the call, at most 0.45 s into the fade, so cubic in leaves about 1 - 0.45³
    // = 0.91.
    Frames(4);
    EXPECT_LT(hud->FadeRoutineLevel(), 1.0f);
    EXPECT_GT(hud->FadeRoutineLevel(), 0.5f);  // cubic in lags behind
    // Eleven frames make 1.375 s, just past the 1.3 s of delay and fade.
    Frames(5);
    EXPECT_FALSE(services->isHudFading());
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 0.0f);
}

TEST_F(HudTest, AZeroDurationFadeEndsAtOnceWithoutDividingByIt) {
    Frames(8);
    hud->FadeScreen(FadeMode::FadeToBlack, 0.0f, 0.0f);
    Frames(2);
    EXPECT_FALSE(hud->IsFadingScreen());
    // Dividing 0 by 0 would give NaN, which fails this comparison.
    EXPECT_FLOAT_EQ(hud->FadeRoutineLevel(), 1.0f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
}

TEST_F(HudTest, TheBlackOverlayShowsTheLargerOfTheManualAndTheRunningLevel) {
    Frames(8);
    ASSERT_TRUE(services->setHudFadeLevel);
    // Kept apart from the running fade's level, which is 0 here, so the larger of the two is 0.4.
    services->setHudFadeLevel(0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.4f);
    hud->FadeScreen(FadeMode::FadeToBlack, 0.0f, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);  // the manual level cannot lighten a finished fade
}

TEST_F(HudTest, TheDamageFlashFadesAtFullHealth) {
    ASSERT_TRUE(services->showDamageIndicator);
    services->showDamageIndicator();
    EXPECT_FLOAT_EQ(hud->DamageOverlayAlpha(), 0.5f);
    Frames(4);  // no player: nothing holds the flash
    // Half a second takes the flash from 0.5 to 0.25.
    EXPECT_NEAR(hud->DamageOverlayAlpha(), 0.25f, 1e-5f);
    EXPECT_NEAR(damage->GetColor().a, 0.25f, 1e-5f);
    // At that pace another second would take off 0.5, more than the 0.25 left, so the value has to
    // stop at 0.
    Frames(8);
    EXPECT_FLOAT_EQ(hud->DamageOverlayAlpha(), 0.0f);
}

TEST_F(HudTest, DialogueLinesShowTheSpeakerAndLastSixSeconds) {
    Game::StoryCharacter speaker;
    speaker.DialogueName = "Speaker";
    speaker.Colour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Hidden first, so that its showing below is the work of showDialogue.
    box->SetActive(false);

    ASSERT_TRUE(services->showDialogue);
    services->showDialogue("Hello there", engine::Ref<Game::StoryCharacter>(&speaker));
    EXPECT_TRUE(box->IsActiveFlag());
    EXPECT_TRUE(plate->Owner().IsActiveFlag());
    EXPECT_EQ(typewriter->FullText(), "Hello there");
    EXPECT_EQ(name->GetText(), "Speaker");
    EXPECT_EQ(name->GetColor().r, 1.0f);

    Frames(40);  // 5 s
    services->showDialogue("Again", {});  // restarts the 6 s, without a name plate
    EXPECT_FALSE(plate->Owner().IsActiveFlag());
    // Ten seconds after the first line but five after the second: the box would be gone had the
    // time not restarted.
    Frames(40);
    EXPECT_TRUE(box->IsActiveFlag());
    // Nine more frames bring the second line to 6.125 s.
    Frames(9);
    EXPECT_FALSE(box->IsActiveFlag());
}

TEST_F(HudTest, WithoutACurrentLevelTheTimerIsEmpty) {
    // The old text shows that the HUD clears the timer itself, rather than leaving it empty from
    // creation.
    timer->SetText("stale");
    Frames(1);
    EXPECT_EQ(timer->GetText(), "");
}

TEST_F(HudTest, TheNoUiCheatSwitchesTheCanvasOff) {
    Frames(1);
    EXPECT_TRUE(canvas->IsEnabled());
    Game::Cheats::NoUI = true;
    Frames(1);
    EXPECT_FALSE(canvas->IsEnabled());
}

TEST_F(HudTest, TheVisibilitySlotShowsAndHidesAndTheSlotsEmptyWhenTheHudGoes) {
    ASSERT_TRUE(slots->setHudVisible);
    slots->setHudVisible(false);
    EXPECT_FALSE(hud->Owner().IsActiveFlag());
    // Hiding the HUD must leave this slot filled, or nothing could show it again through the slot.
    slots->setHudVisible(true);
    EXPECT_TRUE(hud->Owner().IsActiveFlag());

    // Unlike hiding, destruction empties the slots, so callers can find them empty and have to
    // test them before a call.
    engine::Destroy(engine::Ref<engine::Object>(&hud->Owner()));
    Frames(1);
    EXPECT_FALSE(services->fadeScreen);
    EXPECT_FALSE(services->showDialogue);
    EXPECT_FALSE(services->isHudFading);
    EXPECT_FALSE(slots->setHudVisible);
}

}  // namespace
