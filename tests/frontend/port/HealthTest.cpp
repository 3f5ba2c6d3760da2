// The health advisory: channels that skip it pass on at once, the others show the host's
// registration for 3 s of real time; "lang" follows the channel; the start-up hook passes
// through the splash once.
#include <gtest/gtest.h>

#include <string>

#include "frontend/port/Constant.h"
#include "frontend/port/Health.h"
#include "platform/assets/Assets.h"
#include "platform/core/App.h"
#include "platform/core/testing.h"
#include "platform/host/testing.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"
#include "platform/ui/Graphic.h"

namespace {

using My::script::Health;

// Runs the Health component through real scene loads, with a fake host, in-memory preferences and
// empty scenes, so that its choices show up as the active scene's name and the stored "lang". A
// test first creates the bridge with MakeBridge, then the splash with MakeSplash, and only then
// runs frames. MakeSplash leaves the panel in panel_, which Label reads afterwards. Loads complete
// during a frame, so the scene is checked after the harness has run.
class HealthTest : public ::testing::Test {
protected:
    engine::testing::Harness h{"health"};
    engine::testing::ScopedLogCapture log;
    engine::testing::ScopedMemoryPreferences prefs;

    void SetUp() override {
        // The bridge lives in static state and outlives its component, so it is cleared on both
        // sides of a test; otherwise the next test would meet an old bridge with its cached
        // channel.
        Frontend::Constant::ResetForTests();
        engine::RegisterAssetTypes();
        std::vector<engine::BuildListEntry> list;
        for (const char* name : {"health", "Title Screen", "Boot"}) {
            const std::string path = std::string("Scenes/") + name + ".scene";
            engine::Assets::AddFile(path, R"({"objects":[]})");
            list.push_back({name, path});
        }
        engine::SceneManager::SetBuildList(list);
    }
    void TearDown() override {
        Frontend::Constant::ResetForTests();
        engine::App::ResetForTests();
    }

    Frontend::HostBridge& MakeBridge(bool isTest) {
        engine::SceneObject::Create("Constant").Add<Frontend::Constant>();
        Frontend::HostBridge* bridge = Frontend::Constant::instance();
        bridge->isTest = isTest;
        return *bridge;
    }
    // Wires by hand what a scene would supply. The panel starts inactive, so a test that finds it
    // active knows Health switched it on. The fields are set after Add but before any frame runs.
    Health& MakeSplash() {
        engine::SceneObject& panel = engine::SceneObject::Create("Panel");
        for (const char* child : {"Agency", "Software"}) {
            engine::SceneObject& label = engine::SceneObject::Create(child);
            label.Add<engine::Text>();
            label.GetTransform().SetParent(&panel.GetTransform(), engine::KeepWorld::No);
        }
        panel.SetActive(false);
        Health& splash = engine::SceneObject::Create("Splash").Add<Health>();
        splash.health = engine::Ref<engine::SceneObject>(&panel);
        splash.NextScene = "Title Screen";
        panel_ = &panel;
        return splash;
    }
    // Needs MakeSplash first, and a child with exactly this name, because neither the panel
    // pointer nor the lookup result is checked for null.
    std::string Label(const char* child) const {
        return panel_->GetTransform().FindChild(child)->Owner().Get<engine::Text>()->GetText();
    }
    std::string Active() const { return engine::SceneManager::ActiveScene().Name(); }

    engine::SceneObject* panel_ = nullptr;
};

TEST_F(HealthTest, SkippingChannelsPassOnAtOnceAndSetTheLanguage) {
    struct Case {
        const char* channel;
        const char* lang;
    };
    for (const Case& c : {Case{"none", "zh"}, Case{"overseas", "en"}, Case{"hwedu", "zh"}}) {
        SCOPED_TRACE(c.channel);
        Frontend::Constant::ResetForTests();
        // The previous round ended in "Title Screen", so each round goes back to the splash scene
        // first; without this the final check would pass even if the splash did nothing.
        ASSERT_TRUE(engine::SceneManager::Load("health"));
        h.Frame();
        engine::testing::FakeHostActivity host;
        host.SetString("getChannel", c.channel);
        MakeBridge(false);
        MakeSplash();
        h.Run(3);
        EXPECT_EQ(Active(), "Title Screen");
        EXPECT_EQ(engine::Preferences::Get("lang", ""), c.lang);
        // The registration is not even requested from the host when the advisory is skipped.
        EXPECT_TRUE(host.CallsOf("getRuanZhu").empty());
    }
}

TEST_F(HealthTest, TestModeSkipsTheAdvisory) {
    MakeBridge(true);
    MakeSplash();
    h.Run(3);
    EXPECT_EQ(Active(), "Title Screen");
    // This matches the "none" row above, the channel name the bridge gives in test mode.
    EXPECT_EQ(engine::Preferences::Get("lang", ""), "zh");
}

TEST_F(HealthTest, ShowingChannelsShowTheRegistrationForThreeSeconds) {
    engine::testing::FakeHostActivity host;
    host.SetString("getChannel", "vivo");
    host.SetString("getRuanZhu", "Rights Holder");
    host.SetString("getSoftware", "2021SR0001");
    MakeBridge(false);
    MakeSplash();
    h.Run(2);
    EXPECT_TRUE(panel_->IsActiveFlag());
    EXPECT_EQ(Label("Agency"), "Rights Holder");
    EXPECT_EQ(Label("Software"), "2021SR0001");
    EXPECT_EQ(engine::Preferences::Get("lang", ""), "zh");
    // Each frame advances unscaled time by one second. Two of them stay under the 3 s limit, so
    // the splash is still up; the next three bring the total to at least 5 s, leaving room for the
    // load to finish.
    h.Run(2, {.unscaled = 1.0});
    EXPECT_EQ(Active(), "health");
    h.Run(3, {.unscaled = 1.0});
    EXPECT_EQ(Active(), "Title Screen");
}

TEST_F(HealthTest, TheStartupHookPassesThroughTheSplashOnce) {
    const engine::Scene first = engine::SceneManager::ActiveScene();
    Health::Initialize();
    h.Frame();
    // Compares scene values rather than names: the harness already starts in "health", so a
    // needless reload would give the same name but a different scene.
    EXPECT_EQ(engine::SceneManager::ActiveScene(), first);

    ASSERT_TRUE(engine::SceneManager::Load("Boot"));
    h.Frame();
    ASSERT_EQ(Active(), "Boot");
    // Called from another scene, the hook does load the splash, and the load shows after one
    // frame.
    Health::Initialize();
    h.Frame();
    EXPECT_EQ(Active(), "health");
}

}  // namespace
