#pragma once
// The debug console: a typed command line that runs registered commands and shows their
// answers in a coloured history. It knows only "help", "exit" and "quit"; the cheats register
// everything else. Static, main thread.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace Game {

class Terminal {
public:
    Terminal() = delete;

    // Runs with the parameters; true on success, with the answer in `output`.
    using CommandFunction = std::function<bool(std::span<const std::string> parameters, std::string& output)>;
    using CommandFunction_NoParameters = std::function<bool(std::string& output)>;
    using CommandFunction_NoParameters_AlwaysSuccess = std::function<std::string()>;
    using CommandFunction_NoParameters_NoOutput = std::function<void()>;

    // Stored under the lower-case name; a name registered twice throws ArgumentError.
    static void RegisterCommand(std::string_view command, CommandFunction function);
    static void RegisterCommand(std::string_view command, CommandFunction_NoParameters function);
    static void RegisterCommand(std::string_view command, CommandFunction_NoParameters_AlwaysSuccess function);
    static void RegisterCommand(std::string_view command, CommandFunction_NoParameters_NoOutput function);

    // Trims by Unicode white space, splits on ' ', lower-cases the command (ASCII) and runs it.
    static std::string SubmitText(std::string_view text);
    static std::string ExecuteCommand(std::string_view command, std::span<const std::string> parameters);
    // Appends a line break and the text in the colour (rich text, RRGGBBAA).
    static void AddLine(std::string_view text, const engine::Color& colour);

    static bool IsOpen() noexcept;
    // Hooks the GUI step and the frame step on the update pump.
    static void Init();
    // Opens the console when the back-quote (tilde) key went down this frame.
    static void FrameStep();
    // While open: the box over the top third, the history in a scroll view, the focused
    // "InputField" and, in a key-down pass, the key (OnKeyDown). The history's layout is kept
    // until the history or the width changes.
    static void GuiStep();
    // A key going down while the console is open: Return submits, Escape closes, the arrows
    // browse the submitted lines, any other key stops browsing.
    static void OnKeyDown(engine::Key key);

    static const std::string& InputString() noexcept;
    static void SetInputString(std::string text);
    static const std::string& HistoryString() noexcept;
    static std::span<const std::string> CommandHistory() noexcept;
    static engine::Vec2 ScrollPosition() noexcept;
    // How many times the history was laid out.
    static int HistoryLayouts() noexcept;

    static constexpr float MARGIN = 15.0f;
    static constexpr int32_t FontSize = 24;

private:
    static void Close();
};

}  // namespace Game
