/*
 * Checks the tables that turn English names into Chinese display text, and that the font atlas can
 * draw that text. The first test calls the lookups directly and needs no engine. The second starts
 * the engine headless, then walks the display strings code point by code point and asks the GUI
 * for a glyph. A string shown on screen but not registered for the atlas would fail there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/Loading.h"
#include "game/state/LocalizationHelper.h"
#include "platform/core/Text.h"
#include "platform/gui/Gui.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"
#include "platform/ui/Fonts.h"

namespace {

using Game::LocalizationHelper;

TEST(DisplayNamesTest, ExactNamesFindTheirEntriesAndOthersComeBackUnchanged) {
    struct Case {
        const char* english;
        std::string location;
        std::string achievement;
    };
    // A lookup matches the whole string exactly, so a change of case, a doubled space or a
    // trailing space returns the input as it came. Locations and achievements have separate
    // tables: "The Slums" is translated as a location but stays English as an achievement.
    const Case cases[] = {
        {"The Slums", "贫民窟", "The Slums"},
        {"the slums", "the slums", "the slums"},
        {"The  Slums", "The  Slums", "The  Slums"},
        {"Narcotomi Tower", "纳科托米大厦", "Narcotomi Tower"},
        {"Kill 3 enemies with a single shotgun blast", "Kill 3 enemies with a single shotgun blast",
         "一发霰弹同时击杀 3 名敌人"},
        {"Beat a level in under 45 seconds", "Beat a level in under 45 seconds", "在 45 秒内完成 1 个关卡"},
        {"Beat a level in under 45 seconds ", "Beat a level in under 45 seconds ", "Beat a level in under 45 seconds "},
        {"A New Location", "A New Location", "A New Location"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationHelper::LocalizeLocation(c.english), c.location) << c.english;
        EXPECT_EQ(LocalizationHelper::LocalizeAchievement(c.english), c.achievement) << c.english;
    }
    EXPECT_EQ(LocalizationHelper::YesNo(true), "是");
    EXPECT_EQ(LocalizationHelper::YesNo(false), "否");
    // Fixed table sizes, so an entry added or lost by accident shows up here.
    EXPECT_EQ(LocalizationHelper::LocationNames().size(), 7u);
    EXPECT_EQ(LocalizationHelper::AchievementNames().size(), 25u);
}

TEST(DisplayNamesTest, EveryFixedDisplayStringHasGlyphsAfterStartUp) {
    engine::testing::Harness h;
    engine::Screen::SetSize(800, 600);
    engine::Gui::Initialize(engine::GuiMode::Headless);
    h.RunStartup();
    h.Frame();  // the atlas is rebuilt between frames
    size_t checked = 0;
    std::vector<std::string_view> strings(LocalizationHelper::DisplayStrings().begin(),
                                          LocalizationHelper::DisplayStrings().end());
    // The loading prefix is not taken from DisplayStrings, so it is added by hand to be checked as
    // well.
    strings.push_back(Game::Loading::ProgressTextPrefix());
    for (std::string_view s : strings) {
        size_t pos = 0;
        while (pos < s.size()) {
            // Decoding moves pos past the character it read, which is what ends the loop.
            const char32_t cp = engine::text::DecodeUtf8(s, pos);
            if (cp < 0x80) continue;
            EXPECT_TRUE(engine::Gui::HasGlyph(cp)) << std::string(s) << " U+" << static_cast<uint32_t>(cp);
            ++checked;
        }
    }
    // Guards against an empty pass: with no strings the loop would check nothing and still
    // succeed.
    EXPECT_GT(checked, 150u);
    EXPECT_FALSE(engine::Gui::HasGlyph(U'\u9F98'));  // the atlas holds only the registered texts
}

}  // namespace
