// The pause menu, the title screen and the end-game screen inside a small game's scene flow.
#include <cmath>
#include <string>
#include <vector>

#include "frontend/ui/EndGameScreen.h"
#include "frontend/ui/PauseMenu.h"
#include "frontend/ui/TitleScreen.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSettings.h"
#include "game/state/Terminal.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/input/testing.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/game/state/StateFixture.h"

namespace menus_test {
namespace {

using Game::GameSettings;
using engine::Ref;

// Runs the pause menu, the title screen and the end-game screen inside real scene changes and
// checks the settings, the texts and the scene they lead to. Each test starts a scene, builds its
// screen by hand, then sets controls or scripts input and runs frames. Effects are read from the
// shared game settings, the service slots and the active scene. The display modes and quality
// levels set up here fix the ranges of the menu's sliders.
class ScreensTest : public state_test::StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        // Listed out of order on purpose for the tests: the menu sorts them, so slider positions
        // 0, 1 and 2 mean 800, 1280 and 1920 wide.
        engine::Screen::SetModes({{1920, 1080, 60}, {800, 600, 60}, {1280, 720, 60}});
        engine::Quality::SetLevels({{.name = "Low"}, {.name = "Medium"}, {.name = "High"}});
    }

    template <class T>
    static T& Part(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform(), engine::KeepWorld::No);
        return o.Add<T>();
    }

    // A pause menu with all its controls; it hides itself as it comes alive.
    Frontend::PauseMenu& MakeMenu() {
        engine::SceneObject& o = engine::SceneObject::Create("Pause Menu");
        // The menu must not come alive before its controls are assigned, because it takes hold of
        // them and hides itself at that moment.
        o.SetActive(false);
        Frontend::PauseMenu& menu = o.Add<Frontend::PauseMenu>();
        menu._sfxVolumeSlider = &Part<engine::Slider>(o, "SFX");
        menu._musicVolumeSlider = &Part<engine::Slider>(o, "Music");
        menu._mouseSensitivitySlider = &Part<engine::Slider>(o, "Sensitivity");
        // A slider keeps its value inside its range. The tests set 3.5 here and up to 2 for the
        // quality, so both ranges have to be widened first.
        menu._mouseSensitivitySlider->SetMaxValue(10.0f);
        menu._qualitySlider = &Part<engine::Slider>(o, "Quality");
        menu._qualitySlider->SetMaxValue(2.0f);
        menu._resolutionSlider = &Part<engine::Slider>(o, "Resolution");
        menu._resolutionText = &Part<engine::Text>(o, "Resolution Text");
        // A marker text: as long as it is still there, the menu has not written a resolution.
        menu._resolutionText->SetText("untouched");
        menu._invertMouseToggle = &Part<engine::Button>(o, "Invert");
        menu._invertMouseToggleText = &Part<engine::Text>(o, "Invert Text");
        menu._restartButton = &Part<engine::Button>(o, "Restart");
        menu._quitButton = &Part<engine::Button>(o, "Quit");
        o.SetActive(true);
        return menu;
    }

    // The script's frame `ahead` frames from now.
    int Next(int ahead) const { return static_cast<int>(engine::Input::LatchCount() - firstLatch) + ahead - 1; }

    engine::testing::InputScript in;
    // The input count when the fixture is made, from which Next works out script frames. If five
    // frames have run since then, Next(1) is 5 + 1 - 1 = 5, the script's next frame, counted from
    // zero.
    int64_t firstLatch = engine::Input::LatchCount();
};

TEST_F(ScreensTest, ThePauseMenuHidesAtCreationAndItsControlsWriteTheSettings) {
    Start("Melee Level");
    Frontend::PauseMenu& menu = MakeMenu();
    EXPECT_FALSE(menu.IsShowing());
    const Game::ServiceSlots& services = Game::ServiceSlots::Get();
    EXPECT_TRUE(services.hasPauseMenu());
    EXPECT_FALSE(services.isPauseMenuShowing());
    // The menu is shown through the game's slot and not by its own method, so this also checks
    // that creating it has registered it with the services.
    Game::GameSlots::Get().setPauseMenuVisible(true);
    EXPECT_TRUE(services.isPauseMenuShowing());

    menu._sfxVolumeSlider->SetValue(0.25f);
    menu._musicVolumeSlider->SetValue(0.75f);
    menu._mouseSensitivitySlider->SetValue(3.5f);
    EXPECT_EQ(GameSettings::SFXVolume(), 0.25f);
    EXPECT_EQ(GameSettings::MusicVolume(), 0.75f);
    EXPECT_EQ(GameSettings::MouseSensitivity(), 3.5f);

    struct Case {
        float slider;
        int32_t level;
    };
    // Halves go to the even level: 0.5 gives 0 and 1.5 gives 2, where rounding halves up would
    // give 1 for the first. 1.4 simply goes to the nearest level.
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{1.4f, 1}, Case{2.0f, 2}}) {
        menu._qualitySlider->SetValue(c.slider);
        EXPECT_EQ(GameSettings::QualityLevel(), c.level) << c.slider;
        EXPECT_EQ(engine::Quality::Level(), c.level) << c.slider;
    }

    const bool inverted = GameSettings::InvertMouse();
    menu._invertMouseToggle->Press();
    EXPECT_EQ(GameSettings::InvertMouse(), !inverted);
    // The setting changes with the press, but the label is written in the frame update, so a frame
    // has to run before the text is read.
    Frames(1);
    EXPECT_EQ(menu._invertMouseToggleText->GetText(), inverted ? "反转鼠标：否" : "反转鼠标：是");
    menu._invertMouseToggle->Press();
    Frames(1);
    EXPECT_EQ(menu._invertMouseToggleText->GetText(), inverted ? "反转鼠标：是" : "反转鼠标：否");

    menu._quitButton->Press();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "World Map");
    // The menu goes with its scene and has to withdraw from the services, or they would still
    // report a menu that no longer exists.
    EXPECT_FALSE(services.hasPauseMenu());
}

