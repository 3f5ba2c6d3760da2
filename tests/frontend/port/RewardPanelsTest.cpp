// The tap-to-fill reward panel, the panel scheduler that would show it, the web performance
// stripper, and the home action's direct load from a paused game.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "framework/engine/Runtime.h"
#include "frontend/port/CTRLUI.h"
#include "frontend/port/ClickRewardPanel.h"
#include "frontend/port/Constant.h"
#include "frontend/port/DeepLinkMgr.h"
#include "frontend/port/PerformanceOptimizer.h"
#include "game/state/GameState.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/assets/Assets.h"
#include "platform/core/App.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/storage/testing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace {

using Frontend::ClickRewardPanel;
using Frontend::DeepLinkMgr;

// Tests timed and one-off behaviour by stepping frames of a fixed length and counting log lines.
// Taps on a ClickRewardPanel raise its fill and frames drain it, until enough quick taps close the
// panel and ask the bridge for a video. DeepLinkMgr runs a loop that opens such a panel after a
// wait and holds until it is closed. The last two tests cover PerformanceOptimizer, which acts as
// soon as it is added, and CTRLUI's way home from a paused game.
constexpr float kFrame = 0.125f;

class RewardPanelsTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    engine::testing::ScopedMemoryPreferences prefs;

    void SetUp() override {
        Frontend::Constant::ResetForTests();
        // Panels ask the static bridge for the video, so one exists in each test. No fake host is
        // set up, so a request shows up as an "openVideo" log line.
        engine::SceneObject::Create("Constant").Add<Frontend::Constant>();
        // Wider than tall, which is what makes the scheduler choose landscape at its start.
        engine::Screen::SetSize(800, 600);
    }
    void TearDown() override {
        Frontend::Constant::ResetForTests();
        engine::App::ResetForTests();
    }
    // Eight frames make one second. The step of 0.125 is exact in binary, so long runs add up
    // without rounding drift.
    void Frames(int n) { h.Run(n, {.unscaled = kFrame}); }
    // Compares whole messages, so a longer line that merely contains the text is not counted.
    size_t Count(const char* line) const {
        size_t n = 0;
        for (const std::string& m : log.Messages())
            if (m == line) ++n;
        return n;
    }

    // A panel with its fill image, button and animation, started.
    ClickRewardPanel& MakePanel(const char* name = "Panel") {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        ClickRewardPanel& panel = o.Add<ClickRewardPanel>();
        // The parts are attached after Add and before the frame below, in which the panel starts
        // and begins to listen to its button.
        panel.sliderValue = &engine::SceneObject::Create("Fill").Add<engine::Image>();
        panel.clickBtn = &engine::SceneObject::Create("Tap").Add<engine::Button>();
        panel.playAnim = &o.Add<engine::ClipPlayer>();
        Frames(1);
        return panel;
    }
    static void Tap(ClickRewardPanel& panel, int times) {
        // Invokes the click directly with no frame between taps, so the fill has no time to drain.
        for (int i = 0; i < times; ++i) panel.clickBtn->OnClick().Invoke();
    }
};

TEST_F(RewardPanelsTest, SevenQuickTapsFillThePanelAndAskForARewardedVideo) {
    ClickRewardPanel& panel = MakePanel();
    Tap(panel, 6);
    // Each tap adds 0.08, so six give 0.48 and the panel stays open. A seventh would give 0.56, so
    // the limit lies above 0.48 and no higher than 0.56.
    EXPECT_NEAR(panel.clickValue(), 0.48f, 1e-5f);
    EXPECT_NEAR(panel.sliderValue->FillAmount(), 0.48f, 1e-5f);
    EXPECT_TRUE(panel.playAnim->IsPlaying());
    EXPECT_TRUE(panel.Owner().IsActiveFlag());
    EXPECT_EQ(Count("openVideo"), 0u);

    // The fill drains by 0.08 a second of game time, and stops at 0.
    Frames(8);
    EXPECT_NEAR(panel.clickValue(), 0.40f, 1e-5f);
    // With the game's time scale at 0 the same second of frames must not drain the fill, since the
    // drain follows game time and not real time.
    engine::Time::SetScale(0.0f);
    Frames(8);
    EXPECT_NEAR(panel.clickValue(), 0.40f, 1e-5f);
    engine::Time::SetScale(1.0f);
    // 48 frames are six seconds, enough to drain 0.48 from the 0.40 that is left, so the fill ends
    // at the floor.
    Frames(48);
    EXPECT_NEAR(panel.clickValue(), 0.0f, 1e-5f);
    Frames(8);
    // An exact comparison is right here: the value is clamped to 0, not merely close to it.
    EXPECT_EQ(panel.clickValue(), 0.0f);

    // Seven taps from empty reach the limit once: the panel closes itself and a single video is
    // requested.
    Tap(panel, 7);
    EXPECT_FALSE(panel.Owner().IsActiveFlag());
    EXPECT_EQ(Count("openVideo"), 1u);

    // Opening starts again from an empty fill.
    panel.OpenPanel();
    EXPECT_TRUE(panel.Owner().IsActiveFlag());
    EXPECT_EQ(panel.clickValue(), 0.0f);
    EXPECT_EQ(panel.sliderValue->FillAmount(), 0.0f);
    panel.ClosePanel();
    EXPECT_FALSE(panel.playAnim->IsPlaying());
    EXPECT_FALSE(panel.Owner().IsActiveFlag());

    // The fill never goes below 0, nor takes a value that is not a number.
    panel.setClickValue(-3.0f);
    EXPECT_EQ(panel.clickValue(), 0.0f);
    // A NaN fails every ordinary comparison, so a plain "below 0" test would let it through and
    // spoil each later sum; it must end as 0.
    panel.setClickValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(panel.clickValue(), 0.0f);
}

