/*
 * Checks how the game's settings read and write stored preferences, how start-up applies them to
 * the screen and quality level, and which input provider answers. A second fixture checks the
 * phone performance mode, which strips clutter from listed scenes and lowers rendering costs.
 * Settings, preferences, screen mode and quality are reached through static calls, so a value set
 * by one line is what later lines read. Scene tests start in a scene, request a load and call
 * FinishChange before they inspect the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "game/state/GameSettings.h"
#include "game/state/IInputProvider.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/storage/Preferences.h"

namespace state_test {

// A clutter kind, found by its short name.
class ScaleCurve final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(ScaleCurve, engine::Behaviour, "StateTest.ScaleCurve");
};

namespace {

using Game::GameSettings;

// The jump answer works as a marker: the tests build the default provider with false and the
// custom one with true, so WasJumpPressed tells which of the two is behind GameSettings::Input.
class FakeProvider final : public Game::IInputProvider {
public:
    explicit FakeProvider(bool jump) : jump_(jump) {}
    bool IsShootPressed() override { return false; }
    bool IsThrowPressed() override { return false; }
    bool IsKickPressed() override { return false; }
    bool WasRespawnPressed() override { return false; }
    bool WasRevivePressed() override { return false; }
    bool WasReviveCancelled() override { return false; }
    bool WasJumpPressed() override { return jump_; }
    bool WasPausePressed() override { return false; }
    bool WasInteractPressed() override { return false; }
    bool WasFullHealthPressed() override { return false; }
    bool WasShootReleased() override { return false; }
    bool WasKickReleased() override { return false; }
    bool WasRightReleased() override { return false; }
    engine::Vec2 GetMovementAxis() override { return {}; }
    engine::Vec2 GetLookDelta() override { return {}; }

private:
    bool jump_;
};

class SettingsTest : public StateFixture {
protected:
    void TearDown() override {
        // A test may install a backend whose apply callback holds a reference to a local vector of
        // the test body. That vector is gone by the time TearDown runs, so the backend is removed
        // before the base teardown can touch the screen.
        engine::Screen::RemoveBackend();
        StateFixture::TearDown();
    }
};

TEST_F(SettingsTest, AFreshStoreReadsTheDefaults) {
    engine::Screen::SetMode(1280, 720, engine::FullScreenMode::Windowed, 60);
    EXPECT_FALSE(GameSettings::InvertMouse());
    EXPECT_EQ(GameSettings::MouseSensitivity(), 0.33333f);
    EXPECT_EQ(GameSettings::MusicVolume(), 1.0f);
    EXPECT_EQ(GameSettings::SFXVolume(), 1.0f);
    EXPECT_EQ(GameSettings::QualityLevel(), 0);
    EXPECT_TRUE(GameSettings::AnyButtonToKick());
    // No resolution is stored, so the text is built from the current mode set at the top of the
    // test: 1280, 720 and 60 become "1280 x 720 (60Hz)".
    EXPECT_EQ(GameSettings::Resolution(), "1280 x 720 (60Hz)");
    EXPECT_TRUE(GameSettings::QualityIsMinimum());
    EXPECT_FALSE(GameSettings::MobilePerformanceEffectsEnabled());
}

// Each stored number is written under three keys and read back by each rule. A bool is true for
// exactly 1, so 2 and 7 read as false. Minimum means exactly 0 and maximum exactly 2, while medium
// is a lower bound: 7 counts as at least medium but not as maximum, and -1 meets none of the
// three.
TEST_F(SettingsTest, StoredValuesReadByTheirRules) {
    struct Case {
        int32_t stored;
        bool asBool;
        bool minimum, medium, maximum;
    };
    const Case cases[] = {
        {0, false, true, false, false}, {1, true, false, true, false},    {2, false, false, true, true},
        {7, false, false, true, false}, {-1, false, false, false, false},
    };
    for (const Case& c : cases) {
        engine::Preferences::Set("InvertMouse", c.stored);
        engine::Preferences::Set("AnyButtonToKick", c.stored);
        engine::Preferences::Set("QualityLevel", c.stored);
        EXPECT_EQ(GameSettings::InvertMouse(), c.asBool) << c.stored;
        EXPECT_EQ(GameSettings::AnyButtonToKick(), c.asBool) << c.stored;
        EXPECT_EQ(GameSettings::QualityIsMinimum(), c.minimum) << c.stored;
        EXPECT_EQ(GameSettings::QualityIsAtLeastMedium(), c.medium) << c.stored;
        EXPECT_EQ(GameSettings::QualityIsMaximum(), c.maximum) << c.stored;
    }
    // A value stored as another kind reads as the default.
    engine::Preferences::Set("MusicVolume", "loud");
    EXPECT_EQ(GameSettings::MusicVolume(), 1.0f);
    engine::Preferences::Set("InvertMouse", 1.0f);
    // The stored value is the float 1.0, not the integer 1, so the bool read does not convert it
    // and falls back to false.
    EXPECT_FALSE(GameSettings::InvertMouse());

    // Writes store 1 or 0 and are not flushed.
    const size_t flushes = prefs.FlushCount();
    GameSettings::SetInvertMouse(true);
    GameSettings::SetAnyButtonToKick(false);
    GameSettings::SetMouseSensitivity(0.5f);
    GameSettings::SetResolution("800 x 600 (75Hz)");
    // The fallback of -1 is a value the setters do not write, so a key that was not stored cannot
    // pass for a stored 1 or 0. InvertMouse last held a float, so this also shows that the setter
    // replaces the kind along with the value.
    EXPECT_EQ(engine::Preferences::Get("InvertMouse", int32_t{-1}), 1);
    EXPECT_EQ(engine::Preferences::Get("AnyButtonToKick", int32_t{-1}), 0);
    EXPECT_EQ(GameSettings::Resolution(), "800 x 600 (75Hz)");
    EXPECT_EQ(prefs.FlushCount(), flushes);
}

// The quality level must be in force before the mode is applied. The backend records the level it
// sees at the moment of the call, so a swapped order would show up in the recorded text.
TEST_F(SettingsTest, StartUpAppliesTheQualityThenTheResolutionOnce) {
    std::vector<std::string> applied;
    engine::Screen::InstallBackend({.modes =
                                        [] {
                                            return std::vector<engine::Resolution>{{1920, 1080, 60}};
                                        },
                                    .current =
                                        [] {
                                            return engine::Resolution{1920, 1080, 60};
                                        },
                                    .apply =
                                        [&](const engine::Resolution& r, engine::FullScreenMode m) {
                                            applied.push_back(
                                                std::to_string(r.width) + "x" + std::to_string(r.height) + "@" +
                                                std::to_string(r.refreshRate) +
                                                (m == engine::FullScreenMode::ExclusiveFullScreen ? " exclusive" : "") +
                                                " quality " + std::to_string(engine::Quality::Level()));
                                        }});
    engine::Preferences::Set("QualityLevel", int32_t{7});  // the engine clamps it; the settings read it as stored
    engine::Preferences::Set("Resolution", "1280 x 720 (60Hz)");
    Start("Title Screen");
    // One entry means one apply call. The stored 7 has already been clamped to 2 when the backend
    // runs, and the stored text has been parsed into 1280, 720 and 60 and applied as exclusive
    // full screen, although the backend reports 1920x1080 as current.
    EXPECT_EQ(applied, std::vector<std::string>{"1280x720@60 exclusive quality 2"});
    EXPECT_TRUE(engine::Quality::LastChangeWasExpensive());
    EXPECT_EQ(GameSettings::QualityLevel(), 7);
    EXPECT_FALSE(GameSettings::QualityIsMaximum());
    GameSettings::OnGameStarted();  // the title screen asks again: nothing
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(SettingsTest, AStoredResolutionThatDoesNotReadIsReportedAndStartUpGoesOn) {
    // Each text fails in its own way: no numbers at all, no refresh rate, a width that is not a
    // number, and a width above 2147483647, the largest 32-bit signed integer.
    const char* stored[] = {"big", "1280 x 720", "wide x 720 (60Hz)", "99999999999 x 720 (60Hz)"};
    for (const char* text : stored) {
        // OnGameStarted does its work once, so each text needs fresh state. Without the reset and
        // the repeated SetUp, the second text would meet a flag that is already set and log
        // nothing.
        engine::testing::ResetAll();
        SetUp();
        engine::Screen::SetMode(1024, 768, engine::FullScreenMode::Windowed, 60);
        engine::Preferences::Set("Resolution", text);
        engine::Preferences::Set("QualityLevel", int32_t{1});
        // The capture begins after the set-up calls, so the count of one covers just the two
        // start-up calls below.
        engine::testing::ScopedLogCapture log;
        GameSettings::OnGameStarted();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
        EXPECT_TRUE(log.Contains(std::string("\"") + text + "\"")) << text;
        // A text that cannot be parsed leaves both the size and the window mode as they were,
        // while the stored quality level is still applied.
        EXPECT_EQ(engine::Screen::CurrentMode(), (engine::Resolution{1024, 768, 60})) << text;
        EXPECT_EQ(engine::Screen::GetFullScreenMode(), engine::FullScreenMode::Windowed) << text;
        EXPECT_EQ(engine::Quality::Level(), 1) << text;
        GameSettings::OnGameStarted();  // the once-flag was set
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
    }
    // Without a stored text the current mode is applied.
    engine::testing::ResetAll();
    SetUp();
    engine::Preferences::DeleteAll();
    engine::Screen::SetMode(1024, 768, engine::FullScreenMode::Windowed, 60);
    GameSettings::OnGameStarted();
    // The size is the same before and after, so the switch from windowed to exclusive full screen
    // is the evidence that the mode was applied.
    EXPECT_EQ(engine::Screen::GetFullScreenMode(), engine::FullScreenMode::ExclusiveFullScreen);
    EXPECT_EQ(engine::Screen::CurrentMode(), (engine::Resolution{1024, 768, 60}));
}

TEST_F(SettingsTest, ResetDeletesTheSevenKeysUnflushedThenLoadsTheTitleScreen) {
    Start("World Map");
    // Integers and floats are stored in separate loops because preferences keep the kind of each
    // value.
    for (const char* key : {"InvertMouse", "AnyButtonToKick", "QualityLevel"})
        engine::Preferences::Set(key, int32_t{1});
    for (const char* key : {"MouseSensitivity", "MusicVolume", "SFXVolume"}) engine::Preferences::Set(key, 0.5f);
    engine::Preferences::Set("Resolution", "800 x 600 (60Hz)");
    // This key is not a setting. It must outlive the reset, which therefore has to delete its keys
    // one by one instead of clearing the whole store.
    engine::Preferences::Set("Save_Player", "{}");
    engine::Preferences::Flush();
    // The count is taken after the explicit flush, so an unchanged count later proves that the
    // reset itself did not flush.
    const size_t flushes = prefs.FlushCount();
    GameSettings::ResetToDefaultSettings();
    for (const char* key : {"InvertMouse", "MouseSensitivity", "MusicVolume", "SFXVolume", "QualityLevel",
                            "AnyButtonToKick", "Resolution"})
        EXPECT_FALSE(engine::Preferences::Has(key)) << key;
    EXPECT_TRUE(engine::Preferences::Has("Save_Player"));
    EXPECT_EQ(prefs.FlushCount(), flushes);
    // The reset only requests the title screen; the active scene is checked once the change has
    // finished.
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
    EXPECT_EQ(stopMusicCalls, 1);
}

TEST_F(SettingsTest, TheDefaultProviderStandsInWheneverNoOtherIsActive) {
    int made = 0;
    // The factory counts its calls. The default is in use three times in this test, before,
    // between and after the custom provider, and the final count of 1 shows that one instance is
    // made and then kept.
    slots->makeDefaultInputProvider = [&] {
        ++made;
        return std::make_unique<FakeProvider>(false);
    };
    EXPECT_FALSE(GameSettings::Input().WasJumpPressed());
    EXPECT_FALSE(GameSettings::HasCustomInputProvider());
    auto touch = std::make_shared<FakeProvider>(true);
    GameSettings::SetInputProvider(touch);
    EXPECT_TRUE(GameSettings::HasCustomInputProvider());
    EXPECT_TRUE(GameSettings::Input().WasJumpPressed());
    GameSettings::SetInputProvider(nullptr);
    EXPECT_FALSE(GameSettings::HasCustomInputProvider());
    // Comparing addresses shows that repeated calls return the same object, not a new default for
    // each call.
    EXPECT_EQ(&GameSettings::Input(), &GameSettings::Input());
    GameSettings::SetInputProvider(touch);
    touch.reset();  // the active provider is kept alive
    EXPECT_TRUE(GameSettings::Input().WasJumpPressed());
    GameSettings::ResetInputProvider();
    EXPECT_FALSE(GameSettings::Input().WasJumpPressed());
    EXPECT_EQ(made, 1);
}

class PhoneModeTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        // The scene text below refers to this component only by a string, so its type is looked up
        // before a scene that uses it is loaded.
        engine::TypeOf<ScaleCurve>();
        // Parents are given by object id: Cushion hangs under Office Chair, and Scanner and Door
        // under Room. Spinner has no parent and carries the only component.
        engine::Assets::AddFile("Scenes/Melee Level.scene", R"({"objects":[
          {"id":1,"name":"Office Chair"},
          {"id":2,"name":"Cushion","parent":1},
          {"id":3,"name":"Room"},
          {"id":4,"name":"Scanner","parent":3},
          {"id":5,"name":"Door","parent":3},
          {"id":6,"name":"Spinner","components":[{"id":7,"type":"StateTest.ScaleCurve"}]},
          {"id":8,"name":"Canvas"},
          {"id":9,"name":"Enemy Spawn"}]})");
        engine::Assets::AddFile("Scenes/World Map.scene", R"({"objects":[{"id":1,"name":"Map Lamp"}]})");
        engine::Assets::AddFile("Scenes/First Gun Extras.scene", R"({"objects":[{"id":1,"name":"Pipe"}]})");
    }
    // Looks at the root objects and their direct children only, comparing plain names; the first
    // match wins. The answer covers the parents too, so an active child of an inactive parent
    // reads as false. A name that is not found also returns false, but the added failure keeps an
    // EXPECT_FALSE from passing on a misspelt name.
    bool IsActive(const std::string& scene, const std::string& path) const {
        for (engine::SceneObject* root : engine::SceneManager::FindLoaded(scene).RootObjects()) {
            std::vector<engine::SceneObject*> all = {root};
            for (engine::Transform* child : root->GetTransform().Children()) all.push_back(&child->Owner());
            for (engine::SceneObject* o : all)
                if (o->Name() == path) return o->IsActiveInTree();
        }
        ADD_FAILURE() << path << " not found";
        return false;
    }
};

TEST_F(PhoneModeTest, ListedScenesLoseClutterByNameAndKind) {
    Start("World Map");
    Game::GameState::LoadLevel(CatalogueLevel(0));
    FinishChange();
    // Scanner goes while its parent Room and its sibling Door stay, so the search reaches below
    // the roots and removes single children. Cushion would read as inactive through Office Chair
    // alone. Spinner is matched by its component.
    const struct {
        const char* object;
        bool active;
    } expected[] = {{"Office Chair", false}, {"Cushion", false}, {"Room", true},    {"Scanner", false},
                    {"Door", true},          {"Spinner", false}, {"Canvas", false}, {"Enemy Spawn", true}};
    for (const auto& e : expected) EXPECT_EQ(IsActive("Melee Level", e.object), e.active) << e.object;

    // Unlisted scenes keep theirs, also as the added scene of an unlisted level.
    Game::GameState::LoadWorldMap();
    FinishChange();
    EXPECT_TRUE(IsActive("World Map", "Map Lamp"));
    Game::GameState::LoadLevel(CatalogueLevel(1));
    FinishChange();
    EXPECT_FALSE(IsActive("First Gun Extras", "Pipe"));
}

TEST_F(PhoneModeTest, ListedScenesGetThePerformanceModeForTheRestOfTheRun) {
    Start("World Map");
    engine::SceneObject& rig = engine::SceneObject::Create("Rig");
    // The rig, lights and mesh are marked persistent so that they survive the scene loads below
    // and can be compared before and after.
    engine::MarkPersistent(rig);
    engine::Camera& camera = rig.Add<engine::Camera>();
    camera.SetAllowHdr(true);
    camera.SetAllowMsaa(true);
    camera.SetFarClip(200.0f);
    engine::Light& sun = engine::SceneObject::Create("Sun").Add<engine::Light>();
    sun.type = engine::LightType::Directional;
    sun.shadows = engine::LightShadows::Soft;
    engine::MarkPersistent(sun.Owner());
    engine::Light& bulb = engine::SceneObject::Create("Bulb").Add<engine::Light>();
    engine::MarkPersistent(bulb.Owner());
    engine::MeshRenderer& mesh = engine::SceneObject::Create("Crate").Add<engine::MeshRenderer>();
    engine::MarkPersistent(mesh.Owner());
    // Starting from level 2 with HDR, MSAA, soft shadows and a far plane of 200 gives the mode
    // something to lower.
    engine::Quality::SetLevel(2);
    const float fixedStep = engine::Time::FixedStep();

    Game::GameState::LoadWorldMap();  // not listed
    FinishChange();
    // The unlisted scene leaves everything alone, so the changes checked next come from loading
    // the listed one.
    EXPECT_EQ(engine::Time::FixedStep(), fixedStep);
    EXPECT_TRUE(camera.AllowHdr());

    Game::GameState::LoadLevel(CatalogueLevel(0));
    FinishChange();
    // This is the float nearest to 1/30, meaning 30 fixed steps a second. The comparison is exact.
    EXPECT_EQ(engine::Time::FixedStep(), 0.033333335f);
    const engine::QualityLevel& q = engine::Quality::Current();
    EXPECT_EQ(q.shadows, 0);
    EXPECT_EQ(q.shadowDistance, 0.0f);
    EXPECT_EQ(q.pixelLightCount, 0);
    EXPECT_EQ(q.textureLimit, 1);
    EXPECT_EQ(q.maximumLodLevel, 1);
    EXPECT_EQ(q.lodBias, 0.4f);
    EXPECT_EQ(engine::Screen::DynamicWidthScale(), 0.7f);
    EXPECT_EQ(engine::Screen::DynamicHeightScale(), 0.7f);
    EXPECT_FALSE(camera.AllowHdr());
    EXPECT_FALSE(camera.AllowMsaa());
    EXPECT_EQ(camera.FarClip(), 60.0f);
    // The directional light stays on and loses only its shadows, while the other light is switched
    // off.
    EXPECT_TRUE(sun.IsEnabled());
    EXPECT_EQ(sun.shadows, engine::LightShadows::None);
    EXPECT_FALSE(bulb.IsEnabled());
    // The flags are joined with "or", so a single one left on fails the check.
    EXPECT_FALSE(mesh.castShadows || mesh.receiveShadows || mesh.useLightProbes || mesh.useReflectionProbes ||
                 mesh.allowOcclusionWhenDynamic);

    // Later scenes do not undo it; the title screen's cameras keep their far plane.
    Game::GameState::LoadTitleScreen();
    FinishChange();
    EXPECT_EQ(engine::Time::FixedStep(), 0.033333335f);
    camera.SetFarClip(200.0f);
    GameSettings::ApplyMobileGameplayPerformanceMode();
    // The limit of 60 is not applied while the title screen is active, so the 200 set just before
    // stays.
    EXPECT_EQ(camera.FarClip(), 200.0f);
    camera.SetFarClip(30.0f);
    engine::SceneManager::Load("World Map");
    GameSettings::ApplyMobileGameplayPerformanceMode();
    // The far plane is lowered to a limit, not set to it: 30 is already below 60 and is kept.
    EXPECT_EQ(camera.FarClip(), 30.0f);
    // Applying the mode again keeps coarse values coarse.
    EXPECT_EQ(engine::Quality::Current().lodBias, 0.4f);
}

}  // namespace
}  // namespace state_test