TEST_F(ScreensTest, OpeningTakesTheSettingsAndEveryReleaseStoresTheShownResolution) {
    Start("Melee Level");
    GameSettings::SetSFXVolume(0.5f);
    GameSettings::SetMusicVolume(0.125f);
    GameSettings::SetQualityLevel(1);
    GameSettings::SetResolution("1280 x 720 (60Hz)");
    Frontend::PauseMenu& menu = MakeMenu();
    // Counted after the menu has hidden itself at creation, so just what follows is measured.
    // Showing it, storing a resolution and hiding it must together write the preferences to disk
    // once.
    const size_t flushes = prefs.FlushCount();
    menu.Show();
    EXPECT_EQ(menu._sfxVolumeSlider->Value(), 0.5f);
    EXPECT_EQ(menu._musicVolumeSlider->Value(), 0.125f);
    EXPECT_EQ(menu._qualitySlider->Value(), 1.0f);
    const engine::Slider& resolution = *menu._resolutionSlider;
    EXPECT_TRUE(resolution.WholeNumbers());
    // Three modes give the positions 0 to 2, in whole steps so that each position is one mode. The
    // stored 1280 x 720 is the middle one.
    EXPECT_EQ(resolution.MaxValue(), 2.0f);
    EXPECT_EQ(resolution.Value(), 1.0f);  // ascending: 800 x 600, 1280 x 720, 1920 x 1080
    Frames(1);
    EXPECT_EQ(menu._resolutionText->GetText(), "分辨率：\n1280x720 60hz");

    // A release anywhere, not only on the slider, stores and applies what is shown.
    menu._resolutionSlider->SetValue(2.0f);
    // Only the mouse button is scripted and the pointer is never placed on the slider. The value
    // was set from code, so it is the release alone that stores it.
    in.At(Next(1)).PressButton(0);
    in.At(Next(2)).ReleaseButton(0);
    Frames(2);
    EXPECT_EQ(GameSettings::Resolution(), "1920 x 1080 (60Hz)");
    EXPECT_EQ(engine::Screen::Width(), 1920);
    EXPECT_EQ(engine::Screen::GetFullScreenMode(), engine::FullScreenMode::ExclusiveFullScreen);

    menu.Hide();
    EXPECT_EQ(prefs.FlushCount(), flushes + 1);

    // A stored resolution no longer listed leaves the slider where it was.
    GameSettings::SetResolution("640 x 480 (60Hz)");
    // Moved to 0 first, away from the 2 used above, so a slider that stays put can be told from
    // one that jumps to the last or the middle mode.
    menu._resolutionSlider->SetValue(0.0f);
    menu.Show();
    EXPECT_EQ(menu._resolutionSlider->Value(), 0.0f);
    GameSettings::SetResolution("not a resolution");
    menu.Hide();
    menu.Show();
    EXPECT_EQ(menu._resolutionSlider->Value(), 0.0f);
}

TEST_F(ScreensTest, WithNoSupportedResolutionsTheMenuStoresAndAppliesNothing) {
    // Emptied before the menu is made, so it never sees a mode. The press and release then cover
    // the path that would otherwise store the shown resolution.
    engine::Screen::SetModes({});
    Start("Melee Level");
    Frontend::PauseMenu& menu = MakeMenu();
    menu.Show();
    in.At(Next(1)).PressButton(0);
    in.At(Next(2)).ReleaseButton(0);
    Frames(4);
    EXPECT_EQ(menu._resolutionText->GetText(), "untouched");
    EXPECT_FALSE(engine::Preferences::Has(GameSettings::RESOLUTION_KEY));
}

TEST_F(ScreensTest, RestartReloadsTheLevel) {
    Start("Melee Level");
    Frontend::PauseMenu& menu = MakeMenu();
    // The reloaded level has the same scene name as before, so the name alone cannot prove a
    // reload. The reference turning empty does.
    const Ref<Frontend::PauseMenu> ref(&menu);
    menu.Show();
    menu._restartButton->Press();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Melee Level");
    EXPECT_FALSE(ref);  // the old scene went with its menu
}