TEST_F(RewardPanelsTest, TheSchedulerIsOneSurvivorWhoseLoopWaitsUntilEnabled) {
    engine::SceneObject& first = engine::SceneObject::Create("Scheduler");
    DeepLinkMgr& mgr = first.Add<DeepLinkMgr>();
    mgr.isEnable = true;  // cleared at start
    // The instance is set while the component is being added, before any frame.
    EXPECT_EQ(DeepLinkMgr::instance().TryGet(), &mgr);
    EXPECT_TRUE(first.IsPersistent());
    engine::SceneObject& second = engine::SceneObject::Create("Scheduler (2)");
    second.Add<DeepLinkMgr>();
    Frames(1);
    // The duplicate's whole object is gone after one frame, while the first scheduler remains the
    // instance.
    EXPECT_EQ(engine::FindActiveByName("Scheduler (2)"), nullptr);
    EXPECT_EQ(DeepLinkMgr::instance().TryGet(), &mgr);

    // Started: disabled, landscape on an 800 x 600 screen, the loop waiting.
    EXPECT_FALSE(mgr.isEnable);
    EXPECT_TRUE(mgr.isLandscape);
    EXPECT_TRUE(mgr.rewardRoutine.IsRunning());
    // Ten seconds pass, about twice the wait measured below, and nothing shows while isEnable is
    // false.
    Frames(80);
    EXPECT_EQ(Count("开始显示奖励面板"), 0u);

    // Enabled: after `timer` seconds the landscape panel shows, and the loop waits for it.
    ClickRewardPanel& landscape = MakePanel("Landscape");
    // MakePanel needs an active object to start it; it is hidden afterwards so that the scheduler
    // has something to show.
    landscape.Owner().SetActive(false);
    engine::SceneObject& portrait = engine::SceneObject::Create("Portrait");
    portrait.SetActive(false);
    mgr.rewardPanelTemplate.rewardPanel_L = &landscape.Owner();
    mgr.rewardPanelTemplate.rewardPanel_P = &portrait;
    // A leftover fill, so that the zero checked below proves the scheduler opens the panel through
    // its reset and does not just activate the object.
    landscape.ClickValue = 0.3f;
    mgr.isEnable = true;
    // 39 frames are 4.875 s, just short of the wait, and two more make 5.125 s, just past it.
    // Changing the default of `timer` would break these counts.
    Frames(39);
    EXPECT_EQ(Count("开始显示奖励面板"), 0u);
    Frames(2);
    EXPECT_EQ(Count("开始显示奖励面板"), 1u);
    EXPECT_TRUE(landscape.Owner().IsActiveFlag());
    EXPECT_EQ(landscape.clickValue(), 0.0f);
    EXPECT_FALSE(portrait.IsActiveFlag());
    // The panel stays open for 12.5 s, more than two waits, and no second showing is logged,
    // because the loop is held until the panel closes.
    Frames(100);
    EXPECT_EQ(Count("开始显示奖励面板"), 1u);
    landscape.ClosePanel();
    // 42 frames are 5.25 s: after the close a full wait runs again before the second showing.
    Frames(42);
    EXPECT_EQ(Count("开始显示奖励面板"), 2u);

    // A panel without its tap component, and a missing panel, are warned about.
    mgr.isLandscape = false;
    mgr.ShowPanel();
    // A panel without ClickRewardPanel is still activated; only the reset is left out, and the log
    // says so.
    EXPECT_TRUE(portrait.IsActiveFlag());
    EXPECT_TRUE(log.Contains("ClickRewardPanel 脚本未挂在面板"));
    mgr.rewardPanelTemplate.rewardPanel_P = nullptr;
    mgr.ShowPanel();
    EXPECT_TRUE(log.Contains("当前方向的奖励面板未赋值"));

    // Disabling stops the loop; starting again starts one loop.
    mgr.SetEnabled(false);
    EXPECT_FALSE(mgr.rewardRoutine.IsRunning());
    mgr.SetEnabled(true);
    mgr.StartRewardRoutine();
    const engine::RoutineHandle loop = mgr.rewardRoutine;
    // A call while the loop is running keeps the same handle, so repeated starts cannot leave two
    // loops showing panels.
    mgr.StartRewardRoutine();
    EXPECT_TRUE(mgr.rewardRoutine == loop);
}

