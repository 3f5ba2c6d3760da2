#include "game/state/Terminal.h"

#include <exception>
#include <unordered_map>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"

namespace Game {

namespace {

const engine::Color kGrey{0.75f, 0.75f, 0.75f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kEcho{0.5f, 0.5f, 0.5f, 1.0f};

struct State {
    bool isOpen = false;
    std::string inputString;
    std::string historyString;
    std::vector<std::string> commandHistory;
    int32_t commandHistoryIndex = 0;
    // Registration order, with a lookup by name.
    std::vector<std::pair<std::string, Terminal::CommandFunction>> commands;
    std::unordered_map<std::string, size_t> commandIndex;
};

State& S() {
    static State state;
    return state;
}

[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { S() = State(); });

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

void Terminal::RegisterCommand(std::string_view command, CommandFunction function) {
    State& s = S();
    std::string name = AsciiLower(command);
    if (s.commandIndex.contains(name))
        throw engine::ArgumentError("An item with the same key has already been added. Key: " + name);
    s.commandIndex.emplace(name, s.commands.size());
    s.commands.emplace_back(std::move(name), std::move(function));
}

void Terminal::RegisterCommand(std::string_view command, CommandFunction_NoParameters function) {
    RegisterCommand(command, CommandFunction([f = std::move(function)](std::span<const std::string>,
                                                                        std::string& output) { return f(output); }));
}

void Terminal::RegisterCommand(std::string_view command, CommandFunction_NoParameters_AlwaysSuccess function) {
    RegisterCommand(command, CommandFunction([f = std::move(function)](std::span<const std::string>,
                                                                        std::string& output) {
                        output = f();
                        return true;
                    }));
}

void Terminal::RegisterCommand(std::string_view command, CommandFunction_NoParameters_NoOutput function) {
    RegisterCommand(command, CommandFunction([f = std::move(function)](std::span<const std::string>,
                                                                        std::string& output) {
                        f();
                        output.clear();
                        return true;
                    }));
}

std::string Terminal::SubmitText(std::string_view text) {
    const std::string_view trimmed = engine::text::TrimWhiteSpace(text);
    if (trimmed.empty()) return "Empty command submitted";
    std::string command;
    std::vector<std::string> parameters;
    bool first = true;
    size_t start = 0;
    while (start <= trimmed.size()) {
        size_t end = trimmed.find(' ', start);
        if (end == std::string_view::npos) end = trimmed.size();
        const std::string_view piece = engine::text::TrimWhiteSpace(trimmed.substr(start, end - start));
        if (first) {
            command = AsciiLower(piece);
            first = false;
        } else if (!piece.empty()) {
            parameters.emplace_back(piece);
        }
        start = end + 1;
    }
    return ExecuteCommand(command, parameters);
}

std::string Terminal::ExecuteCommand(std::string_view command, std::span<const std::string> parameters) {
    State& s = S();
    if ((command == "exit" || command == "quit") && parameters.empty()) {
        Close();
        return {};
    }
    if (command == "help" && parameters.empty()) {
        std::string output = "COMMANDS:";
        for (const auto& entry : s.commands) output += "\n" + entry.first;
        AddLine(output, kGrey);
        return output;
    }
    const auto found = s.commandIndex.find(std::string(command));
    if (found != s.commandIndex.end()) {
        std::string output;
        bool success = false;
        try {
            // A copy: the command may register or reset commands.
            const CommandFunction function = s.commands[found->second].second;
            success = function(parameters, output);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Command ") + std::string(command) + " failed: " + e.what());
            output = e.what();
            success = false;
        }
        AddLine(output, success ? kGrey : kRed);
        return output;
    }
    AddLine("Command not found: " + std::string(command) + "\nType \"help\" to see commands", kRed);
    return "Command not found: " + std::string(command);
}

void Terminal::AddLine(std::string_view text, const engine::Color& colour) {
    std::string& history = S().historyString;
    history += "\n<color=#";
    history += colour.ToHex();
    history += ">";
    history += text;
    history += "</color>";
}

bool Terminal::IsOpen() noexcept { return S().isOpen; }
const std::string& Terminal::InputString() noexcept { return S().inputString; }
void Terminal::SetInputString(std::string text) { S().inputString = std::move(text); }
const std::string& Terminal::HistoryString() noexcept { return S().historyString; }
std::span<const std::string> Terminal::CommandHistory() noexcept { return S().commandHistory; }

void Terminal::Close() {
    S().isOpen = false;
    S().inputString.clear();
}

void Terminal::FrameStep() {
    State& s = S();
    if (!s.isOpen && engine::Input::GetKeyDown(engine::Key::BackQuote)) {
        s.isOpen = true;
        s.inputString.clear();
    }
}

void Terminal::OnKeyDown(engine::Key key) {
    State& s = S();
    const int32_t count = static_cast<int32_t>(s.commandHistory.size());
    switch (key) {
        case engine::Key::Return: {
            const std::string line(engine::text::TrimWhiteSpace(s.inputString));
            AddLine(line, kEcho);
            SubmitText(line);
            if (!line.empty() && (s.commandHistory.empty() || s.commandHistory.back() != line))
                s.commandHistory.push_back(line);
            s.commandHistoryIndex = 0;
            s.inputString.clear();
            break;
        }
        case engine::Key::Escape:
            Close();
            break;
        case engine::Key::UpArrow:
            if (s.commandHistoryIndex < count) {
                ++s.commandHistoryIndex;
                s.inputString = s.commandHistory[static_cast<size_t>(count - s.commandHistoryIndex)];
            }
            break;
        case engine::Key::DownArrow:
            if (s.commandHistoryIndex >= 2) {
                --s.commandHistoryIndex;
                s.inputString = s.commandHistory[static_cast<size_t>(count - s.commandHistoryIndex)];
            }
            break;
        default:
            s.commandHistoryIndex = 0;
            break;
    }
}

}  // namespace Game
