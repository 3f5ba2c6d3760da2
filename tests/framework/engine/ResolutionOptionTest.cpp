// Screen mode options: the stored text, the order, and the display's list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/ResolutionOption.h"
#include "platform/core/Error.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

using engine::Resolution;
using engine::Screen;
using Framework::ResolutionOption;

namespace {

// Gives each test a harness and a way to replace the display's modes. The modes have to be set
// before the supported list is first read, because later changes do not reach the kept list.
class ResolutionOptionTest : public ::testing::Test {
protected:
    // The list is read once per run; each test starts from a reset.
    void Modes(std::vector<Resolution> modes) { Screen::SetModes(std::move(modes)); }
    engine::testing::Harness h;
};

// Compares options as text, so a failed list check shows readable modes including their refresh
// rates.
std::vector<std::string> Texts(const std::vector<ResolutionOption>& options) {
    std::vector<std::string> out;
    for (const auto& o : options) out.push_back(o.ToString());
    return out;
}

TEST_F(ResolutionOptionTest, TextRoundTripsAndReadsExactlyTheStoredForm) {
    EXPECT_EQ(ResolutionOption(1920, 1080, 60).ToString(), "1920 x 1080 (60Hz)");
    // The last option holds both ends of the int range. The smallest value is written as a
    // subtraction because 2147483648 does not fit an int literal.
    for (const ResolutionOption& o : {ResolutionOption(1920, 1080, 60), ResolutionOption(0, 0, 0),
                                      ResolutionOption(-5, 2147483647, -2147483647 - 1)})
        EXPECT_EQ(ResolutionOption::GetFromString(o.ToString()), o) << o.ToString();

    struct Case {
        const char* text;
        ResolutionOption expected;
    };
    // Each number may carry spaces or a sign of its own, while the separators between them are
    // fixed. The closing three characters are dropped by count, so "fps" passes as well as "Hz)".
    for (const Case& c : {Case{"1280 x 720 (59Hz)", {1280, 720, 59}},
                          Case{"1280 x 720 (59fps", {1280, 720, 59}},  // the last three are not read
                          Case{" 800 x  600 ( 75Hz)", {800, 600, 75}},
                          Case{"+640 x 480 (-1Hz)", {640, 480, -1}}}) {
        EXPECT_EQ(ResolutionOption::GetFromString(c.text), c.expected) << c.text;
        EXPECT_EQ(ResolutionOption::TryGetFromString(c.text), c.expected) << c.text;
    }
}

TEST_F(ResolutionOptionTest, BadTextThrowsTheStatedErrorsAndTheTryFormGivesNoMode) {
    // Separates the three ways text can fail: separators missing, misplaced or too close together,
    // a part that is not a number, and a number too large for an int.
    enum class Kind { Range, Format, Overflow };
    struct Case {
        const char* text;
        Kind kind;
    };
    // "1 x 2 (H)" has just two characters after the bracket, fewer than the three to be dropped,
    // so it is a range error. "1280 x 720 (Hz)" has exactly three, which leaves an empty number
    // and so a format error.
    for (const Case& c : {Case{"1280x720 (60Hz)", Kind::Range}, Case{"1280 x 720", Kind::Range},
                          Case{"720 (60Hz) x 1280", Kind::Range}, Case{"1 x (", Kind::Range},
                          Case{"1 x 2 (H)", Kind::Range}, Case{"", Kind::Range},
                          Case{"wide x 720 (60Hz)", Kind::Format}, Case{"1280 x 720 (Hz)", Kind::Format},
                          Case{"99999999999 x 720 (60Hz)", Kind::Overflow}}) {
        switch (c.kind) {
            case Kind::Range: EXPECT_THROW(ResolutionOption::GetFromString(c.text), engine::ArgumentOutOfRange) << c.text; break;
            case Kind::Format: EXPECT_THROW(ResolutionOption::GetFromString(c.text), engine::FormatError) << c.text; break;
            case Kind::Overflow: EXPECT_THROW(ResolutionOption::GetFromString(c.text), engine::OverflowError) << c.text; break;
        }
        // The same texts go through the other form, which must turn each of the three exceptions
        // into an empty result.
        EXPECT_EQ(ResolutionOption::TryGetFromString(c.text), std::nullopt) << c.text;
    }
}

TEST_F(ResolutionOptionTest, OrderComparesAreaThenWidthThenRefreshRate) {
    struct Case {
        ResolutionOption a, b;
        int expected;
    };
    // Area decides first: 1280 x 720 is 921600 and 1920 x 1080 is 2073600, so the former is
    // smaller. With equal sizes the refresh rate decides, 60 before 144.
    for (const Case& c : {Case{{1280, 720, 60}, {1920, 1080, 60}, -1}, Case{{1600, 900, 60}, {1200, 1200, 60}, 1},
                          Case{{1200, 1200, 60}, {1600, 900, 60}, 0}, Case{{1200, 1200, 75}, {1600, 900, 60}, 1},
                          Case{{1920, 1080, 60}, {1920, 1080, 144}, -1}, Case{{1920, 1080, 60}, {1920, 1080, 60}, 0},
                          // 65536 x 65536 wraps to an area of 0.
                          Case{{65536, 65536, 60}, {1, 1, 60}, -1}}) {
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
        // The operators must agree with the sign of CompareTo, including the wrapped area.
        EXPECT_EQ(c.a < c.b, c.expected < 0);
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
    }
}

TEST_F(ResolutionOptionTest, EqualOptionsAreEqualEverywayAndHashAlike) {
    // One option is built from numbers and the other from the display's own mode type; they have
    // to be interchangeable, also as hash keys.
    const ResolutionOption a(1920, 1080, 60), b(Resolution{1920, 1080, 60});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(Resolution{1920, 1080, 60}));
    EXPECT_FALSE(a.Equals(Resolution{1920, 1080, 59}));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Multiplication binds tighter than the exclusive or, so the refresh rate is mixed in last,
    // without being multiplied.
    EXPECT_EQ(a.GetHashCode(), ((1920 * 397) ^ 1080) * 397 ^ 60);
    // Width and height enter at different steps, so swapping them changes the hash.
    EXPECT_NE(a.GetHashCode(), ResolutionOption(1080, 1920, 60).GetHashCode());
    // The product exceeds an int. The expected value is computed unsigned, where wrapping is well
    // defined, and then converted back.
    EXPECT_EQ(ResolutionOption(2147483647, 7, 1).GetHashCode(),
              static_cast<int32_t>(((2147483647u * 397u) ^ 7u) * 397u ^ 1u));
}

