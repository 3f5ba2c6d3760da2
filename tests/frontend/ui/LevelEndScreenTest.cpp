// The level end screen: the run's results, the cards of newly completed achievements, the
// show of newly unlocked shoes, and where its buttons lead.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frontend/ui/LevelEndScreen.h"
#include "frontend/ui/MedalNotification.h"
#include "game/state/LocalizationHelper.h"
#include "platform/addons/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "tests/frontend/ui/LevelEndFixture.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace levelend_test {
namespace {

using Frontend::LevelEndScreen;
using Frontend::MedalNotification;
using Game::GameState;

// Steps a level end screen through scripted frames, keys and clicks, then checks its texts, its
// objects and the scene it leads to. CompleteRun writes the run's figures into the shared stats
// and completes the level; MakeScreen builds a screen to show them. The derived fixture adds
// stored achievements and shoes, and its Dress attaches the cards and the shoe show. A screen's
// fields are filled while its root is inactive, and tests that need the whole sequence step frames
// until a condition holds, because the buttons stay closed until then.
class LevelEndScreenTest : public LevelEndFixture {
protected:
    // Plays the catalogue level and completes it with the run's results.
    void CompleteRun(size_t level, float time, int32_t kills, int32_t total, bool feetOnly) {
        Start("Title Screen");
        GameState::LoadLevel(CatalogueLevel(level));
        FinishChange();
        // The figures go in once the level has loaded and before it is completed, so that
        // completion and the screen after it see this run's numbers.
        stats->LevelTime = time;
        stats->GameStats.EnemiesKilled = kills;
        stats->TotalLevelEnemies = total;
        stats->FeetOnly = feetOnly;
        GameState::CompleteLevel();
        FinishChange();
    }

    // A screen with its texts, buttons, a title growing over four frames and two lines that
    // appear two frames apart.
    LevelEndScreen& MakeScreen() {
        engine::RectTransform& root = Rect("Level End");
        // The root stays inactive while the component is added and its fields are filled. The
        // SetActive(true) at the end is what brings the screen to life, so anything it needs at
        // start-up must be assigned before that line.
        root.Owner().SetActive(false);
        LevelEndScreen& s = root.Owner().Add<LevelEndScreen>();
        s._timeValueText = &Part<engine::Text>("Time", &root);
        s._goonValueText = &Part<engine::Text>("Goons", &root);
        s._feetOnlyValueText = &Part<engine::Text>("Feet Only", &root);
        s._retryButton = &Part<engine::Button>("Retry", &root);
        s._continueButton = &Part<engine::Button>("Continue", &root);
        s._backToMapButton = &Part<engine::Button>("Map", &root);
        s._medalsContinueButton = &Part<engine::Button>("Medals Continue", &root);
        s._shoeSelectButton = &Part<engine::Button>("Shoes", &root);
        s._shoeSelectButtonText = &Part<engine::Text>("Shoes Text", &root);
        s._shoeSelectButtonIcon = &Part<engine::Image>("Shoes Icon", &root);
        s._title = &Part<engine::Text>("Title", &root);
        s._title->SetText("Level complete");
        // A frame lasts 0.125 s, so 0.5 s is four frames and 0.25 s is two. The frame counts in
        // the tests rest on these two values and must change with them.
        s._titleAppearDuration = 0.5f;
        s._appearInterval = 0.25f;
        s._appearSound = player_test::SoundBank("Appear");
        for (const char* name : {"Line 1", "Line 2"}) s._appearObjects.emplace_back(&Rect(name, &root).Owner());
        root.Owner().SetActive(true);
        return s;
    }

