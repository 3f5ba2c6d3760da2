// The cheats registry through the console: registration order, toggles, replies and the
// drawings, in both start-up orders.
#include <gtest/gtest.h>

#include <string>

#include "game/state/Cheats.h"
#include "game/state/GameConfig.h"
#include "platform/assets/testing.h"
#include "platform/gui/Gui.h"
#include "game/state/GameSlots.h"
#include "game/state/Terminal.h"
#include "platform/input/testing.h"
#include "platform/scene/testing.h"

namespace {

using Game::Cheats;
using Game::Terminal;

// The start-up order is the test parameter, so each test below runs once per order and must give
// the same result in both.
class CheatsTest : public ::testing::TestWithParam<engine::StartupOrder> {
protected:
    void SetUp() override {
        slots->killAllEnemies = [this] { ++kills; };
        slots->forcePlayerDeath = [this] { ++deaths; };
        // The slots and the config asset are in place before start-up runs, so code that runs
        // there can already use them.
        engine::testing::AssetStore::Add("GameConfig", std::make_unique<Game::GameConfig>());
        h.RunStartup(GetParam());
    }
    // Members are destroyed in reverse order, so the slots go before the harness. Keep the harness
    // declared first.
    engine::testing::Harness h;
    Game::ScopedSlots slots;
    int kills = 0;
    int deaths = 0;
};

// The eight toggles come first, then the two level actions, then the other commands. This order
// must not depend on the start-up order, and the indices below rely on it.
TEST_P(CheatsTest, HelpListsTheCheatsInTheirOrder) {
    EXPECT_EQ(Terminal::SubmitText("help"),
              "COMMANDS:\ngodmode\ninfiniteammo\nnomusic\nnoui\nstaticenemies\npassiveenemies\nunlockalllevels\n"
              "unlockallshoes\ncompletelevel\nrestartlevel\nkillall\ndie\nfuckyou\nclearsavegame\nclearsettings\n"
              "kestrow\npanda");
    ASSERT_EQ(Cheats::BoolCheats().size(), 8u);
    EXPECT_EQ(Cheats::BoolCheats()[0].Name, "God Mode");
    EXPECT_EQ(Cheats::BoolCheats()[3].Name, "No UI");
    EXPECT_EQ(Cheats::BoolCheats()[4].Shortcut, engine::Key::None);
    ASSERT_EQ(Cheats::ActionCheats().size(), 2u);
    EXPECT_EQ(Cheats::ActionCheats()[1].Name, "Restart Level");
}

// The flags are static and shared. Each row switches its flag on and off again, so it leaves the
// flag as it found it.
TEST_P(CheatsTest, FlagsToggleThroughTheConsole) {
    const struct {
        const char* command;
        bool* flag;
        const char* title;
    } cases[] = {
        {"godmode", &Cheats::GodMode, "God Mode"},
        {"InfiniteAmmo", &Cheats::InfiniteAmmo, "Infinite Ammo"},
        {"nomusic", &Cheats::NoMusic, "No Music"},
        {"noui", &Cheats::NoUI, "No UI"},
        {"staticenemies", &Cheats::StaticEnemies, "Static Enemies"},
        {"passiveenemies", &Cheats::PassiveEnemies, "Passive Enemies"},
        {"unlockalllevels", &Cheats::UnlockAllLevels, "Unlock All Levels"},
        {"unlockallshoes", &Cheats::UnlockAllShoes, "Unlock All Shoes"},
    };
    for (const auto& c : cases) {
        // The reply carries the title, not the typed command. The InfiniteAmmo row shows that
        // letter case is ignored, as help lists that command in lower case.
        EXPECT_EQ(Terminal::SubmitText(c.command), std::string(c.title) + ": ON");
        EXPECT_TRUE(*c.flag) << c.command;
        EXPECT_EQ(Terminal::SubmitText(c.command), std::string(c.title) + ": OFF");
        EXPECT_FALSE(*c.flag) << c.command;
    }
}

TEST_P(CheatsTest, CommandsReplyAsWritten) {
    EXPECT_EQ(Terminal::SubmitText("killall"), "Genocide confirmed.");
    EXPECT_EQ(Terminal::SubmitText("die"), "RIP");
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Terminal::SubmitText("fuckyou"), "No, fuck YOU!");
    // The submitted command returns plain text, while the history keeps the same reply inside a
    // colour tag.
    EXPECT_NE(Terminal::HistoryString().rfind("<color=#FF0000FF>No, fuck YOU!</color>"), std::string::npos);
    // With no live gameplay manager the level cheats change nothing; the reply stands.
    EXPECT_EQ(Terminal::SubmitText("completelevel"), "Cheat: Complete Level");
    EXPECT_EQ(Terminal::SubmitText("restartlevel"), "Cheat: Restart Level");
    for (const auto& [command, lines] : {std::pair{"kestrow", 8}, {"panda", 6}}) {
        const std::string drawing = Terminal::SubmitText(command);
        int breaks = 0;
        // Counts the line breaks, stepping 2 characters past each match. The last line has no
        // break after it, so 7 breaks make the 8 lines expected of kestrow.
        for (size_t at = drawing.find("\r\n"); at != std::string::npos; at = drawing.find("\r\n", at + 2)) ++breaks;
        EXPECT_EQ(breaks + 1, lines) << command;
        // Unlike the coloured reply above, a drawing must reach the caller without any tag, so no
        // "<" may appear.
        EXPECT_EQ(drawing.find('<'), std::string::npos) << command;
    }
}

TEST_P(CheatsTest, ShortcutsAndTheCheatListAreEditorOnly) {
    engine::Gui::Initialize(engine::GuiMode::Headless);
    engine::testing::InputScript input;
    // The key press is scripted for the first frame, and two frames run so that it is surely
    // handled. God Mode must stay off all the same.
    input.At(0).Press(engine::Key::LeftShift).Press(engine::Key::G);
    h.Run(2);
    EXPECT_FALSE(Cheats::GodMode);
    Terminal::SubmitText("unlockallshoes");
    Terminal::SubmitText("godmode");
    // The cheats were switched on in the opposite order, so the text follows the registered order
    // and not the order of activation.
    EXPECT_EQ(Cheats::EnabledCheatsText(), "God Mode\nUnlock All Shoes");
    h.Frame();
    // Two cheats are on while this frame runs, so the empty result means the list is not drawn,
    // not that there was nothing to show.
    EXPECT_TRUE(engine::Gui::DrawnTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(BothStartupOrders, CheatsTest,
                         ::testing::Values(engine::StartupOrder::Registration, engine::StartupOrder::Reversed),
                         [](const auto& info) {
                             // The text becomes part of the test's name, where the framework
                             // allows only letters, digits and underscores.
                             return info.param == engine::StartupOrder::Registration ? "Registration" : "Reversed";
                         });

}  // namespace
