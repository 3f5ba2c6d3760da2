// The port's menu components: which buttons each channel shows, the language switch, the
// sound switch, the scene-name tracker and the melee level's hidden video button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/port/ButtonMgr.h"
#include "frontend/port/CTRLUI.h"
#include "frontend/port/Constant.h"
#include "frontend/port/MusicManager.h"
#include "frontend/port/isMeleeLevel.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/core/App.h"
#include "platform/core/testing.h"
#include "platform/host/testing.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"
#include "platform/ui/Button.h"

namespace {

using Frontend::ButtonMgr;
using BTN = Frontend::ButtonMgr::BTN;

// Puts the port's menu components on bare objects, runs frames and reads back active flags,
// preferences, volume and log lines. For the button tests the order matters: MakeBridge fixes the
// mode, then MakeButtons creates the ButtonMgr objects and runs the frames in which they choose
// their visibility from the bridge's answers. Shown turns the result into a string with one digit
// per button kind, which the tests compare with a table.
class PortManagersTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    engine::testing::ScopedMemoryPreferences prefs;

    void SetUp() override { Frontend::Constant::ResetForTests(); }
    void TearDown() override {
        Frontend::Constant::ResetForTests();
        engine::App::ResetForTests();
        // The listener volume is process-wide and the music test mutes it, so it is put back to
        // full for whatever runs next.
        engine::Audio::SetListenerVolume(1.0f);
    }

    // Set the mode before any button runs its first frame, because visibility is settled there.
    Frontend::HostBridge& MakeBridge(bool isTest) {
        engine::SceneObject::Create("Constant").Add<Frontend::Constant>();
        Frontend::HostBridge* bridge = Frontend::Constant::instance();
        bridge->isTest = isTest;
        return *bridge;
    }
    // One button of each kind; returns them in kind order, after their first frame.
    std::vector<ButtonMgr*> MakeButtons() {
        std::vector<ButtonMgr*> buttons;
        // Counts from 0 to NATIVEICON inclusive, which relies on the enumerators being consecutive
        // with NATIVEICON last. A new kind placed after it would not be built, and the digit
        // strings would need another column.
        for (int kind = 0; kind <= static_cast<int>(BTN::NATIVEICON); ++kind) {
            engine::SceneObject& object = engine::SceneObject::Create("Button");
            // The Button goes on the same object before ButtonMgr, which fills its own btn member;
            // the tests use that member without setting it.
            object.Add<engine::Button>();
            ButtonMgr& mgr = object.Add<ButtonMgr>();
            // The kind is assigned after Add, so it takes effect only because ButtonMgr reads it
            // in the frames run below.
            mgr.name = static_cast<BTN>(kind);
            buttons.push_back(&mgr);
        }
        h.Run(2);
        return buttons;
    }
    // The digit's position is the kind's number and its value the object's own active flag, so
    // "0000011000" means that kinds 5 and 6 are showing.
    static std::string Shown(const std::vector<ButtonMgr*>& buttons) {
        std::string shown;
        for (ButtonMgr* b : buttons) shown += b->Owner().IsActiveFlag() ? '1' : '0';
        return shown;
    }
};

TEST_F(PortManagersTest, TestModeShowsOnlyExitAndAge) {
    MakeBridge(true);
    //         R O M Y K E A L I N
    EXPECT_EQ(Shown(MakeButtons()), "0000011000");
}

TEST_F(PortManagersTest, TheHostsChannelChoosesTheButtons) {
    struct Case {
        const char* channel;
        const char* shown;  // in kind order
    };
    for (const Case& c : {Case{"oppo", "1011111000"}, Case{"vivo", "1001111000"}, Case{"hwedu", "1001111000"},
                          Case{"hw", "1001011100"}, Case{"overseas", "1000010000"}, Case{"none", "1000011000"},
                          Case{"xiaomi", "1001011000"}}) {
        SCOPED_TRACE(c.channel);
        // A bridge caches its channel, so each round needs a new one to see the new host's answer.
        Frontend::Constant::ResetForTests();
        engine::testing::FakeHostActivity host;
        host.SetString("getChannel", c.channel);
        // These two answers stay the same in each round, and the first digit is always 1 and the
        // second always 0, so the rows differ only through the channel.
        host.SetBool("getReward", true);
        host.SetBool("getOrder", false);
        MakeBridge(false);
        const std::vector<ButtonMgr*> buttons = MakeButtons();
        EXPECT_EQ(Shown(buttons), c.shown);
        // Destruction takes effect in a frame, hence the extra one before the next round creates
        // its own buttons.
        for (ButtonMgr* b : buttons) engine::Destroy(engine::Ref<engine::Object>(&b->Owner()));
        h.Frame();
    }
}

TEST_F(PortManagersTest, HostButtonsCallTheHostAndRewardsLogTheirCallbacks) {
    engine::testing::FakeHostActivity host;
    host.SetString("getChannel", "oppo");
    MakeBridge(false);
    std::vector<ButtonMgr*> buttons = MakeButtons();
    // Indexing by kind works because MakeButtons returns the buttons in enumerator order. The
    // click handler was attached by ButtonMgr itself during its first frames.
    buttons[static_cast<int>(BTN::EXIT)]->btn->OnClick().Invoke();
    buttons[static_cast<int>(BTN::MOREGAME)]->btn->OnClick().Invoke();
    EXPECT_EQ(host.CallsOf("exit").size(), 1u);
    EXPECT_EQ(host.CallsOf("moreGame").size(), 1u);

    buttons[0]->clickReward();
    // With a host the click only sends the request; the reward callback does not run here.
    EXPECT_EQ(host.CallsOf("openVideo").size(), 1u);
}