    // True when all four buttons are open, so a false result proves no more than that one of them
    // is closed. The medals' button is left out because the tests follow it by its active flag.
    static bool Interactable(const LevelEndScreen& s) {
        return s._retryButton->IsInteractable() && s._continueButton->IsInteractable() &&
               s._backToMapButton->IsInteractable() && s._shoeSelectButton->IsInteractable();
    }
};

// Follows one run from the first frame to the next level, with no achievements and a single shoe
// that needs none. With nothing to announce, the sequence is just the title and then the two
// lines.
TEST_F(LevelEndScreenTest, ARunWithNothingNewShowsItsResultsAndThenContinuesToTheNextLevel) {
    DressShoe("Default Shoe", {});
    // 83.25 s is one minute and 23.25 s, which gives "01:23.25" below. The 3 and 5 become the two
    // sides of the goon text, and false becomes 否, "no".
    CompleteRun(0, 83.25f, 3, 5, false);
    std::vector<int32_t> hostStates;
    // The slot is replaced before the screen exists, so a state sent on its very first frame is
    // caught as well. Comparing the whole list below also fails if the state is sent twice.
    slots->changeHostState = [&hostStates](int32_t state) { hostStates.push_back(state); };

    LevelEndScreen& screen = MakeScreen();
    Frames(1);
    EXPECT_EQ(hostStates, std::vector<int32_t>{3});
    EXPECT_EQ(screen._timeValueText->GetText(), "01:23.25");
    EXPECT_EQ(screen._goonValueText->GetText(), "3<i> I </i>5");
    EXPECT_EQ(screen._feetOnlyValueText->GetText(), "否");
    EXPECT_EQ(screen._shoeSelectButtonText->GetText(), "Default Shoe (shown)");
    EXPECT_EQ(screen._shoeSelectButtonIcon->GetSprite()->Name(), "Default Shoe");
    EXPECT_EQ(screen._title->GetText(), "Level complete") << "not the location's last level";
    EXPECT_FALSE(screen._medalsContinueButton->Owner().IsActiveFlag());
    EXPECT_FALSE(screen._appearObjects[0]->IsActiveFlag());
    EXPECT_FALSE(screen._retryButton->IsInteractable());

    // Keys before the sequence ends do nothing.
    in.At(Next(1)).Tap(engine::Key::Return);
    in.At(Next(3)).Tap(engine::Key::Space);
    // Four frames deliver both taps and, with the frame already run, bring the title to its full
    // scale of 1. The lines are still to come, so neither key may have started a scene change.
    Frames(4);
    EXPECT_FALSE(screen.CanContinue());
    EXPECT_FALSE(Interactable(screen));
    EXPECT_FALSE(GameState::IsChangingScene());
    EXPECT_EQ(screen._title->GetTransform().LocalScale().x, 1.0f);

    // No cards and no shoes: the buttons come on with the last line.
    const int frames = RunUntil([&] { return screen._appearObjects[1]->IsActiveFlag(); });
    // Five frames have run before this wait, so the last line comes on the ninth: one to start,
    // four for the title and two for each of the two lines.
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(screen.CanContinue());
    EXPECT_TRUE(Interactable(screen));
    EXPECT_EQ(Game::SaveSystem::GetPlayerSave().ShoeUnlocksShown, std::vector<std::string>{"Default Shoe"})
        << "the default shoe is recorded as shown, though never shown";

    // The same key that was ignored earlier now works, because the sequence has ended. Catalogue
    // level 0 was completed, so the change leads to the level after it in the location.
    in.At(Next(1)).Tap(engine::Key::Return);
    Frames(1);
    FinishChange();
    EXPECT_EQ(ActiveScene(), "First Gun Level");
}

TEST_F(LevelEndScreenTest, ContinueFollowsTheLastPlayedLevelsPlaceInItsLocation) {
    struct Case {
        const char* what;
        // An index loads that catalogue level before the screen is made. An empty value loads
        // none, which leaves the game without a last played level.
        std::optional<size_t> level;
        std::string next;
    };
    const Case cases[] = {
        {"a level with more of its location after it", 0, "First Gun Level"},
        {"the location's last level", 1, "World Map"},
        {"a level its location does not list: not in this build", 2, "Melee Level"},
        {"the final level", 4, "Victory Level"},
        {"no last played level", std::nullopt, "Victory Level"},
    };
    for (const Case& c : cases) {
        // The fixture's own SetUp served just the start of the test, so each row clears the state
        // and sets it up again, in that order. Without this, the level played in one row would
        // still be the last played level in the row that needs none.
        engine::testing::ResetAll();
        SetUp();
        Start("Title Screen");
        if (c.level) {
            GameState::LoadLevel(CatalogueLevel(*c.level));
            FinishChange();
        }
        LevelEndScreen& screen = MakeScreen();
        Frames(1);
        // Continue is called directly after a single frame, while the title is still growing. This
        // keeps the table about the choice of the next scene and independent of the reveal's
        // timing.
        screen.Continue();
        FinishChange();
        EXPECT_EQ(ActiveScene(), c.next) << c.what;
    }

    // The remote level after the first of its location becomes current though it cannot load.
    engine::testing::ResetAll();
    SetUp();
    Start("Title Screen");
    GameState::LoadLevel(CatalogueLevel(3));
    FinishChange();
    MakeScreen().Continue();
    FinishChange();
    // The level's name is compared instead of the active scene, since the game moves on to this
    // level without its scene being loaded.
    EXPECT_EQ(CurrentLevelName(), CatalogueLevel(4).ToString());
}

TEST_F(LevelEndScreenTest, TheOtherButtonsRetryGoToTheMapOrToTheShoes) {
    struct Case {
        // A pointer to member, not a button, because each case builds a new screen after the
        // reset. It is applied to that screen when the button is pressed.
        engine::Ref<engine::Button> LevelEndScreen::*button;
        std::string next;
    };
    for (const Case& c : {Case{&LevelEndScreen::_retryButton, "Melee Level"}, Case{&LevelEndScreen::_backToMapButton, "World Map"},
                          Case{&LevelEndScreen::_shoeSelectButton, "Shoe Selection Screen"}}) {
        engine::testing::ResetAll();
        SetUp();
        CompleteRun(0, 10.0f, 1, 1, true);
        LevelEndScreen& screen = MakeScreen();
        // The buttons are closed during the reveal, so the press has to wait for its end. RunUntil
        // gives the number of frames it took; a negative result means the condition was never met,
        // and the assertion then stops the test before the press.
        ASSERT_GE(RunUntil([&] { return screen.CanContinue(); }), 0);
        (screen.*c.button)->Press();
        FinishChange();
        EXPECT_EQ(ActiveScene(), c.next);
    }
}

// Level 1 is the last of its location, so the title set in MakeScreen is replaced, whereas after
// level 0 it stays. The run also covers the feet-only answer 是, "yes".
TEST_F(LevelEndScreenTest, TheLastLevelOfALocationNamesTheLocationInTheTitle) {
    CompleteRun(1, 10.0f, 0, 0, true);
    LevelEndScreen& screen = MakeScreen();
    Frames(1);
    // The expected title is put together from the localized location name and 通关, "cleared", so
    // the test does not depend on how the name itself is translated.
    EXPECT_EQ(screen._title->GetText(), Game::LocalizationHelper::LocalizeLocation("Bayview Heights") + " 通关");
    EXPECT_EQ(screen._feetOnlyValueText->GetText(), "是");
}

// Five newly completed achievements of which three cards show, then the one shoe they unlock.
class LevelEndUnlocksTest : public LevelEndScreenTest {
protected:
    void SetUp() override {
        LevelEndScreenTest::SetUp();
        // Five completed achievements against three cards: two more than can be shown, so the test
        // can tell being announced from being given a card. Their order matters, since the cards
        // take the first three.
        for (int i = 1; i <= 5; ++i) done.push_back(&Stored("Done " + std::to_string(i), 1, 1));
        announced = &Stored("Announced", 1, 1);
        // Completed like the others but already marked as announced, so it must not take one of
        // the cards.
        Game::SaveSystem::SaveHasShownUnlockedAchievementNotification(*announced, true);
        pending = &Stored("Pending", 4, 2);
        DressShoe("Default Shoe", {});
        // Its three achievements are all completed, so this shoe is newly unlocked. The next one
        // also needs the pending achievement and therefore stays locked, although its other three
        // are completed.
        DressShoe("Bullet Time Shoe", {done[0], done[1], done[2]});
        DressShoe("Short Shoe", {done[3], done[4], announced, pending});
        // An in-memory template holding one named object stands for the shoe's model, so the test
        // can find the spawned model by that name. The file has to be added before the Load on the
        // next line.
        engine::Assets::AddFile("Templates/Shoe Model.template", R"({"objects":[{"id":1,"name":"Shoe Model"}]})");
        Shoe("Bullet Time Shoe")->UnlockDisplayTemplate = engine::Assets::Load<engine::Template>("Templates/Shoe Model");
        configRef->Shoes = {Shoe("Default Shoe"), Shoe("Bullet Time Shoe"), Shoe("Short Shoe")};
    }

