// The console's command line: parsing, the built-ins, answers and their colours, registration
// and browsing the submitted lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/Terminal.h"
#include "platform/core/Error.h"
#include "platform/input/testing.h"
#include "platform/scene/testing.h"

namespace {

using Game::Terminal;

class TerminalTest : public ::testing::Test {
protected:
    TerminalTest() {
        Terminal::RegisterCommand("GodMode", Terminal::CommandFunction([this](std::span<const std::string> p,
                                                                              std::string& out) {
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
        const size_t at = h.rfind("\n<color=#");
        const std::string line = h.substr(at + 9);
        return line.substr(0, 8) + "|" + line.substr(9, line.size() - 9 - 8);
    }

    engine::testing::Harness h;  // resets the console's static state
    std::vector<std::string> seen;
    int quietRuns = 0;
};

TEST_F(TerminalTest, LinesAreTrimmedSplitOnSpacesAndTheCommandLowerCased) {
    EXPECT_EQ(Terminal::SubmitText("\u00a0  GodMode \t"), "God Mode: ON");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(LastLine(), "BFBFBFFF|God Mode: ON");
    Terminal::SubmitText("godmode  a   B ");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(Terminal::SubmitText(" \u3000 "), "Empty command submitted");
    EXPECT_EQ(Terminal::SubmitText("hello"), "Hi");
    EXPECT_EQ(Terminal::SubmitText("quiet"), "");
    EXPECT_EQ(quietRuns, 1);
}

TEST_F(TerminalTest, FailuresUnknownCommandsAndThrowingCommandsAnswerInRed) {
    EXPECT_EQ(Terminal::SubmitText("fail"), "No.");
    EXPECT_EQ(LastLine(), "FF0000FF|No.");
    EXPECT_EQ(Terminal::SubmitText("help me"), "Command not found: help");
    EXPECT_EQ(LastLine(), "FF0000FF|Command not found: help\nType \"help\" to see commands");
    EXPECT_EQ(Terminal::SubmitText("boom"), "broken");
    EXPECT_EQ(LastLine(), "FF0000FF|broken");
}

TEST_F(TerminalTest, HelpListsCommandsInRegistrationOrderAndNamesAreUnique) {
    EXPECT_EQ(Terminal::SubmitText("HELP"), "COMMANDS:\ngodmode\nfail\nhello\nquiet\nboom");
    EXPECT_THROW(Terminal::RegisterCommand("GODMODE", Terminal::CommandFunction_NoParameters_NoOutput([] {})),
                 engine::ArgumentError);
}

TEST_F(TerminalTest, BackQuoteOpensExitAndEscapeClose) {
    engine::testing::InputScript input;
    input.At(0).Press(engine::Key::BackQuote);
    h.Frame();
    Terminal::FrameStep();
    ASSERT_TRUE(Terminal::IsOpen());
    EXPECT_EQ(Terminal::InputString(), "");
    Terminal::SetInputString("exit");
    Terminal::OnKeyDown(engine::Key::Return);
    EXPECT_FALSE(Terminal::IsOpen());
    h.Frame();
    Terminal::FrameStep();  // the key is still held: not a new press
    EXPECT_FALSE(Terminal::IsOpen());
    input.At(3).Release(engine::Key::BackQuote);
    input.At(4).Press(engine::Key::BackQuote);
    h.Run(3);
    Terminal::FrameStep();
    ASSERT_TRUE(Terminal::IsOpen());
    Terminal::SetInputString("half a line");
    Terminal::OnKeyDown(engine::Key::Escape);
    EXPECT_FALSE(Terminal::IsOpen());
    EXPECT_EQ(Terminal::InputString(), "");
}

TEST_F(TerminalTest, SubmittedLinesAreKeptOnceAndBrowsedNewestFirst) {
    for (const char* line : {"a", "b", "b", "  ", "c"}) {
        Terminal::SetInputString(line);
        Terminal::OnKeyDown(engine::Key::Return);
        EXPECT_EQ(Terminal::InputString(), "");
    }
    EXPECT_EQ(std::vector<std::string>(Terminal::CommandHistory().begin(), Terminal::CommandHistory().end()),
              (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::string> seenLines;
    for (engine::Key k : {engine::Key::UpArrow, engine::Key::UpArrow, engine::Key::DownArrow, engine::Key::DownArrow,
                          engine::Key::UpArrow, engine::Key::UpArrow, engine::Key::UpArrow, engine::Key::UpArrow}) {
        Terminal::OnKeyDown(k);
        seenLines.push_back(Terminal::InputString());
    }
    EXPECT_EQ(seenLines, (std::vector<std::string>{"c", "b", "c", "c", "b", "a", "a", "a"}));
    Terminal::OnKeyDown(engine::Key::A);  // stops browsing
    Terminal::OnKeyDown(engine::Key::UpArrow);
    EXPECT_EQ(Terminal::InputString(), "c");
}

}  // namespace
