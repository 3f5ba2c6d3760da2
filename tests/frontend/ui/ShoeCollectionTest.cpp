// The shoe collection: the grid of this build's shoes, the shown shoe with its achievements'
// progress, and selecting.
#include <string>
#include <vector>

#include "frontend/ui/AchievementProgressBox.h"
#include "frontend/ui/ShoeCollectionButton.h"
#include "frontend/ui/ShoeCollectionScreen.h"
#include "frontend/ui/UIColorChanger.h"
#include "game/state/LocalizationHelper.h"
#include "platform/input/Key.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/frontend/ui/LevelEndFixture.h"

namespace levelend_test {
namespace {

using Frontend::AchievementProgressBox;
using Frontend::ShoeCollectionButton;
using Frontend::ShoeCollectionScreen;

// Builds a shoe collection screen by hand from prototypes and drives it through real frames,
// clicks and key presses. SetUp stores achievements and dresses four shoes with them, MakeScreen
// wires the screen to its parts, and the helpers read back what the screen made. The order
// matters: the stored shoe and the catalogue are set first, then the scene is started, then the
// screen is made, and one frame is run before anything is read. The tests cover a locked stored
// shoe, clicking and selecting, and a stored shoe that the catalogue leaves out.
const engine::Color kLocked{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kCompleted{0.0f, 1.0f, 0.0f, 1.0f};

class ShoeCollectionTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        // The two numbers are the goal and the stored progress: 10 of 10 is complete, while 2 of 5
        // on the next line is under way.
        kicks = &Stored("Kick 10", 10, 10);
        shots = &Stored("Shoot 5", 5, 2);
        // A progress of -1 is below zero, yet the box built for it must show an empty medal, not a
        // negative fill.
        secret = &Stored("Secret", 1, -1);
        // Complete by its numbers, 1 of 1, but not possible. The shoe that needs it is therefore
        // missing from the grid: four shoes are configured and three buttons are expected.
        state_test::TestAchievement& impossible = Stored("Impossible", 1, 1);
        impossible.possible = false;
        // With no achievements required, this shoe is unlocked from the start and has no progress
        // boxes.
        DressShoe("Default Shoe", {});
        DressShoe("Bullet Time Shoe", {kicks, shots, secret});
        DressShoe("Short Shoe", {&impossible});
        DressShoe("Power Kick Shoe", {kicks});
        configRef->Shoes = {Shoe("Default Shoe"), Shoe("Bullet Time Shoe"), Shoe("Short Shoe"), Shoe("Power Kick Shoe")};
    }

    // The screen with a button and a box prototype, both inactive template children.
    ShoeCollectionScreen& MakeScreen() {
        engine::RectTransform& root = Rect("Shoe Collection");
        // The root stays inactive until every field is set, so the screen does not come alive with
        // null prototypes or texts. Activating it is the last step before returning.
        root.Owner().SetActive(false);
        ShoeCollectionScreen& s = root.Owner().Add<ShoeCollectionScreen>();

        engine::RectTransform& grid = Rect("Grid", &root);
        engine::RectTransform& proto = Rect("Shoe", &grid);
        proto.Owner().SetActive(false);
        engine::RectTransform& hit = Rect("Hit", &proto);
        // Anchors and pivot at the lower left corner make the 50 by 50 area reach right and up
        // from its position. Placed at (300, 100) it covers x 300 to 350 and y 100 to 150, so a
        // click at (325, 125) hits its middle.
        hit.SetAnchorMin({0, 0});
        hit.SetAnchorMax({0, 0});
        hit.SetPivot({0, 0});
        hit.SetSizeDelta({50, 50});
        hit.Owner().Add<engine::Image>();
        hit.Owner().Add<engine::Button>();
        ShoeCollectionButton& button = proto.Owner().Add<ShoeCollectionButton>();
        button._nameText = &Part<engine::Text>("Name", &proto);
        button._nameText->Owner().Add<Frontend::UIColorChanger>();
        button._icon = &Part<engine::Image>("Icon", &proto);
        button._selectionIndicator = &Rect("Selected", &proto).Owner();
        button._lockedOverlay = &Rect("Locked", &proto).Owner();
        // A child of the overlay, so the count is displayed only together with the lock.
        button._unlockProgressText = &Part<engine::Text>("Progress", &button._lockedOverlay->GetTransform());
        button._lockedColor = kLocked;
        s._shoeCollectionButtonPrototype = &proto.Owner();

        engine::RectTransform& list = Rect("List", &root);
        engine::RectTransform& boxProto = Rect("Box", &list);
        boxProto.Owner().SetActive(false);
        AchievementProgressBox& box = boxProto.Owner().Add<AchievementProgressBox>();
        box._achievementDescriptionText = &Part<engine::Text>("Text", &boxProto);
        box._achievementDescriptionText->Owner().Add<Frontend::UIColorChanger>();
        box._progressBar = &Part<engine::Slider>("Bar", &boxProto);
        // The bar's label is an ordinary child text that no field points to; Label() finds it by
        // searching below the bar.
        Part<engine::Text>("Label", &box._progressBar->GetTransform());
        box._medalFillImage = &Part<engine::Image>("Medal", &boxProto);
        box._completedColor = kCompleted;
        s._achievementProgressBoxPrototype = &boxProto.Owner();

        s._selectedShoeNameText = &Part<engine::Text>("Shown Name", &root);
        s._selectedShoeIcon = &Part<engine::Image>("Shown Icon", &root);
        s._selectedShoeDescriptionText = &Part<engine::Text>("Shown Description", &root);
        s._selectShoeButton = &Part<engine::Button>("Select", &root);
        // The click is wired here by hand, so pressing the button in a test runs the screen's own
        // handler.
        s._selectShoeButton->OnClick().AddListener(engine::Ref<ShoeCollectionScreen>(&s),
                                                   &ShoeCollectionScreen::OnSelectShoeButtonClicked);
        root.Owner().SetActive(true);
        return s;
    }