    // The display set's animator: "Closed" (0.25 s) opens on "Open" into "Opening" (0.25 s),
    // which closes again on "Continue".
    static engine::AnimatorController DisplayController() {
        engine::AnimatorControllerBuilder b("Display");
        // None of the transitions below reads NumShoeUnlocks. It is declared because the screen's
        // count of shoes is kept there, and the test reads it back as 0 after the show.
        b.Int("NumShoeUnlocks").Trigger("Open").Trigger("Continue");
        auto& layer = b.Layer("Base");
        layer.State("Closed", engine::MakeClip("Closed", 0.25f, false));
        layer.State("Opening", engine::MakeClip("Opening", 0.25f, false));
        layer.DefaultState("Closed");
        layer.Transition("Closed", "Opening").When(engine::ConditionMode::If, "Open");
        layer.Transition("Opening", "Closed").When(engine::ConditionMode::If, "Continue");
        return b.Build();
    }

    // Three cards and the shoe show's set.
    void Dress(LevelEndScreen& s) {
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform& rect = Rect("Card " + std::to_string(i));
            MedalNotification& card = rect.Owner().Add<MedalNotification>();
            card._achievementDescriptionText = &Part<engine::Text>("Card Text", &rect);
            // Both offsets are relative to where the card is at that moment. A card at (x, y) is
            // shown at (x, y - 100) and then leaves for (x + 400, y - 100).
            card._showPositionOffset = {0.0f, -100.0f};
            card._hidePositionOffset = {400.0f, 0.0f};
            card._showSound = player_test::SoundBank("Card In");
            s._medalNotifications.emplace_back(&card);
        }
        s._canvas = canvas;
        s._mainCamera = &engine::SceneObject::Create("Main Camera").Add<engine::Camera>();
        engine::SceneObject& display = engine::SceneObject::Create("Display");
        // The set starts inactive, so its active flag tells the tests when the show has begun and
        // when it is over.
        display.SetActive(false);
        s._shoeUnlockDisplay = &display;
        s._shoeUnlockDisplayCamera = &display.Add<engine::Camera>();
        engine::Animator& animator = engine::SceneObject::Create("Display Animator").Add<engine::Animator>();
        animator.SetController(DisplayController());
        s._shoeUnlockAnimator = &animator;
        engine::SceneObject& spawn = engine::SceneObject::Create("Spawn");
        // Three different coordinates, none of them zero, so a model left at the origin or placed
        // with swapped axes would fail the position check.
        spawn.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        s._shoeSpawnPoint = &spawn.GetTransform();
        s._shoeGlowEffect = &engine::SceneObject::Create("Glow");
        s._mainUIGroup = &Part<engine::CanvasGroup>("Main UI");
        s._mainUIFadeOverlay = &Part<engine::Image>("Overlay");
        s._mainUIFadeOverlay->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        s._shoeUnlockUIGroup = &Part<engine::CanvasGroup>("Shoe UI");
        s._unlockedShoeNameText = &Part<engine::Text>("Shoe Name");
        s._unlockedShoeDescriptionText = &Part<engine::Text>("Shoe Description");
        s._unlockedShoeIcon = &Part<engine::Image>("Shoe Icon");
        s._keyPressPrompt = &engine::SceneObject::Create("Prompt");
    }

