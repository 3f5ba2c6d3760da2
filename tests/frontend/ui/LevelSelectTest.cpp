// The two level pickers of their own scenes: the chain of level buttons with its details box,
// and the shuffled immediate-mode list.
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/ui/LevelSelectButton.h"
#include "frontend/ui/LevelSelectScreen.h"
#include "frontend/ui/SewerLevelSelectScreen.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/gui/Gui.h"
#include "platform/input/testing.h"
#include "tests/frontend/ui/WorldMapFixture.h"

namespace map_test {
namespace {

using Frontend::LevelSelectButton;
using Frontend::LevelSelectScreen;
using Type = Frontend::ButtonBehaviour::PointerEventType;

// Builds level pickers from code and checks what they show for recorded levels, how they react to
// the pointer and keys, and which scene they load. OpenScreen makes three linked buttons and the
// details box under an inactive root, then activates it and runs one frame. Recorded times and the
// starting scene must therefore be in place before it is called, because they decide which bars
// are full and which one fills. The sewer test makes its own screen and checks a list that
// outlives the scene.
class LevelSelectTest : public MapFixture {
protected:
    // A button at a canvas pixel position, with its bar (background at local x 5).
    LevelSelectButton& MakeButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 at) {
        engine::SceneObject& o = Object(parent, name);
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        Child<engine::Button>(o, "Button");
        engine::SceneObject& bar = Object(o, "Connection");
        engine::Image& background = Child<engine::Image>(bar, "Background");
        // This inset shortens the bar: buttons 200 pixels apart get a background of 190, which is
        // 200 - 2 × 5. The height of 8 set on the next line is left as it is.
        background.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        background.Rect()->SetSizeDelta({10.0f, 8.0f});
        engine::Image& progress = Child<engine::Image>(bar, "Progress");
        // A fill amount shows only on an image of the filled type, and the tests read the bar's
        // progress from that amount.
        progress.SetImageType(engine::ImageType::Filled);
        LevelSelectButton& button = o.Add<LevelSelectButton>();
        button._ringImage = &Child<engine::Image>(o, "Ring");
        button._centerImage = &Child<engine::Image>(o, "Centre");
        button._connection = bar.Get<engine::RectTransform>();
        button._connectionBackground = &background;
        button._connectionProgress = &progress;
        button._mouseoverSound = player_test::SoundBank("Over");
        button._unlockSound = player_test::SoundBank("Unlock");
        return button;
    }

    // Three buttons for the first three catalogue levels; the second and third start closed.
    void OpenScreen() {
        engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject.Add<engine::RectTransform>();
        canvasObject.Add<engine::Canvas>();
        engine::SceneObject& root = Object(canvasObject, "Level Select");
        // Kept inactive until the buttons, the details box and the screen's fields are in place,
        // so the screen starts with everything it looks for.
        root.SetActive(false);
        // The second button lies to the right of the first and the third straight above the
        // second, so the two bars need different angles, 0 and 90 degrees.
        for (auto [name, at] : {std::pair{"One", engine::Vec2{100, 100}}, {"Two", engine::Vec2{300, 100}},
                                {"Three", engine::Vec2{300, 300}}})
            buttons.push_back(&MakeButton(root, name, at));
        // Closed by hand, so a later open state can come only from the screen and not from the
        // button's own default.
        buttons[1]->GetButton()->SetInteractable(false);
        buttons[2]->GetButton()->SetInteractable(false);
        engine::SceneObject& details = Object(root, "Details");
        screen = &root.Add<LevelSelectScreen>();
        screen->_detailsPanel = &details;
        screen->_levelNameText = &Child<engine::Text>(details, "Name");
        screen->_goonsValue = &Child<engine::Text>(details, "Goons");
        screen->_timeValue = &Child<engine::Text>(details, "Time");
        screen->_allGoonsValue = &Child<engine::Text>(details, "All Goons");
        screen->_title = &Object(root, "Title").GetTransform();
        screen->_titleAppearDuration = 0.5f;
        screen->_startSound = player_test::SoundBank("Start");
        root.SetActive(true);
        Frames(1);
    }

    static float Fill(const LevelSelectButton* b) { return b->_connectionProgress->FillAmount(); }

