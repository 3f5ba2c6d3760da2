// The console's command line: parsing, the built-ins, answers and their colours, registration
// and browsing the submitted lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/Cheats.h"
#include "game/state/GameConfig.h"
#include "game/state/Terminal.h"
#include "platform/assets/testing.h"
#include "platform/core/Error.h"
#include "platform/gui/Gui.h"
#include "platform/input/testing.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

namespace {

using Game::Terminal;

// The constructor registers one command for each way of answering: with parameters, with a
// failure, with plain text, with nothing and by throwing. Their order matters, because the help
// test expects the same order in its listing.
class TerminalTest : public ::testing::Test {
protected:
    TerminalTest() {
        Terminal::RegisterCommand("GodMode", Terminal::CommandFunction([this](std::span<const std::string> p,
                                                                              std::string& out) {
                                      // Keeps the parameters as the console split them, so that
                                      // tests can check the parsing.
                                      seen.assign(p.begin(), p.end());
                                      out = "God Mode: ON";
                                      return true;
                                  }));
        Terminal::RegisterCommand("fail", Terminal::CommandFunction_NoParameters([](std::string& out) {
                                      out = "No.";
                                      return false;
                                  }));
        Terminal::RegisterCommand("hello", Terminal::CommandFunction_NoParameters_AlwaysSuccess(
                                               [] { return std::string("Hi"); }));
        Terminal::RegisterCommand("quiet", Terminal::CommandFunction_NoParameters_NoOutput([this] { ++quietRuns; }));
        Terminal::RegisterCommand("boom", Terminal::CommandFunction_NoParameters_NoOutput(
                                              [] { throw std::runtime_error("broken"); }));
    }
    // The last history line as "RRGGBBAA|text".
    static std::string LastLine() {
        const std::string& h = Terminal::HistoryString();
        // Looks for the opening tag and not just the last line break, because an answer may itself
        // span two lines, as the one for an unknown command does. The pattern is 9 characters
        // long, which is the 9 skipped next.
        const size_t at = h.rfind("\n<color=#");
        const std::string line = h.substr(at + 9);
        // What is left looks like BFBFBFFF>Hi</color>: 8 colour digits, a bracket at index 8, the
        // text from index 9, and a closing tag of 8 characters to cut off.
        return line.substr(0, 8) + "|" + line.substr(9, line.size() - 9 - 8);
    }

    // Members are built before the constructor's body runs, so the reset comes ahead of the
    // registrations. Names left from an earlier test would make RegisterCommand throw.
    engine::testing::Harness h;  // resets the console's static state
    std::vector<std::string> seen;
    int quietRuns = 0;
};

TEST_F(TerminalTest, LinesAreTrimmedSplitOnSpacesAndTheCommandLowerCased) {
    // The no-break space and the tab at the ends go too, not just ordinary spaces.
    EXPECT_EQ(Terminal::SubmitText("\u00a0  GodMode \t"), "God Mode: ON");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(LastLine(), "BFBFBFFF|God Mode: ON");
    // Runs of spaces yield no empty parameters, and only the command is lower-cased: B keeps its
    // capital.
    Terminal::SubmitText("godmode  a   B ");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "B"}));
    // An ideographic space counts as white space as well, so nothing is left to run.
    EXPECT_EQ(Terminal::SubmitText(" \u3000 "), "Empty command submitted");
    EXPECT_EQ(Terminal::SubmitText("hello"), "Hi");
    EXPECT_EQ(Terminal::SubmitText("quiet"), "");
    EXPECT_EQ(quietRuns, 1);
}

TEST_F(TerminalTest, FailuresUnknownCommandsAndThrowingCommandsAnswerInRed) {
    EXPECT_EQ(Terminal::SubmitText("fail"), "No.");
    EXPECT_EQ(LastLine(), "FF0000FF|No.");
    // With a parameter, help is answered like an unknown command. SubmitText returns the first
    // line alone, while the history also gets the hint below it.
    EXPECT_EQ(Terminal::SubmitText("help me"), "Command not found: help");
    EXPECT_EQ(LastLine(), "FF0000FF|Command not found: help\nType \"help\" to see commands");
    // The exception stays inside the console, and its message becomes the answer.
    EXPECT_EQ(Terminal::SubmitText("boom"), "broken");
    EXPECT_EQ(LastLine(), "FF0000FF|broken");
}

TEST_F(TerminalTest, HelpListsCommandsInRegistrationOrderAndNamesAreUnique) {
    // The command is found whatever its case, the names come out in lower case, and help does not
    // list itself.
    EXPECT_EQ(Terminal::SubmitText("HELP"), "COMMANDS:\ngodmode\nfail\nhello\nquiet\nboom");
    // Differs from the registered GodMode only in case, which is enough to clash.
    EXPECT_THROW(Terminal::RegisterCommand("GODMODE", Terminal::CommandFunction_NoParameters_NoOutput([] {})),
                 engine::ArgumentError);
}

