// The host bridge and its receiver: answers in test mode, off Android and from the host, the
// latest-callback rule of rewards and purchases, host messages, and the bridge outliving its
// component.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "frontend/port/Constant.h"
#include "frontend/port/RewardNode.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "platform/core/App.h"
#include "platform/core/testing.h"
#include "platform/host/Host.h"
#include "platform/host/testing.h"
#include "platform/input/testing.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"

namespace {

using Frontend::Constant;
using Frontend::HostBridge;

// Checks the three ways HostBridge can answer: built-in values in test mode, its own settings off
// Android, and calls to the host when a FakeHostActivity exists. Adding a Constant component
// creates the static bridge, which also fills slots the game calls through. openVideo and pay
// either run their callback at once or keep it until the host reports success. Such reports are
// posted to the RewardNode object and delivered during a frame, so a test posts, runs a frame and
// then checks.
class HostBridgeTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    engine::testing::ScopedMemoryPreferences prefs;
    // Creating the bridge puts functions into both slot tables, such as changeHostState and
    // openVideo, so each test holds its own scope for them.
    Game::ScopedSlots slots;
    Game::ScopedServiceSlots services;

    void SetUp() override {
        Constant::ResetForTests();
        engine::RegisterHostTypes();
    }
    void TearDown() override {
        Constant::ResetForTests();
        engine::App::ResetForTests();
    }

    // Returns the static bridge, which belongs to the first Constant created since the last reset.
    // Calling this twice in a test would therefore change isTest on the same bridge.
    HostBridge& MakeBridge(bool isTest) {
        engine::SceneObject& object = engine::SceneObject::Create("Constant");
        object.Add<Constant>();
        HostBridge* bridge = Constant::instance();
        EXPECT_NE(bridge, nullptr);
        bridge->isTest = isTest;
        return *bridge;
    }
    // Host messages are addressed by object name, so the object must be called "RewardNode" to
    // receive what the tests post.
    Frontend::RewardNode& MakeReceiver() {
        return engine::SceneObject::Create("RewardNode").Add<Frontend::RewardNode>();
    }
};

TEST_F(HostBridgeTest, TestModeAnswersBuiltInValuesAndNeverCallsTheHost) {
    engine::testing::FakeHostActivity host;
    // The host offers a channel that differs from both the returned and the stored value, so an
    // answer that leaked from it would be noticed.
    host.SetString("getChannel", "oppo");
    HostBridge& bridge = MakeBridge(true);
    EXPECT_TRUE(log.Contains("Constant Start"));

    // In test mode the returned channel and the stored one differ: the caller gets "none", while
    // sChannel keeps "xiaomi", and the log line prints the stored value. getReward behaves alike,
    // returning false while logging True.
    EXPECT_EQ(bridge.getChannel(), "none");
    EXPECT_EQ(bridge.sChannel, "xiaomi");
    EXPECT_TRUE(log.Contains("getChannel：xiaomi"));
    EXPECT_EQ(bridge.getAge(), 18);
    EXPECT_FALSE(bridge.getReward());
    EXPECT_TRUE(log.Contains("getReward：True"));
    EXPECT_FALSE(bridge.getOrder());
    EXPECT_EQ(bridge.getRuanZhu(), "");
    bridge.showTip("hello");
    EXPECT_FALSE(log.Contains("showTip"));
    int rewards = 0;
    bridge.openVideo([&] { ++rewards; });
    // The callback has already run when openVideo returns; no frame or host message is involved.
    EXPECT_EQ(rewards, 1);
    int orders = 0;
    bridge.pay(0, [&] { ++orders; });
    EXPECT_EQ(orders, 1);
    bridge.moreGame();
    EXPECT_TRUE(log.Contains("moreGame"));
    // Checked before exit, so it covers the calls above it.
    EXPECT_TRUE(host.Calls().empty());

    bridge.exit();
    EXPECT_TRUE(engine::FrameLoop::QuitRequested());
}