    // Presses on the next frame and books the release for the one after, but runs only the first.
    // The caller must run at least one more frame before calling this again, or the new press
    // falls on the same frame as the old release.
    void Advance() {
        in.At(Next(1)).PressButton(0);
        in.At(Next(2)).ReleaseButton(0);
        Frames(1);
    }

    std::vector<state_test::TestAchievement*> done;
    state_test::TestAchievement* announced = nullptr;
    state_test::TestAchievement* pending = nullptr;
};

TEST_F(LevelEndUnlocksTest, CardsForTheNewAchievementsThenTheNewShoeThenTheButtons) {
    CompleteRun(0, 10.0f, 1, 1, true);
    LevelEndScreen& screen = MakeScreen();
    // MakeScreen hands over an active screen. It is switched off again before any frame has run,
    // so Dress can fill the remaining fields before the sequence gets under way.
    screen.Owner().SetActive(false);
    Dress(screen);
    screen.Owner().SetActive(true);
    // The resting places of the first and last card are kept before anything moves, because the
    // card positions below are checked as offsets from them.
    const std::vector<engine::Vec2> start = {screen._medalNotifications[0]->Owner().Get<engine::RectTransform>()->AnchoredPosition(),
                                             screen._medalNotifications[2]->Owner().Get<engine::RectTransform>()->AnchoredPosition()};
    auto cardPosition = [&](size_t i) {
        return screen._medalNotifications[i]->Owner().Get<engine::RectTransform>()->AnchoredPosition();
    };

    // After the title and the lines, every new achievement is stored as announced at once.
    Frames(1);
    ASSERT_GE(RunUntil([&] { return screen._appearObjects[1]->IsActiveFlag(); }), 0);
    for (const state_test::TestAchievement* a : done)
        EXPECT_TRUE(Game::SaveSystem::GetAchievementSave(*a)->HasShownUnlockedNotification) << a->Owner().Name();
    EXPECT_FALSE(Game::SaveSystem::GetAchievementSave(*pending)->HasShownUnlockedNotification);

    // Three cards slide in, a line apart, named after the first three, each sounding higher.
    ASSERT_GE(RunUntil([&] { return !screen._medalNotifications[0]->_achievementDescriptionText->GetText().empty(); }), 0);
    // The third card comes two intervals, or four frames, after the first. Six frames let it start
    // while the first card's sound is still playing, which the count of three playing sounds
    // relies on.
    Frames(6);
    std::vector<float> pitches;
    for (const SoundManager::EffectSoundInstance* sound : engine::FindAll<SoundManager::EffectSoundInstance>())
        if (sound->IsPlaying() && sound->Clip() && sound->Clip()->Name() == "Card In") pitches.push_back(sound->BasePitch());
    // The search promises no order, so the pitches are sorted. The checks therefore fix the three
    // values, 0.05 apart, and not which card has which.
    std::sort(pitches.begin(), pitches.end());
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 0.85f);
    EXPECT_FLOAT_EQ(pitches[1], 0.9f);
    EXPECT_FLOAT_EQ(pitches[2], 0.95f);
    ASSERT_GE(RunUntil([&] { return screen._medalsContinueButton->Owner().IsActiveFlag(); }), 0);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen._medalNotifications[i]->_achievementDescriptionText->GetText(),
                  Game::LocalizationHelper::LocalizeAchievement("Done " + std::to_string(i + 1)));
    // One second for the cards to come to rest; compared any earlier, the last one could still be
    // sliding.
    Frames(8);
    EXPECT_TRUE(engine::ApproxEqual(cardPosition(0), start[0] + engine::Vec2{0.0f, -100.0f}));
    EXPECT_TRUE(engine::ApproxEqual(cardPosition(2), start[1] + engine::Vec2{0.0f, -100.0f}));
    EXPECT_FALSE(screen.CanContinue());

    // A press sends them off and hides the medals' button.
    Advance();
    EXPECT_FALSE(screen._medalsContinueButton->Owner().IsActiveFlag());
    Frames(16);
    EXPECT_TRUE(engine::ApproxEqual(cardPosition(2), start[1] + engine::Vec2{400.0f, -100.0f}));

    // The shoe show: the screen fades out and the display set takes the canvas.
    ASSERT_GE(RunUntil([&] { return screen._shoeUnlockDisplay->IsActiveFlag(); }), 0);
    EXPECT_EQ(screen._mainUIFadeOverlay->GetColor().a, 1.0f);
    EXPECT_EQ(canvas->WorldCamera(), screen._shoeUnlockDisplayCamera.TryGet());
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_EQ(screen._mainUIGroup->Alpha(), 0.0f);
    // The shoe is on record as soon as its show opens, before any press. Leaving from here on
    // would not bring it back, and the locked Short Shoe is missing from the list.
    EXPECT_EQ(Game::SaveSystem::GetPlayerSave().ShoeUnlocksShown,
              (std::vector<std::string>{"Default Shoe", "Bullet Time Shoe"}));

    // The prompt waits for the display's state to end, then for a press that opens it.
    ASSERT_GE(RunUntil([&] { return screen._keyPressPrompt->IsActiveFlag(); }), 0);
    Frames(3);
    EXPECT_EQ(engine::FindActiveByName("Shoe Model"), nullptr) << "nothing until the press";
    Advance();
    EXPECT_FALSE(screen._keyPressPrompt->IsActiveFlag());
    ASSERT_GE(RunUntil([&] { return engine::FindActiveByName("Shoe Model") != nullptr; }), 0);
    EXPECT_EQ(engine::FindActiveByName("Shoe Model")->GetTransform().Position(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(screen._shoeGlowEffect->IsActiveFlag());
    EXPECT_EQ(screen._unlockedShoeNameText->GetText(), "Bullet Time Shoe (shown)");
    EXPECT_EQ(screen._unlockedShoeDescriptionText->GetText(), "About Bullet Time Shoe");
    EXPECT_EQ(screen._unlockedShoeIcon->GetSprite()->Name(), "Bullet Time Shoe");
    Frames(4);
    EXPECT_EQ(screen._shoeUnlockUIGroup->Alpha(), 1.0f);
    EXPECT_EQ(screen._shoeUnlockUIGroup->GetTransform().LocalScale().x, 1.0f);

    // A press closes the show and gives the screen back.
    Advance();
    // The glow goes out on the frame of the press, but the buttons stay closed until the display
    // has closed and the screen has faded back in.
    EXPECT_FALSE(screen._shoeGlowEffect->IsActiveFlag());
    EXPECT_FALSE(screen.CanContinue());
    ASSERT_GE(RunUntil([&] { return screen.CanContinue(); }), 0);
    EXPECT_EQ(screen._shoeUnlockAnimator->GetParam<int32_t>("NumShoeUnlocks"), 0);
    EXPECT_FALSE(screen._shoeUnlockDisplay->IsActiveFlag());
    // Fog and the canvas camera are shared by the whole scene, not owned by the show, so whatever
    // it changed on opening has to be put back when it ends.
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(canvas->WorldCamera(), screen._mainCamera.TryGet());
    EXPECT_EQ(screen._mainUIGroup->Alpha(), 1.0f);
    EXPECT_EQ(screen._mainUIFadeOverlay->GetColor().a, 0.0f);
    EXPECT_TRUE(Interactable(screen));
}

// Leaves the first screen just after its last line, when the achievements are already marked as
// announced but the shoe has not been shown. The two records are kept apart, so the second screen
// must skip the cards and still show the shoe.
TEST_F(LevelEndUnlocksTest, LeavingEarlyNeverAnnouncesTheSameUnlocksAgain) {
    CompleteRun(0, 10.0f, 1, 1, true);
    LevelEndScreen& first = MakeScreen();
    Frames(1);
    ASSERT_GE(RunUntil([&] { return first._appearObjects[1]->IsActiveFlag(); }), 0);
    Frames(1);
    engine::Destroy(engine::Ref<engine::Object>(&first.Owner()));
    Frames(1);

    // A second screen shows no cards; the shoe was not reached, so it still comes.
    LevelEndScreen& second = MakeScreen();
    second.Owner().SetActive(false);
    Dress(second);
    second.Owner().SetActive(true);
    Frames(1);
    // Waits for either the shoe show or the medals' button, so a screen that wrongly showed cards
    // would end the wait too. The two checks below tell which of them it was.
    ASSERT_GE(RunUntil([&] {
        return second._shoeUnlockDisplay->IsActiveFlag() || second._medalsContinueButton->Owner().IsActiveFlag();
    }),
              0);
    EXPECT_FALSE(second._medalsContinueButton->Owner().IsActiveFlag());
    EXPECT_TRUE(second._shoeUnlockDisplay->IsActiveFlag());
}

}  // namespace
}  // namespace levelend_test