    // Reads the names in grid order. The prototype is not among the counted buttons.
    static std::vector<std::string> Names(const ShoeCollectionScreen& s) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < s.ButtonCount(); ++i) out.push_back(s.Button(i)._nameText->GetText());
        return out;
    }
    static std::vector<bool> Selected(const ShoeCollectionScreen& s) {
        std::vector<bool> out;
        for (int32_t i = 0; i < s.ButtonCount(); ++i) out.push_back(s.Button(i)._selectionIndicator->IsActiveFlag());
        return out;
    }
    static engine::Slider& Bar(const AchievementProgressBox& box) { return *box._progressBar; }
    static std::string Label(const AchievementProgressBox& box) {
        // Inactive objects are included so that the text is found even when the bar is hidden.
        return box._progressBar->Owner().FindInChildren<engine::Text>(engine::Inactive::Include)->GetText();
    }

    state_test::TestAchievement* kicks = nullptr;
    state_test::TestAchievement* shots = nullptr;
    state_test::TestAchievement* secret = nullptr;
};

TEST_F(ShoeCollectionTest, ALockedSelectedShoeShowsItsAchievementsButCannotBeSelected) {
    // Stored before the screen is made, because the screen opens on the stored shoe.
    Game::SaveSystem::SaveSelectedShoe(Shoe("Bullet Time Shoe").TryGet());
    Start("Shoe Selection Screen");
    std::vector<int32_t> hostStates;
    // Hooked up before the screen exists, so that a call made while it comes alive is recorded
    // too. Comparing the whole list also proves that there was exactly one call.
    slots->changeHostState = [&hostStates](int32_t state) { hostStates.push_back(state); };
    ShoeCollectionScreen& screen = MakeScreen();
    Frames(1);
    EXPECT_EQ(hostStates, std::vector<int32_t>{6});

    // The shoes of this build, in catalogue order; only the locked one has its overlay.
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Default Shoe (shown)", "Bullet Time Shoe (shown)", "Power Kick Shoe (shown)"}));
    // Index 1 in the grid, since the buttons follow the catalogue.
    const ShoeCollectionButton& locked = screen.Button(1);
    EXPECT_TRUE(locked._lockedOverlay->IsActiveFlag());
    // One of three is complete: Kick 10 has 10 of 10, Shoot 5 has 2 of 5 and Secret has not begun.
    EXPECT_EQ(locked._unlockProgressText->GetText(), "1 <i>I</i> 3");
    EXPECT_EQ(locked._nameText->GetColor(), kLocked);
    EXPECT_EQ(locked._icon->GetSprite()->Name(), "Bullet Time Shoe");
    EXPECT_FALSE(screen.Button(0)._lockedOverlay->IsActiveFlag());
    EXPECT_EQ(screen.Button(0)._nameText->GetColor(), engine::Color::White());
    EXPECT_EQ(Selected(screen), (std::vector<bool>{false, true, false}));

    EXPECT_EQ(screen.SelectedShoeType(), Shoe("Bullet Time Shoe"));
    EXPECT_EQ(screen._selectedShoeNameText->GetText(), "Bullet Time Shoe (shown)");
    EXPECT_EQ(screen._selectedShoeDescriptionText->GetText(), "About Bullet Time Shoe");
    EXPECT_EQ(screen._selectedShoeIcon->GetSprite()->Name(), "Bullet Time Shoe");
    // Being the stored shoe does not help: a locked shoe can be looked at but not selected.
    EXPECT_FALSE(screen._selectShoeButton->IsInteractable());

    // One box per required achievement: complete, under way with a bar, and not started.
    ASSERT_EQ(screen.BoxCount(), 3);
    const AchievementProgressBox& done = screen.Box(0);
    EXPECT_EQ(done._achievementDescriptionText->GetText(), Game::LocalizationHelper::LocalizeAchievement("Kick 10"));
    EXPECT_TRUE(Bar(done).Owner().IsActiveFlag());
    EXPECT_EQ(Bar(done).Value(), 1.0f);
    EXPECT_EQ(Label(done), "10 <i>I</i> 10");
    EXPECT_EQ(done._medalFillImage->FillAmount(), 1.0f);
    EXPECT_EQ(done._achievementDescriptionText->GetColor(), kCompleted);
    const AchievementProgressBox& underway = screen.Box(1);
    // 2 / 5 = 0.4, which a float cannot hold exactly, hence the tolerant comparison; the full and
    // empty values are compared exactly.
    EXPECT_FLOAT_EQ(Bar(underway).Value(), 0.4f);
    EXPECT_EQ(Label(underway), "2 <i>I</i> 5");
    EXPECT_FLOAT_EQ(underway._medalFillImage->FillAmount(), 0.4f);
    EXPECT_EQ(underway._achievementDescriptionText->GetColor(), engine::Color::White());
    const AchievementProgressBox& secretBox = screen.Box(2);
    EXPECT_FALSE(Bar(secretBox).Owner().IsActiveFlag()) << "a one-step goal has no bar";
    EXPECT_EQ(secretBox._medalFillImage->FillAmount(), 0.0f);

    screen._selectShoeButton->Press();
    // Gives a scene change time to finish, so the unchanged scene below means that none was begun.
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Shoe Selection Screen");
    EXPECT_EQ(Game::SaveSystem::GetSelectedShoeType(), Shoe("Bullet Time Shoe"));
}