TEST_F(HostBridgeTest, OffAndroidAnswersFromTheSettingsAndFiresAtOnce) {
    HostBridge& bridge = MakeBridge(false);
    // Guards the premise of this test: without a fake host the platform must not be Android, or
    // the expectations below would concern another path.
    ASSERT_NE(engine::App::Platform(), engine::AppPlatform::Android);
    EXPECT_TRUE(bridge.getReward());
    EXPECT_EQ(bridge.getChannel(), "xiaomi");
    // The stored age is 8, unlike the fixed 18 of test mode, so the two paths cannot be confused.
    EXPECT_EQ(bridge.getAge(), 8);
    EXPECT_EQ(bridge.getRuanZhu(), "Velmora");
    EXPECT_EQ(bridge.getSoftware(), "");
    int rewards = 0;
    bridge.openVideo([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    bridge.showTip("tip");
    EXPECT_TRUE(log.Contains("showTip：tip"));
    bridge.exit();
    // Here exit leaves the frame loop running, whereas in test mode it requests a quit.
    EXPECT_FALSE(engine::FrameLoop::QuitRequested());
}

TEST_F(HostBridgeTest, OnAndroidCallsTheHostAndCachesItsAnswers) {
    engine::testing::FakeHostActivity host;
    host.SetString("getChannel", "oppo");
    host.SetInt("getAge", 12);
    host.SetBool("getReward", false);
    HostBridge& bridge = MakeBridge(false);

    EXPECT_EQ(bridge.getChannel(), "oppo");
    // The host's answer replaces the stored "xiaomi", so later readers of the field see the real
    // channel.
    EXPECT_EQ(bridge.sChannel, "oppo");
    EXPECT_EQ(bridge.getAge(), 12);
    EXPECT_FALSE(bridge.getReward());
    EXPECT_TRUE(log.Contains("getReward：True"));  // the value before asking
    EXPECT_FALSE(bridge.bReward);

    int orders = 0;
    bridge.pay(0, [&] { ++orders; });
    // With a host present the purchase is only requested. The callback waits for a buySuccess
    // message, which this test does not send.
    EXPECT_EQ(orders, 0);
    ASSERT_EQ(host.CallsOf("pay").size(), 1u);
    EXPECT_EQ(std::get<int>(host.CallsOf("pay")[0].args.at(0)), 0);

    bridge.clickKF();
    ASSERT_EQ(host.CallsOf("openDialog").size(), 1u);
    EXPECT_EQ(std::get<std::string>(host.CallsOf("openDialog")[0].args.at(0)), "客服邮箱");
    EXPECT_EQ(host.CallsOf("openDialog")[0].args.size(), 3u);

    // The game's slot for the level start reaches the host.
    ASSERT_TRUE(Game::GameSlots::Get().changeHostState);
    // The game calls through its slot without knowing the bridge; the number 2 must arrive
    // unchanged as the first argument of the host's changeState.
    Game::GameSlots::Get().changeHostState(2);
    ASSERT_EQ(host.CallsOf("changeState").size(), 1u);
    EXPECT_EQ(std::get<int>(host.CallsOf("changeState")[0].args.at(0)), 2);
}

// The bridge keeps one reward callback, replaced by each openVideo and not cleared after a
// success. Here first runs once, then second takes its place and runs for both later messages,
// ending at 2 while first stays at 1.
TEST_F(HostBridgeTest, EverySuccessMessageRunsTheLatestCallback) {
    engine::testing::FakeHostActivity host;
    HostBridge& bridge = MakeBridge(false);
    MakeReceiver();
    int first = 0;
    int second = 0;
    ASSERT_TRUE(Game::ServiceSlots::Get().openVideo);
    // Going through the service slot reaches the same bridge call, so the host sees one openVideo
    // and the callback is kept for the message below.
    Game::ServiceSlots::Get().openVideo([&] { ++first; });
    EXPECT_EQ(host.CallsOf("openVideo").size(), 1u);
    EXPECT_EQ(first, 0);

    engine::PostHostMessage("RewardNode", "RewardSuccess", std::nullopt);
    h.Frame();
    EXPECT_EQ(first, 1);
    bridge.openVideo([&] { ++second; });
    engine::PostHostMessage("RewardNode", "RewardSuccess", std::nullopt);
    engine::PostHostMessage("RewardNode", "RewardSuccess", std::nullopt);
    h.Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(log.Contains("RewardSuccess"));

    int orders = 0;
    // Purchases follow the same pattern with their own message name, buySuccess.
    bridge.pay(0, [&] { ++orders; });
    engine::PostHostMessage("RewardNode", "buySuccess", std::nullopt);
    h.Frame();
    EXPECT_EQ(orders, 1);
}

TEST_F(HostBridgeTest, BudanStoresTheOrderKey) {
    MakeBridge(false);
    MakeReceiver();
    engine::PostHostMessage("RewardNode", "budan", std::string("42"));
    h.Frame();
    // The key is "budan" followed by the message text, so "42" gives "budan42" with the integer 1.
    // The default of 0 makes a missing key fail the check.
    EXPECT_EQ(engine::Preferences::Get("budan42", int32_t{0}), 1);
    EXPECT_TRUE(log.Contains("budan42"));
}

TEST_F(HostBridgeTest, TheFirstBridgeOutlivesItsComponent) {
    engine::SceneObject& first = engine::SceneObject::Create("Constant");
    Constant& c = first.Add<Constant>();
    HostBridge* bridge = Constant::instance();
    ASSERT_NE(bridge, nullptr);
    engine::SceneObject& second = engine::SceneObject::Create("Other");
    Constant& later = second.Add<Constant>();
    // A second component neither replaces the bridge nor makes another one current.
    EXPECT_EQ(Constant::instance(), bridge);
    (void)later;

    MakeReceiver();
    int rewards = 0;
    bridge->isTest = false;
    // The host appears after the bridge was created, yet the calls below reach it, so the bridge
    // picks its path at the time of each call.
    engine::testing::FakeHostActivity host;
    // The callback is stored before both components are destroyed; the message at the end shows
    // that it survives them along with the bridge.
    bridge->openVideo([&] { ++rewards; });
    engine::Destroy(engine::Ref<engine::Object>(&c));
    engine::Destroy(engine::Ref<engine::Object>(&later));
    h.Frame();
    EXPECT_EQ(Constant::instance(), bridge);
    host.SetString("getChannel", "vivo");
    EXPECT_EQ(Constant::instance()->getChannel(), "vivo");
    engine::PostHostMessage("RewardNode", "RewardSuccess", std::nullopt);
    h.Frame();
    EXPECT_EQ(rewards, 1);
}

// The receiver must cope with a missing bridge: it logs the drop and does not create a bridge to
// handle the message.
TEST_F(HostBridgeTest, AMessageBeforeAnyBridgeIsDropped) {
    MakeReceiver();
    engine::PostHostMessage("RewardNode", "RewardSuccess", std::nullopt);
    h.Frame();
    EXPECT_EQ(Constant::instance(), nullptr);
    EXPECT_TRUE(log.Contains("dropped"));
}

TEST_F(HostBridgeTest, TheDeleteKeyErasesEverythingOnlyInDebugBuilds) {
    MakeReceiver();
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        engine::App::SetDebugBuild(debug);
        // Written again in each round, so the debug round starts with a key to erase.
        engine::Preferences::Set("lang", "en");
        engine::testing::InputScript in;
        in.At(0).Tap(engine::Key::Delete);
        h.Frame();
        h.Frame();
        // Without a debug build the key survives the Delete tap; with one it is gone.
        EXPECT_EQ(engine::Preferences::Has("lang"), !debug);
    }
}

}  // namespace