TEST_F(PortManagersTest, OffAndroidRewardAndPurchaseCallbacksRunAtOnce) {
    MakeBridge(false);
    // No Button is attached and no frame is run: clickReward and clickBuy depend only on the
    // bridge.
    ButtonMgr& mgr = engine::SceneObject::Create("B").Add<ButtonMgr>();
    mgr.clickReward();
    EXPECT_TRUE(log.Contains("激励回调成功"));
    mgr.clickBuy();
    EXPECT_TRUE(log.Contains("计费回调成功"));
}

TEST_F(PortManagersTest, TheLanguageButtonSwitchesBetweenChineseAndEnglish) {
    ButtonMgr& mgr = engine::SceneObject::Create("B").Add<ButtonMgr>();
    struct Case {
        const char* before;  // null: missing
        const char* after;
    };
    // Only "zh" switches to "en". Any other stored value, such as "fr", and a missing key fall
    // back to "zh", so a second press always leads to a known language.
    for (const Case& c : {Case{"zh", "en"}, Case{"en", "zh"}, Case{"fr", "zh"}, Case{nullptr, "zh"}}) {
        if (c.before) {
            engine::Preferences::Set("lang", c.before);
        } else {
            engine::Preferences::Delete("lang");
        }
        mgr.changeLang();
        EXPECT_EQ(engine::Preferences::Get("lang", ""), c.after) << (c.before ? c.before : "missing");
    }
}

TEST_F(PortManagersTest, TheMusicKeyDrivesTheVolumeAndTheIcons) {
    engine::SceneObject& on = engine::SceneObject::Create("On");
    engine::SceneObject& off = engine::SceneObject::Create("Off");
    Frontend::MusicManager& music = engine::SceneObject::Create("Music").Add<Frontend::MusicManager>();
    music.music_on = engine::Ref<engine::SceneObject>(&on);
    music.music_off = engine::Ref<engine::SceneObject>(&off);
    // Adding the component already stores the default of 1, before any frame. The fallback of -1
    // tells a missing key from a stored one.
    EXPECT_EQ(engine::Preferences::Get("music", int32_t{-1}), 1);

    music.setMusic(0);
    // The setting reaches the volume and the icons while frames run, so each change is followed by
    // some.
    h.Run(2);
    EXPECT_EQ(engine::Audio::ListenerVolume(), 0.0f);
    EXPECT_FALSE(on.IsActiveFlag());
    EXPECT_TRUE(off.IsActiveFlag());

    // A value that is neither 0 nor 1 does not bring the sound back: volume and icons stay as they
    // were until 1 is set.
    music.setMusic(2);
    h.Run(2);
    EXPECT_EQ(engine::Audio::ListenerVolume(), 0.0f);
    EXPECT_TRUE(off.IsActiveFlag());

    music.setMusic(1);
    h.Run(1);
    EXPECT_EQ(engine::Audio::ListenerVolume(), 1.0f);
    EXPECT_TRUE(on.IsActiveFlag());
    EXPECT_FALSE(off.IsActiveFlag());
}

TEST_F(PortManagersTest, SceneTrackerAndMeleeLevelVideo) {
    engine::RegisterAssetTypes();
    std::vector<engine::BuildListEntry> list;
    for (const char* name : {"Title Screen", "Melee Level"}) {
        const std::string path = std::string("Scenes/") + name + ".scene";
        engine::Assets::AddFile(path, R"({"objects":[]})");
        list.push_back({name, path});
    }
    engine::SceneManager::SetBuildList(list);

    engine::SceneObject& tracker = engine::SceneObject::Create("Ctrl");
    // The tracker has to survive the loads below, which would otherwise remove it together with
    // the scene it was created in.
    engine::MarkPersistent(tracker);
    Frontend::CTRLUI& ctrl = tracker.Add<Frontend::CTRLUI>();
    // The name is available right after Add; "Test" is the scene this harness starts in.
    EXPECT_EQ(ctrl.GetCurrentSceneName(), "Test");
    ASSERT_TRUE(engine::SceneManager::Load("Melee Level"));
    h.Frame();
    EXPECT_EQ(ctrl.GetCurrentSceneName(), "Melee Level");
    EXPECT_TRUE(log.Contains("当前场景: Melee Level"));

    // Created after the load, so that it belongs to the melee scene and is still there when the
    // component looks at it.
    engine::SceneObject& video = engine::SceneObject::Create("Video");
    engine::SceneObject::Create("Panel").Add<Frontend::isMeleeLevel>().video = engine::Ref<engine::SceneObject>(&video);
    // The reference is set after the component's enabling: enable it again.
    Frontend::isMeleeLevel* melee = engine::FindFirstActive<Frontend::isMeleeLevel>();
    // Off and on again makes the enabling step run with the reference in place, and that step
    // hides the video object.
    melee->SetEnabled(false);
    melee->SetEnabled(true);
    EXPECT_FALSE(video.IsActiveFlag());
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>herr?????e"));

    ctrl.GoHome();
    h.Frame();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Title Screen");
    // One frame completes the load and also updates the tracked name.
    EXPECT_EQ(ctrl.GetCurrentSceneName(), "Title Screen");
}

}  // namespace