    std::vector<LevelSelectButton*> buttons;
    LevelSelectScreen* screen = nullptr;
};

// The place is counted from one: the first level of the location reads 第 1 关. With no level at all
// the text is the placeholder 关卡名称, "level name", and a level its location does not list gets the
// location's name alone.
TEST_F(LevelSelectTest, TheDisplayNameGivesTheLevelsPlaceInItsLocation) {
    const std::string bayview = Game::LocalizationHelper::LocalizeLocation("Bayview Heights");
    EXPECT_EQ(LevelSelectScreen::GetLevelDisplayName(nullptr), "关卡名称");
    EXPECT_EQ(LevelSelectScreen::GetLevelDisplayName(&CatalogueLevel(0)), bayview + " - 第 1 关");
    EXPECT_EQ(LevelSelectScreen::GetLevelDisplayName(&CatalogueLevel(1)), bayview + " - 第 2 关");
    EXPECT_EQ(LevelSelectScreen::GetLevelDisplayName(&CatalogueLevel(2)), bayview);  // not in this build
}

// Starting in the level's own scene and then recording a time for it makes it the level just
// completed. That is what sets off the delayed fill; the same record seen from the title screen
// gives a full bar at once.
TEST_F(LevelSelectTest, AJustCompletedLevelFillsItsBarThenOpensTheNextButton) {
    Start("Melee Level");
    Record(CatalogueLevel(0), 42.0f);
    OpenScreen();
    ASSERT_EQ(screen->Buttons().size(), 3u);
    EXPECT_TRUE(Played(screen->_startSound));
    EXPECT_TRUE(buttons[0]->_centerImage->IsEnabled());
    EXPECT_FALSE(buttons[1]->_centerImage->IsEnabled());
    EXPECT_FALSE(screen->_detailsPanel->IsActiveFlag());

    // The bars point at the next button and span the gap less the background's inset.
    const engine::RectTransform& bar = *buttons[0]->_connection;
    EXPECT_LT(engine::Quat::Angle(bar.GetTransform().Rotation(), engine::Quat::Identity()), 0.01f);  // to the right
    EXPECT_EQ(buttons[0]->_connectionBackground->Rect()->SizeDelta(), (engine::Vec2{190.0f, 8.0f}));
    // A quarter turn about the forward axis takes the bar from pointing right to pointing up, from
    // (300, 100) towards (300, 300).
    const engine::Quat up = engine::Quat::FromAxisAngle(engine::Vec3::Forward(), 90.0f);
    EXPECT_LT(engine::Quat::Angle(buttons[1]->_connection->GetTransform().Rotation(), up), 0.01f);
    EXPECT_FALSE(buttons[2]->_connection->Owner().IsActiveFlag());  // the last has none
    EXPECT_EQ(Fill(buttons[1]), 0.0f);

    // 0.5 s of waiting, then 2 s of filling.
    std::vector<float> fills;
    // Each value is read before its frame runs, so fills[i] is the state i × 0.125 s after
    // opening. fills[12] is at 1.5 s, halfway through the filling, and is still below a tenth.
    for (int i = 0; i < 16; ++i) {
        fills.push_back(Fill(buttons[0]));
        Frames(1);
    }
    EXPECT_EQ(fills[0], 0.0f);
    EXPECT_EQ(fills[3], 0.0f);  // still waiting at 0.375 s
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills[15], 0.0f);
    EXPECT_LT(fills[12], 0.1f);  // exponential: slow at first
    EXPECT_FALSE(buttons[1]->IsInteractable());
    EXPECT_FALSE(Played(buttons[0]->_unlockSound));
    // With the 16 frames above this makes 24, or 3 s, safely past the 2.5 s of waiting and
    // filling. The next button opens and the sound plays only once the bar is full.
    Frames(8);
    EXPECT_EQ(Fill(buttons[0]), 1.0f);
    EXPECT_TRUE(buttons[1]->IsInteractable());
    EXPECT_FALSE(buttons[2]->IsInteractable());
    EXPECT_TRUE(Played(buttons[0]->_unlockSound));
    EXPECT_EQ(screen->_title->LocalScale(), engine::Vec3::One());
}

TEST_F(LevelSelectTest, ACompletedLevelsBarIsFullAtOnce) {
    Start("Title Screen");
    Record(CatalogueLevel(0), 42.0f);
    Record(CatalogueLevel(1), 50.0f);
    OpenScreen();
    // Nothing was just played: both recorded levels are Completed, the third Unlocked.
    EXPECT_EQ(Fill(buttons[0]), 1.0f);
    EXPECT_EQ(Fill(buttons[1]), 1.0f);
    EXPECT_TRUE(buttons[1]->_centerImage->IsEnabled());
    EXPECT_FALSE(buttons[2]->_centerImage->IsEnabled());
    // 30 frames are 3.75 s, longer than the wait and the fill together, so an unlock show would
    // have finished by now and opened the third button.
    Frames(30);
    EXPECT_FALSE(buttons[2]->IsInteractable());  // no unlock show
}