TEST_F(TerminalTest, BackQuoteOpensExitAndEscapeClose) {
    engine::testing::InputScript input;
    input.At(0).Press(engine::Key::BackQuote);
    h.Frame();
    // This fixture runs no start-up, so the test calls the console's frame step itself after each
    // harness run.
    Terminal::FrameStep();
    ASSERT_TRUE(Terminal::IsOpen());
    EXPECT_EQ(Terminal::InputString(), "");
    Terminal::SetInputString("exit");
    // Return submits the input, and the exit command closes the console.
    Terminal::OnKeyDown(engine::Key::Return);
    EXPECT_FALSE(Terminal::IsOpen());
    h.Frame();
    Terminal::FrameStep();  // the key is still held: not a new press
    EXPECT_FALSE(Terminal::IsOpen());
    input.At(3).Release(engine::Key::BackQuote);
    input.At(4).Press(engine::Key::BackQuote);
    // The two frames above were 0 and 1, so this runs 2, 3 and 4: the release falls on 3 and the
    // new press on 4, the frame that the next step sees.
    h.Run(3);
    Terminal::FrameStep();
    ASSERT_TRUE(Terminal::IsOpen());
    Terminal::SetInputString("half a line");
    // Escape drops the half-typed line instead of submitting or keeping it.
    Terminal::OnKeyDown(engine::Key::Escape);
    EXPECT_FALSE(Terminal::IsOpen());
    EXPECT_EQ(Terminal::InputString(), "");
}