TEST_F(ShoeCollectionTest, ClickingAShoeShowsItAndSelectingStoresItAndReturnsToTheMap) {
    Start("Shoe Selection Screen");
    ShoeCollectionScreen& screen = MakeScreen();
    Frames(1);
    // Nothing was stored in this test, so the default shoe is shown.
    EXPECT_EQ(screen.SelectedShoeType(), Shoe("Default Shoe"));
    EXPECT_EQ(screen.BoxCount(), 0);
    EXPECT_TRUE(screen._selectShoeButton->IsInteractable());
    // Spread the grid's hit areas so that each can be clicked.
    for (int32_t i = 0; i < screen.ButtonCount(); ++i)
        screen.Button(i).GetButton()->GetTransform().SetPosition({100.0f * static_cast<float>(i + 1), 100.0f, 0.0f});

    ClickAt({325.0f, 125.0f});  // the third: the power kick shoe
    EXPECT_EQ(screen.SelectedShoeType(), Shoe("Power Kick Shoe"));
    EXPECT_EQ(Selected(screen), (std::vector<bool>{false, false, true}));
    // Only Kick 10 is required, and it is complete, so the shoe has one box and can be selected.
    EXPECT_EQ(screen.BoxCount(), 1);
    EXPECT_TRUE(screen._selectShoeButton->IsInteractable());

    ClickAt({225.0f, 125.0f});  // the locked one
    // The boxes are replaced with each shown shoe: three now, not the earlier one plus three.
    EXPECT_EQ(screen.BoxCount(), 3);
    EXPECT_FALSE(screen._selectShoeButton->IsInteractable());
    ClickAt({325.0f, 125.0f});
    screen._selectShoeButton->Press();
    // The choice is stored by the press itself, before the scene change has finished.
    EXPECT_EQ(Game::SaveSystem::GetSelectedShoeType(), Shoe("Power Kick Shoe"));
    FinishChange();
    EXPECT_EQ(ActiveScene(), "World Map");
}

TEST_F(ShoeCollectionTest, AnUnlistedSelectedShoeShowsTheFirstAndEscapeLeavesWithoutStoring) {
    // The stored shoe is not of this build, so the default shoe counts as selected, and this
    // catalogue does not list it.
    configRef->Shoes = {Shoe("Bullet Time Shoe"), Shoe("Short Shoe"), Shoe("Power Kick Shoe")};
    Game::SaveSystem::SaveSelectedShoe(Shoe("Short Shoe").TryGet());
    Start("Shoe Selection Screen");
    ShoeCollectionScreen& screen = MakeScreen();
    Frames(1);
    EXPECT_EQ(screen.ButtonCount(), 2);
    // The grid holds Bullet Time Shoe and Power Kick Shoe. The default shoe is in neither place,
    // so the first button is shown instead.
    EXPECT_EQ(screen.SelectedShoeType(), Shoe("Bullet Time Shoe"));
    EXPECT_EQ(Selected(screen), (std::vector<bool>{true, false}));

    in.At(Next(1)).Tap(engine::Key::Escape);
    Frames(1);
    FinishChange();
    EXPECT_EQ(ActiveScene(), "World Map");
    // Reads the raw name in the save, since the typed getter would answer with the default shoe
    // for one that is not in this build.
    EXPECT_EQ(Game::SaveSystem::GetPlayerSave().SelectedShoeType, "Short Shoe");
}

}  // namespace
}  // namespace levelend_test
