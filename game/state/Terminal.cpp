/*
 * Keeps the console's state in one object and works on it from two callbacks: the frame step opens
 * the console, the GUI step draws it and passes on key presses. Return sends the typed line
 * through SubmitText, which splits it, to ExecuteCommand, which runs a built-in or registered
 * command and appends the answer to the history. Each append raises a revision number, by which
 * the drawing code knows that its stored text layout is out of date. Init must have run before the
 * console can open by key.
 */
#include "game/state/Terminal.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "framework/engine/Runtime.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiTextLayout.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Startup.h"

namespace Game {

namespace {

// Answers are grey on success and red on failure or for an unknown command; kEcho marks the
// submitted line itself.
const engine::Color kGrey{0.75f, 0.75f, 0.75f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kEcho{0.5f, 0.5f, 0.5f, 1.0f};

// Everything that changes lives here, so that assigning a fresh State resets the console
// completely.
struct State {
    bool isOpen = false;
    std::string inputString;
    std::string historyString;
    std::vector<std::string> commandHistory;
    // 0 means not browsing; n means the nth newest line, at position size - n. With three lines, 1
    // reads position 2 and 3 reads position 0.
    int32_t commandHistoryIndex = 0;
    // Registration order, with a lookup by name.
    std::vector<std::pair<std::string, Terminal::CommandFunction>> commands;
    // The values are positions in `commands`, so entries there must not be removed or reordered
    // without rebuilding this map.
    std::unordered_map<std::string, size_t> commandIndex;

    // The GUI: styles made on the first draw, the history laid out once per change.
    bool stylesMade = false;
    engine::GuiStyle historyStyle, textFieldStyle, backgroundStyle;
    engine::Vec2 scrollPosition{0.0f, 0.0f};
    uint64_t historyRevision = 0;
    // Equal to historyRevision while historyLayout matches the current text.
    uint64_t laidOutRevision = 0;
    engine::GuiTextLayout historyLayout;
    int historyLayouts = 0;
    int32_t openedFrame = -1;  // its typing (the back-quote) stays out of the line
};

const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kInputBackground{0.1f, 0.1f, 0.1f, 1.0f};

// Built on first use, so a call made during static initialisation already finds it constructed.
State& S() {
    static State state;
    return state;
}

// Drops the registered commands as well, which must then be registered again. The object is
// assigned to, not replaced, so references from S() stay valid.
[[maybe_unused]] const int kReset = engine::ResetHooks::Add([] { S() = State(); });

// Changes only A to Z, whatever the locale; the bytes of multi-byte UTF-8 characters pass through
// untouched.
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
    // Checked before either container is written, so a refused name leaves both as they were.
    if (s.commandIndex.contains(name))
        throw engine::ArgumentError("An item with the same key has already been added. Key: " + name);
    // Must precede the append: the size is then the new entry's position, and the next line moves
    // the name away.
    s.commandIndex.emplace(name, s.commands.size());
    s.commands.emplace_back(std::move(name), std::move(function));
}

// The three short forms wrap the function in the full signature. Parameters typed after such a
// command are ignored, not refused.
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

// "Give  Ammo 5" gives the pieces "Give", "", "Ammo" and "5": the command becomes "give" and the
// parameters "Ammo" and "5". Parameters keep their case, and the empty piece from the double space
// is dropped.
std::string Terminal::SubmitText(std::string_view text) {
    const std::string_view trimmed = engine::text::TrimWhiteSpace(text);
    // The message goes to the caller only; no history line is added.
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
        // After the last piece, end equals the size, so start becomes size + 1 and the loop ends.
        start = end + 1;
    }
    return ExecuteCommand(command, parameters);
}

// Expects the name in lower case, as SubmitText passes it; "Help" given directly would not be
// found.
std::string Terminal::ExecuteCommand(std::string_view command, std::span<const std::string> parameters) {
    State& s = S();
    // The built-ins are tested before the table and match only without parameters. "help x"
    // therefore goes on to the registered commands.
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
            // A command that throws a standard exception counts as failed: its message replaces
            // any output written so far and is shown in red.
            engine::Log::Error(std::string("Command ") + std::string(command) + " failed: " + e.what());
            output = e.what();
            success = false;
        }
        AddLine(output, success ? kGrey : kRed);
        return output;
    }
    // The history also gets the hint about "help"; the returned text leaves it out.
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
    // Without this step HistoryHeight would keep the old layout and the new line would not show.
    ++S().historyRevision;
}

bool Terminal::IsOpen() noexcept { return S().isOpen; }
const std::string& Terminal::InputString() noexcept { return S().inputString; }
void Terminal::SetInputString(std::string text) { S().inputString = std::move(text); }
const std::string& Terminal::HistoryString() noexcept { return S().historyString; }
// A view into the stored lines, to be used at once: the next submitted line may move them in
// memory.
std::span<const std::string> Terminal::CommandHistory() noexcept { return S().commandHistory; }

// The history, the submitted lines and the scroll position stay for the next opening.
void Terminal::Close() {
    S().isOpen = false;
    S().inputString.clear();
}

engine::Vec2 Terminal::ScrollPosition() noexcept { return S().scrollPosition; }
int Terminal::HistoryLayouts() noexcept { return S().historyLayouts; }

void Terminal::Init() {
    Framework::Runtime::OnGUICallback.Subscribe(&Terminal::GuiStep);
    Framework::Runtime::UpdateCallback.Subscribe(&Terminal::FrameStep);
}