TEST_F(TerminalTest, SubmittedLinesAreKeptOnceAndBrowsedNewestFirst) {
    // The repeated b is stored once and the blank line not at all, yet each Return empties the
    // input. Unknown commands are stored like known ones.
    for (const char* line : {"a", "b", "b", "  ", "c"}) {
        Terminal::SetInputString(line);
        Terminal::OnKeyDown(engine::Key::Return);
        EXPECT_EQ(Terminal::InputString(), "");
    }
    EXPECT_EQ(std::vector<std::string>(Terminal::CommandHistory().begin(), Terminal::CommandHistory().end()),
              (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::string> seenLines;
    // Browsing stops at both ends instead of wrapping round: the second Down stays on c, the
    // newest, and the last two Ups stay on a, the oldest.
    for (engine::Key k : {engine::Key::UpArrow, engine::Key::UpArrow, engine::Key::DownArrow, engine::Key::DownArrow,
                          engine::Key::UpArrow, engine::Key::UpArrow, engine::Key::UpArrow, engine::Key::UpArrow}) {
        Terminal::OnKeyDown(k);
        seenLines.push_back(Terminal::InputString());
    }
    EXPECT_EQ(seenLines, (std::vector<std::string>{"c", "b", "c", "c", "b", "a", "a", "a"}));
    // Browsing stood at a, so the c that the next Up brings shows that it began afresh from the
    // newest line.
    Terminal::OnKeyDown(engine::Key::A);  // stops browsing
    Terminal::OnKeyDown(engine::Key::UpArrow);
    EXPECT_EQ(Terminal::InputString(), "c");
}

// The console on the headless GUI, hooked by start-up (with the cheats) in either order.
class TerminalGuiTest : public ::testing::TestWithParam<engine::StartupOrder> {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Gui::Initialize(engine::GuiMode::Headless);
        engine::testing::AssetStore::Add("GameConfig", std::make_unique<Game::GameConfig>());
        // Runs last, when the screen size, the headless GUI and the GameConfig are in place.
        h.RunStartup(GetParam());
    }
    // Opens the console with the back-quote, typed as a key and its character.
    void Open() {
        // The key press and its character come in the same frame, as from a keyboard, so the tests
        // can check that the character does not land in the input.
        in.At(frame).Press(engine::Key::BackQuote).Type("`");
        in.At(frame + 1).Release(engine::Key::BackQuote);
        Step(2);
    }
    // Keeps frame equal to the number of frames run, which is the index the next scripted input
    // needs. Running the harness directly would leave later input scheduled in the past.
    void Step(int frames) {
        h.Run(frames);
        frame += frames;
    }
    // A line typed, then Return pressed and released on the following frames.
    void Enter(const std::string& line) {
        in.At(frame).Type(line);
        in.At(frame + 1).Press(engine::Key::Return);
        in.At(frame + 2).Release(engine::Key::Return);
        Step(3);
    }
    // The history view's label: the last text drawn inside the top third.
    static engine::GuiTextRecord HistoryLabel() {
        engine::GuiTextRecord found;
        // The threshold is 237.6 - 38.4 - 15 = 184.2 px, the height of the history view. Later
        // matches replace earlier ones, and without a match the record stays as constructed.
        for (const engine::GuiTextRecord& r : engine::Gui::DrawnTexts())
            if (r.rect.height >= 720 * 0.33f - 24 * 1.6f - 15) found = r;
        return found;
    }

    engine::testing::Harness h;
    engine::testing::InputScript in;
    int frame = 0;
};

TEST_P(TerminalGuiTest, TypedLinesRunOnReturnDownOnly) {
    Open();
    ASSERT_TRUE(Terminal::IsOpen());
    EXPECT_EQ(Terminal::InputString(), "");  // the back-quote stays out of the line
    EXPECT_EQ(engine::Gui::FocusedControl(), "InputField");
    in.At(frame).Type("god");
    in.At(frame + 1).Type("mode");
    Step(2);
    EXPECT_EQ(Terminal::InputString(), "godmode");
    in.At(frame).Press(engine::Key::Return);
    in.At(frame + 1).Release(engine::Key::Return);  // a key-up submits nothing
    Step(2);
    // This fixture registers no commands itself, so the flag also shows that start-up added the
    // cheats.
    EXPECT_TRUE(Game::Cheats::GodMode);
    EXPECT_EQ(Terminal::InputString(), "");
    EXPECT_EQ(std::vector<std::string>(Terminal::CommandHistory().begin(), Terminal::CommandHistory().end()),
              (std::vector<std::string>{"godmode"}));
    // The submitted line is echoed in a darker grey, directly ahead of its answer.
    EXPECT_NE(Terminal::HistoryString().find("<color=#808080FF>godmode</color>\n<color=#BFBFBFFF>God Mode: ON</color>"),
              std::string::npos);

    // Up brings the line back; a key-up does not stop browsing.
    in.At(frame).Press(engine::Key::UpArrow);
    in.At(frame + 1).Release(engine::Key::UpArrow);
    Step(2);
    EXPECT_EQ(Terminal::InputString(), "godmode");
    in.At(frame).Press(engine::Key::Escape);
    Step(1);
    EXPECT_FALSE(Terminal::IsOpen());
    EXPECT_EQ(Terminal::InputString(), "");
}

TEST_P(TerminalGuiTest, TheHistoryIsLaidOutOncePerChangeAndKeptScrolledToItsEnd) {
    for (int i = 0; i < 2000; ++i) Terminal::AddLine("line " + std::to_string(i), engine::Color::White());
    Open();
    // Taken after opening, so the first layout of the 2,000 lines is already counted.
    const int layouts = Terminal::HistoryLayouts();
    Step(5);
    EXPECT_EQ(Terminal::HistoryLayouts(), layouts);  // no change, no layout
    // Only the lines in view are drawn: the view is 720 × 0.33 − 38.4 − 15 px of 24 px lines.
    EXPECT_GT(HistoryLabel().lines, 0);
    // 184.2 / 24 is about 7.7, so eight or nine lines can show in part; the bound leaves a little
    // room.
    EXPECT_LE(HistoryLabel().lines, 10);

    Enter("nosuchcommand");
    EXPECT_GT(Terminal::HistoryLayouts(), layouts);
    const float view = 720 * 0.33f - 24 * 1.6f - 15;
    // 2,000 lines, the echo and the two red lines, below the empty first line.
    const float text = 24.0f * (1 + 2000 + 1 + 2);
    // 24 × 2,004 = 48,096 px of text less 184.2 px of view puts the scroll position at about
    // 47,911.8.
    EXPECT_NEAR(Terminal::ScrollPosition().y, text - view, 1.0f);  // whole pixels
    EXPECT_NE(Terminal::HistoryString().rfind("<color=#FF0000FF>Command not found: nosuchcommand\n"), std::string::npos);

    const int after = Terminal::HistoryLayouts();
    engine::Screen::SetSize(1000, 720);  // a new width lays it out again
    Step(1);
    // Exactly one more: the resize costs a single layout, not one for each frame or GUI event.
    EXPECT_EQ(Terminal::HistoryLayouts(), after + 1);
}

INSTANTIATE_TEST_SUITE_P(BothStartupOrders, TerminalGuiTest,
                         ::testing::Values(engine::StartupOrder::Registration, engine::StartupOrder::Reversed),
                         [](const auto& info) {
                             // Becomes the end of the test's name, where GoogleTest allows only
                             // letters, digits and underscores.
                             return info.param == engine::StartupOrder::Registration ? "Registration" : "Reversed";
                         });

}  // namespace