TEST_F(ResolutionOptionTest, SupportedListIsSortedByInsertionAndKeptForTheRun) {
    // Given out of order on purpose. 1600 x 900 and 1200 x 1200 both cover 1440000 pixels, and the
    // narrower one is expected first although it is listed later.
    Modes({{1920, 1080, 60}, {1280, 720, 60}, {1920, 1080, 144}, {800, 600, 75}, {1600, 900, 60}, {1200, 1200, 60}});
    EXPECT_THAT(Texts(ResolutionOption::GetSupportedResolutions()),
                ::testing::ElementsAre("800 x 600 (75Hz)", "1280 x 720 (60Hz)", "1200 x 1200 (60Hz)",
                                       "1600 x 900 (60Hz)", "1920 x 1080 (60Hz)", "1920 x 1080 (144Hz)"));
    // The largest is the last of the sorted list, so of the two 1920 x 1080 modes the 144 Hz one
    // is returned.
    EXPECT_EQ(ResolutionOption::GetLargestSupportedResolution(), ResolutionOption(1920, 1080, 144));
    EXPECT_TRUE(ResolutionOption(1600, 900, 60).IsSupported());
    // The refresh rate has to match too; 59 is not taken for 60.
    EXPECT_FALSE(ResolutionOption(1600, 900, 59).IsSupported());

    // The display's list changes: the kept list stays, the count is asked afresh.
    Modes({{640, 480, 60}});
    // Six is the size of the first list, which was read before the change; the new mode is
    // therefore not reported as supported.
    EXPECT_EQ(ResolutionOption::GetSupportedResolutions().size(), 6u);
    EXPECT_FALSE(ResolutionOption(640, 480, 60).IsSupported());
    EXPECT_EQ(ResolutionOption::CountSupportedResolutions(), 1);
}

TEST_F(ResolutionOptionTest, ZeroRefreshRatesAndEmptyListsFallBackToTheCurrentMode) {
    // The current mode differs from both listed modes, so the fallback cannot be confused with an
    // entry of the list.
    Screen::SetSize(1024, 768);
    Screen::SetRefreshRate(50);
    Modes({{1920, 1080, 0}, {1280, 720, 0}});
    // A mode with a refresh rate of 0 does not count as supported, even when the display lists
    // exactly that mode.
    EXPECT_FALSE(ResolutionOption(1920, 1080, 0).IsSupported());
    EXPECT_EQ(ResolutionOption::GetLargestSupportedResolution(), ResolutionOption(1024, 768, 50));
    EXPECT_EQ(ResolutionOption::GetCurrentResolution(), ResolutionOption(1024, 768, 50));
}

TEST_F(ResolutionOptionTest, EmptyListGivesNoModesAndTheCurrentOneAsLargest) {
    Modes({});
    EXPECT_TRUE(ResolutionOption::GetSupportedResolutions().empty());
    // With nothing to choose from, the largest mode is the current one, so callers get a usable
    // mode without checking for an empty list.
    EXPECT_EQ(ResolutionOption::GetLargestSupportedResolution(), ResolutionOption::GetCurrentResolution());
    EXPECT_EQ(ResolutionOption::CountSupportedResolutions(), 0);
}

TEST_F(ResolutionOptionTest, ApplySetsTheModeAndRefreshesTheCanvases) {
    // Read first and compared as a difference, because the counter need not start at zero.
    const int before = Screen::RefreshCount();
    ResolutionOption(1600, 900, 75).Apply(engine::FullScreenMode::ExclusiveFullScreen);
    EXPECT_EQ(Screen::CurrentMode(), (Resolution{1600, 900, 75}));
    EXPECT_EQ(Screen::GetFullScreenMode(), engine::FullScreenMode::ExclusiveFullScreen);
    // One Apply must cause exactly one canvas refresh.
    EXPECT_EQ(Screen::RefreshCount(), before + 1);
}

}  // namespace