TEST_F(ScreensTest, TheTitleScreenAppliesTheVolumesAndStartsUnlessTheConsoleIsOpen) {
    Start("Title Screen");
    GameSettings::SetSFXVolume(0.0f);
    // Volumes reach the mixer in decibels: 20 × log10(0.1) is -20. A volume of zero has no finite
    // value on that scale and ends at the mixer's lower limit.
    GameSettings::SetMusicVolume(0.1f);
    std::vector<int32_t> hostStates;
    slots->changeHostState = [&hostStates](int32_t state) { hostStates.push_back(state); };
    engine::SceneObject& o = engine::SceneObject::Create("Title");
    Frontend::TitleScreen& title = o.Add<Frontend::TitleScreen>();
    title._mixer = engine::AudioMixer::Create("Main");
    // The parameters are exposed before the first frame, when the screen applies the volumes; a
    // parameter must exist under its name to be set. Music gets its own group so that the two
    // levels stay separate.
    title._mixer.ExposeParameter("SFXVolume", title._mixer.Master(), engine::MixerProperty::Volume);
    const engine::AudioMixerGroup music = title._mixer.AddGroup("Music", title._mixer.Master());
    title._mixer.ExposeParameter("MusicVolume", music, engine::MixerProperty::Volume);
    Frames(1);
    EXPECT_EQ(title._mixer.GetParameter("SFXVolume"), -80.0f);  // -144 dB, clamped to silence
    EXPECT_NEAR(*title._mixer.GetParameter("MusicVolume"), -20.0f, 1e-4f);
    EXPECT_EQ(hostStates, std::vector<int32_t>{1});

    in.At(Next(1)).Press(engine::Key::BackQuote).Type("`");
    Frames(1);
    Game::Terminal::FrameStep();
    ASSERT_TRUE(Game::Terminal::IsOpen());
    // With the console open the start button does nothing, so this FinishChange finds no change to
    // finish and the title scene stays. The same call works once the console has closed.
    title.OnClick_Start();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
    Game::Terminal::SubmitText("exit");
    ASSERT_FALSE(Game::Terminal::IsOpen());
    title.OnClick_Start();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "World Map");
}

TEST_F(ScreensTest, TheEndGameScreenRevealsItsLinesAndOnlyThenReturnsToTheTitle) {
    Start("End Game Screen");
    std::vector<int32_t> hostStates;
    slots->changeHostState = [&hostStates](int32_t state) { hostStates.push_back(state); };
    engine::SceneObject& o = engine::SceneObject::Create("End");
    Frontend::EndGameScreen& screen = o.Add<Frontend::EndGameScreen>();
    engine::SceneObject& title = engine::SceneObject::Create("Title");
    screen._title = &title.GetTransform();
    screen._titleAppearDuration = 0.5f;  // four frames
    screen._appearDelay = 0.25f;
    screen._appearInterval = 0.25f;
    screen._startSound = player_test::SoundBank("Start");
    screen._appearSound = player_test::SoundBank("Appear");
    std::vector<engine::SceneObject*> lines;
    for (const char* name : {"Line 1", "Line 2"}) {
        lines.push_back(&engine::SceneObject::Create(name));
        screen._appearObjects.emplace_back(lines.back());
    }
    Frames(1);
    EXPECT_EQ(hostStates, std::vector<int32_t>{3});
    // A bank that has never played reports an infinite time since its last sound, so a finite
    // value means it has played.
    EXPECT_FALSE(std::isinf(screen._startSound->TimeSinceLastPlayed()));
    EXPECT_FALSE(lines[0]->IsActiveFlag());
    EXPECT_EQ(title.GetTransform().LocalScale().x, 0.0f);

    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        scales.push_back(title.GetTransform().LocalScale().x);
    }
    // The title grows evenly, 0.125 / 0.5 = 0.25 a frame. Quarters are exact in floating point, so
    // the values can be compared without a tolerance.
    EXPECT_EQ(scales, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    // Keys before the last line has appeared do nothing.
    in.At(Next(1)).Tap(engine::Key::Return);
    Frames(2);
    EXPECT_FALSE(screen.CanContinue());
    FinishChange();
    EXPECT_EQ(ActiveScene(), "End Game Screen");
    // The loop is bounded, so a reveal that never ends fails at the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 8 && !screen.CanContinue(); ++i) Frames(1);
    ASSERT_TRUE(screen.CanContinue());
    EXPECT_TRUE(lines[0]->IsActiveFlag());
    EXPECT_TRUE(lines[1]->IsActiveFlag());
    EXPECT_FALSE(std::isinf(screen._appearSound->TimeSinceLastPlayed()));

    // Space is tried here and Return was tried too early above.
    in.At(Next(1)).Tap(engine::Key::Space);
    Frames(1);
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
}

}  // namespace
}  // namespace menus_test