TEST_F(LevelSelectTest, HoverShowsTheDetailsAndAClickLoadsTheLevel) {
    Start("Title Screen");
    // The two times differ so that a swap of the plain and the all-goons record would show in the
    // details box.
    Record(CatalogueLevel(0), 42.0f, 50.0f);
    OpenScreen();
    engine::PointerEventData data = Pointer();
    // The colour is put on the ring alone. The centre has it after the next frame, which shows
    // that it is copied in the frame update and not by the pointer event.
    buttons[0]->_ringImage->SetColor(kSelected);
    buttons[0]->OnPointerEvent(data, Type::Enter);
    EXPECT_TRUE(screen->_detailsPanel->IsActiveFlag());
    EXPECT_EQ(screen->_levelNameText->GetText(), LevelSelectScreen::GetLevelDisplayName(&CatalogueLevel(0)));
    EXPECT_EQ(screen->_goonsValue->GetText(), "--");
    EXPECT_EQ(screen->_timeValue->GetText(), Game::TolvanneExtensions::ToStopwatchString(42.0f));
    EXPECT_EQ(screen->_allGoonsValue->GetText(), Game::TolvanneExtensions::ToStopwatchString(50.0f));
    EXPECT_TRUE(Played(buttons[0]->_mouseoverSound));
    buttons[0]->OnPointerEvent(data, Type::Exit);
    EXPECT_FALSE(screen->_detailsPanel->IsActiveFlag());
    buttons[1]->OnPointerEvent(data, Type::Enter);
    EXPECT_EQ(screen->_timeValue->GetText(), "--");  // no record
    Frames(1);
    EXPECT_EQ(buttons[0]->_centerImage->GetColor(), kSelected);  // the centre follows the ring

    // The event goes straight to the button's handler, with no pointer position or hit test, so
    // this covers the click's effect and not whether the button can be hit.
    buttons[1]->OnPointerEvent(data, Type::Click);
    FinishChange();
    EXPECT_EQ(ActiveScene(), "First Gun Level");
}

TEST_F(LevelSelectTest, ShiftUOpensAButtonAndEscapeLeaves) {
    Start("Title Screen");
    OpenScreen();
    EXPECT_FALSE(buttons[2]->IsInteractable());
    // The script is made after OpenScreen has run its frame, so its frame 0 is the next one to
    // run. Shift is held from then on and is still down when U arrives a frame later.
    engine::testing::InputScript in;
    in.At(0).Press(engine::Key::LeftShift);
    in.At(1).Press(engine::Key::U);
    Frames(2);
    EXPECT_TRUE(buttons[2]->IsInteractable());
    in.At(2).Tap(engine::Key::Escape);
    Frames(1);
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
}

TEST_F(LevelSelectTest, TheSewerListIsShuffledOncePerRunAndItsButtonsLoadLevels) {
    Start("Title Screen");
    // The list is drawn in immediate mode, so the GUI has to be initialized before the first frame
    // that draws it.
    engine::Gui::Initialize(engine::GuiMode::Headless);
    auto open = [] {
        Frontend::SewerLevelSelectScreen& s =
            engine::SceneObject::Create("Sewer").Add<Frontend::SewerLevelSelectScreen>();
        s.Locations = {Game::Location::TheSlums(), Game::Location::BayviewHeights()};
        return &s;
    };
    // A reference that turns empty when its object is destroyed. The check after the scene change
    // uses it to prove that the second listing comes from a new screen.
    const engine::Ref<Frontend::SewerLevelSelectScreen> first(open());
    Frames(1);
    const std::vector<Game::Level> listed = Frontend::SewerLevelSelectScreen::ListedLevels();
    std::vector<std::string> names;
    for (const Game::Level& level : listed) names.push_back(level.MainSceneName());
    // The order is random, so the names are sorted to check that the shuffle neither loses nor
    // repeats a level.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Barrel Level", "First Gun Level", "Maze Level", "Melee Level",
                                               "Sewer Residences"}));

    Game::GameState::LoadWorldMap();
    FinishChange();
    EXPECT_FALSE(first);
    open();
    Frames(1);
    // The sizes are asserted first because the loop indexes both lists; a shorter second list
    // would otherwise be read past its end.
    ASSERT_EQ(Frontend::SewerLevelSelectScreen::ListedLevels().size(), listed.size());
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_TRUE(Frontend::SewerLevelSelectScreen::ListedLevels()[i] == listed[i]) << i;

    // The second button (GUI y 240..270) loads the second level.
    engine::testing::InputScript in;
    Frontend::SewerLevelSelectScreen* screenNow = engine::FindFirstActive<Frontend::SewerLevelSelectScreen>();
    ASSERT_NE(screenNow, nullptr);
    // GUI y runs down from the top while the mouse's y runs up from the bottom. The button's
    // middle is at (240 + 270) / 2 = 255, which on a 600-pixel screen is mouse y 345.
    in.At(0).MoveMouse({400.0f, 600.0f - 255.0f});
    in.At(1).PressButton(0);
    in.At(2).ReleaseButton(0);
    Frames(3);
    EXPECT_TRUE(screenNow->IsLoading());
    // Compared with the second entry of the stored list and not with a fixed name, since the
    // shuffle decides which level that is.
    EXPECT_EQ(CurrentLevelName(), listed[1].ToString());
    FinishChange();
}

}  // namespace
}  // namespace map_test
