/*
 * Checks that screen modes and quality levels are held as state that can be read back without a
 * display, and that an installed backend is handed mode requests as they were made. The tests
 * share global state, so each starts with a harness.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

TEST(ScreenTest, ModesAreInjectedInOrderAndSetModeRecordsHeadless) {
    testing::Harness h;
    Screen::SetModes({{1920, 1080, 60}, {800, 600, 75}, {1024, 768, 60}});
    const auto modes = Screen::Modes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1], (Resolution{800, 600, 75}));
    Screen::SetModes({});
    EXPECT_TRUE(Screen::Modes().empty());

    // The mode list is empty at this point and the request is still recorded, refresh rate
    // included, so it is not checked against the list.
    Screen::SetMode(1024, 768, FullScreenMode::ExclusiveFullScreen, 75);
    EXPECT_EQ(Screen::CurrentMode(), (Resolution{1024, 768, 75}));
    EXPECT_EQ(Screen::Width(), 1024);
    EXPECT_TRUE(Screen::IsFullScreen());
    Screen::SetFullScreen(false);
    EXPECT_EQ(Screen::GetFullScreenMode(), FullScreenMode::Windowed);
}

TEST(ScreenTest, ABackendReceivesModeRequestsUnchanged) {
    testing::Harness h;
    Resolution got;
    FullScreenMode gotMode = FullScreenMode::Windowed;
    // The apply callback writes to locals by reference, so the backend has to be removed before
    // the test returns. The mode requested below is not one the backend lists, and it still
    // arrives unchanged.
    Screen::InstallBackend({.modes = [] { return std::vector<Resolution>{{640, 480, 30}}; },
                            .current = [] { return Resolution{640, 480, 30}; },
                            .apply = [&](const Resolution& r, FullScreenMode m) { got = r, gotMode = m; }});
    Screen::SetMode(1280, 720, FullScreenMode::ExclusiveFullScreen, 144);
    Screen::RemoveBackend();
    EXPECT_EQ(got, (Resolution{1280, 720, 144}));
    EXPECT_EQ(gotMode, FullScreenMode::ExclusiveFullScreen);
}

TEST(QualityTest, LevelsHaveNamesAndTheLevelIsClamped) {
    testing::Harness h;
    EXPECT_EQ(Quality::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    Quality::SetLevel(2, true);
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_EQ(Quality::Current().name, "High");
    // Three names give levels 0 to 2, so 7 is clamped to 2 and -3 to 0.
    Quality::SetLevel(7, false);
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_FALSE(Quality::LastChangeWasExpensive());
    Quality::SetLevel(-3);
    EXPECT_EQ(Quality::Level(), 0);
    testing::ResetAll();
    EXPECT_EQ(Quality::Level(), 0);
}

}  // namespace
}  // namespace engine