TEST_F(RewardPanelsTest, ThePerformanceStripperActsOnTheWebOnly) {
    // Each light starts enabled with soft shadows, so any change made by the optimizer can be
    // seen.
    auto light = [](const char* name, engine::LightType type) -> engine::Light& {
        engine::Light& l = engine::SceneObject::Create(name).Add<engine::Light>();
        l.type = type;
        l.shadows = engine::LightShadows::Soft;
        return l;
    };
    engine::Light& sun = light("Sun", engine::LightType::Directional);
    engine::Light& lamp = light("Lamp", engine::LightType::Point);
    engine::Light& spot = light("Spot", engine::LightType::Spot);
    engine::ParticleSystem& smoke = engine::SceneObject::Create("Smoke").Add<engine::ParticleSystem>();
    auto renderer = [](const char* name, int queue) -> engine::MeshRenderer& {
        engine::MeshRenderer& r = engine::SceneObject::Create(name).Add<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>();
        material->renderQueue = queue;
        r.SetSharedMaterial(material);
        return r;
    };
    // The two queues sit on either side of the limit: 3000 counts as transparent and is switched
    // off, 2999 stays visible.
    engine::MeshRenderer& glass = renderer("Glass", 3000);
    engine::MeshRenderer& wall = renderer("Wall", 2999);
    // A renderer without a material must be passed over, neither disabled nor dereferenced.
    engine::MeshRenderer& bare = engine::SceneObject::Create("Bare").Add<engine::MeshRenderer>();
    // Starts above the lowest level, so the drop to 0 on the web is a visible change.
    engine::Quality::SetLevel(2);

    // No frame is run in this test: the platform has to be set before Add, because the optimizer
    // does its work while being added.
    engine::App::SetPlatform(engine::AppPlatform::Android);
    engine::SceneObject::Create("Optimizer").Add<Frontend::PerformanceOptimizer>();
    EXPECT_TRUE(lamp.IsEnabled());
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_FALSE(log.Contains("✅ 性能优化已生效！"));

    engine::App::SetPlatform(engine::AppPlatform::Web);
    engine::SceneObject::Create("Optimizer").Add<Frontend::PerformanceOptimizer>();
    EXPECT_TRUE(log.Contains("✅ 性能优化已生效！"));
    // A directional light only loses its shadows and keeps lighting the scene, while point and
    // spot lights are disabled outright.
    EXPECT_EQ(sun.shadows, engine::LightShadows::None);
    EXPECT_TRUE(sun.IsEnabled());
    EXPECT_FALSE(lamp.IsEnabled());
    EXPECT_FALSE(spot.IsEnabled());
    // For particles the whole object is deactivated, not just the component, so anything else on
    // that object goes with it.
    EXPECT_FALSE(smoke.Owner().IsActiveFlag());
    EXPECT_FALSE(glass.IsEnabled());
    EXPECT_TRUE(wall.IsEnabled());
    EXPECT_TRUE(bare.IsEnabled());
    const engine::QualityLevel& quality = engine::Quality::Current();
    EXPECT_EQ(engine::Quality::Level(), 0);
    EXPECT_EQ(quality.anisotropic, 0);
    EXPECT_EQ(quality.antiAliasing, 0);
    EXPECT_FALSE(quality.realtimeReflectionProbes);
    EXPECT_FALSE(quality.billboardsFaceCameraPosition);
    EXPECT_FALSE(engine::StaticBatching::CombinedRoots().empty());

    // Switched-off parts are left alone.
    engine::Light& late = light("Late", engine::LightType::Point);
    Frontend::PerformanceOptimizer& off = engine::SceneObject::Create("Off").Add<Frontend::PerformanceOptimizer>();
    // Adding the second optimizer ran it with its default switches and turned this light off, so
    // it is enabled again before the run with the switches cleared.
    late.SetEnabled(true);
    off.disableShadows = off.disableRealtimeLights = off.disableParticles = off.lowerQuality =
        off.disableTransparentObjects = false;
    off.Optimize();
    EXPECT_TRUE(late.IsEnabled());
}

TEST_F(RewardPanelsTest, TheHomeActionLeavesAPausedGameRunning) {
    engine::RegisterAssetTypes();
    engine::Assets::AddFile("Scenes/Title Screen.scene", R"({"objects":[]})");
    engine::SceneManager::SetBuildList({{"Title Screen", "Scenes/Title Screen.scene"}});
    // The runtime is brought up before the game state, which the pause below relies on.
    Framework::Runtime::Initialize();
    Game::GameState::RuntimeInitializeOnLoad();
    Frontend::CTRLUI& home = engine::SceneObject::Create("Home").Add<Frontend::CTRLUI>();
    Game::GameState::PauseGame();
    Frames(1);
    // The pause reaches the time scale within a frame. Asserting it here ensures that the 1.0
    // checked at the end is a real change.
    ASSERT_EQ(engine::Time::Scale(), 0.0f);
    home.GoHome();
    // One frame is enough even at time scale 0, since frames here advance by unscaled time; it
    // loads the title and ends the pause.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Title Screen");
    EXPECT_FALSE(Game::GameState::IsGamePaused());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

}  // namespace