void Terminal::FrameStep() {
    State& s = S();
    if (!s.isOpen && engine::Input::GetKeyDown(engine::Key::BackQuote)) {
        s.isOpen = true;
        s.inputString.clear();
        // GuiStep compares this with the current frame to drop the text typed by the opening key.
        s.openedFrame = engine::Time::FrameCount();
    }
}

namespace {

// Runs once per State; a reset clears the flag, and the next draw makes the styles again.
void MakeStyles(State& s) {
    if (s.stylesMade) return;
    s.stylesMade = true;
    engine::GuiStyle text;
    text.font = "consola";
    text.fontSize = Terminal::FontSize;
    text.textColor = engine::Color::White();
    s.textFieldStyle = text;
    s.textFieldStyle.name = "Terminal Input";
    s.historyStyle = text;
    s.historyStyle.name = "Terminal History";
    s.historyStyle.alignment = engine::TextAnchor::LowerLeft;
    s.historyStyle.wordWrap = true;  // as it is measured
    s.backgroundStyle = engine::GuiSkin::Box();
    s.backgroundStyle.drawBackground = true;
    s.backgroundStyle.background = engine::Color::White();
}

// The history's height at the width, laid out again only when it or the width changed.
float HistoryHeight(State& s, float width) {
    if (!s.historyLayout.IsLaidOut() || s.laidOutRevision != s.historyRevision || s.historyLayout.Width() != width) {
        s.historyLayout.Layout(s.historyString, width, s.historyStyle);
        s.laidOutRevision = s.historyRevision;
        ++s.historyLayouts;
    }
    return s.historyLayout.Height();
}

}  // namespace

void Terminal::GuiStep() {
    State& s = S();
    if (!s.isOpen) return;
    MakeStyles(s);
    using engine::Gui;
    using engine::Rect;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float fontSize = static_cast<float>(FontSize);
    const Rect box(0.0f, 0.0f, w, h * 0.33f);
    const Rect input(MARGIN, box.height - fontSize * 1.6f, w - MARGIN * 2.0f, fontSize * 1.6f);
    const Rect view(MARGIN, 0.0f, w - MARGIN * 2.0f, box.height - input.height - MARGIN);
    const float contentWidth = w - MARGIN * 2.0f - 16.0f;
    // At least as high as the view, so that the lower-left alignment puts a short history at the
    // bottom, next to the input line.
    const Rect content(0.0f, 0.0f, contentWidth, std::max(HistoryHeight(s, contentWidth), view.height));

    Gui::SetBackgroundColor(kBlack);
    Gui::Box(box, {}, s.backgroundStyle);
    s.scrollPosition = Gui::BeginScrollView(view, s.scrollPosition, content);
    // Draws the stored layout, which the HistoryHeight call above has just brought up to date.
    Gui::Label(content, s.historyLayout, s.historyStyle);
    Gui::EndScrollView();
    Gui::SetBackgroundColor(engine::Color::White());
    Gui::SetBackgroundColor(kInputBackground);
    Gui::Box(Rect(0.0f, input.y, w, input.height), {}, s.backgroundStyle);
    std::string edited = Gui::TextField("InputField", input, s.inputString, s.textFieldStyle);
    // In the opening frame the edited text is thrown away, so the back-quote doesn't reach the
    // line.
    if (engine::Time::FrameCount() != s.openedFrame) s.inputString = std::move(edited);
    Gui::FocusControl("InputField");
    Gui::SetBackgroundColor(engine::Color::White());

    // Keys are handled after the text field, so Return submits the line with this pass's edits in
    // it.
    const engine::GuiEvent& event = Gui::CurrentEvent();
    if (event.kind != engine::GuiEventKind::KeyDown) return;
    OnKeyDown(event.key);
    // The submit has changed the history, so its height is taken anew: a height of 1000 in a view
    // of 303 scrolls to 697, the end.
    if (event.key == engine::Key::Return) s.scrollPosition.y = HistoryHeight(s, contentWidth) - view.height;
}

void Terminal::OnKeyDown(engine::Key key) {
    State& s = S();
    const int32_t count = static_cast<int32_t>(s.commandHistory.size());
    switch (key) {
        case engine::Key::Return: {
            // A copy, since "exit" and "quit" clear the input string while the command runs.
            const std::string line(engine::text::TrimWhiteSpace(s.inputString));
            // Comes before the submit so that the answer stands below its command.
            AddLine(line, kEcho);
            SubmitText(line);
            // Only a repeat of the newest line is skipped: a, a, b, a is stored as a, b, a.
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
            // Stops at the oldest line. The index is raised first, so the first press reads
            // position count - 1, the newest line.
            if (s.commandHistoryIndex < count) {
                ++s.commandHistoryIndex;
                s.inputString = s.commandHistory[static_cast<size_t>(count - s.commandHistoryIndex)];
            }
            break;
        case engine::Key::DownArrow:
            // Stops at the newest line, index 1; going down never brings back an empty input.
            if (s.commandHistoryIndex >= 2) {
                --s.commandHistoryIndex;
                s.inputString = s.commandHistory[static_cast<size_t>(count - s.commandHistoryIndex)];
            }
            break;
        default:
            // The text stays as it is, but the next Up starts from the newest line again.
            s.commandHistoryIndex = 0;
            break;
    }
}

ENGINE_STARTUP(Phase::AfterFirstScene, Terminal::Init);

}  // namespace Game
