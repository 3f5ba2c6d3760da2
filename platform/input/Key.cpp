/*
 * Maps key codes to names and back through one table of strings indexed by code. The table is
 * filled once, at the first lookup that needs it, from a list of single keys plus loops over runs
 * of consecutive codes. KeyName reads a slot directly and KeyFromName searches the same slots, so
 * the two agree on spelling.
 */
#include "platform/input/Key.h"

#include <array>
#include <string>

namespace engine {
namespace {

struct NamedKey {
    Key key;
    std::string_view name;
};

// Keys outside the runs that Tables fills by loop. A key added to the enum needs a row here unless
// a loop covers it; otherwise KeyName gives "None" for it.
constexpr NamedKey kNamed[] = {
    {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"}, {Key::Clear, "Clear"}, {Key::Return, "Return"},
    {Key::Pause, "Pause"}, {Key::Escape, "Escape"}, {Key::Space, "Space"}, {Key::Quote, "Quote"},
    {Key::Comma, "Comma"}, {Key::Minus, "Minus"}, {Key::Period, "Period"}, {Key::Slash, "Slash"},
    {Key::Semicolon, "Semicolon"}, {Key::Equals, "Equals"}, {Key::LeftBracket, "LeftBracket"},
    {Key::Backslash, "Backslash"}, {Key::RightBracket, "RightBracket"}, {Key::BackQuote, "BackQuote"},
    {Key::Delete, "Delete"}, {Key::KeypadPeriod, "KeypadPeriod"}, {Key::KeypadDivide, "KeypadDivide"},
    {Key::KeypadMultiply, "KeypadMultiply"}, {Key::KeypadMinus, "KeypadMinus"}, {Key::KeypadPlus, "KeypadPlus"},
    {Key::KeypadEnter, "KeypadEnter"}, {Key::KeypadEquals, "KeypadEquals"}, {Key::UpArrow, "UpArrow"},
    {Key::DownArrow, "DownArrow"}, {Key::RightArrow, "RightArrow"}, {Key::LeftArrow, "LeftArrow"},
    {Key::Insert, "Insert"}, {Key::Home, "Home"}, {Key::End, "End"}, {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"}, {Key::Numlock, "Numlock"}, {Key::CapsLock, "CapsLock"},
    {Key::ScrollLock, "ScrollLock"}, {Key::RightShift, "RightShift"}, {Key::LeftShift, "LeftShift"},
    {Key::RightControl, "RightControl"}, {Key::LeftControl, "LeftControl"}, {Key::RightAlt, "RightAlt"},
    {Key::LeftAlt, "LeftAlt"}, {Key::RightCommand, "RightCommand"}, {Key::LeftCommand, "LeftCommand"},
    {Key::LeftWindows, "LeftWindows"}, {Key::RightWindows, "RightWindows"}, {Key::AltGr, "AltGr"},
    {Key::Help, "Help"}, {Key::Print, "Print"}, {Key::SysReq, "SysReq"}, {Key::Break, "Break"},
    {Key::Menu, "Menu"},
};

// Names of the ranges: letters, digits, keypad digits and F-keys.
struct Tables {
    // One slot per code; a slot left empty marks a code without a name.
    std::array<std::string, kKeyCodeCount> names;
    Tables() {
        for (const auto& n : kNamed) names[static_cast<size_t>(n.key)] = std::string(n.name);
        // The codes are lowercase ASCII but the names are uppercase: i = 16 puts "Q" at 113.
        for (int i = 0; i < 26; ++i) names[static_cast<size_t>(97 + i)] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) {
            const std::string digit = std::to_string(i);
            names[static_cast<size_t>(48 + i)] = "Alpha" + digit;
            names[static_cast<size_t>(256 + i)] = "Keypad" + digit;
        }
        // F1 is 282, so i = 4 puts "F5" at 286.
        for (int i = 0; i < 15; ++i) {
            const std::string number = std::to_string(i + 1);
            names[static_cast<size_t>(282 + i)] = "F" + number;
        }
    }
};

const Tables& T() {
    static const Tables t;
    return t;
}

}  // namespace

// The view points into the static table or at a literal, so it does not depend on the caller's
// data.
std::string_view KeyName(Key key) noexcept {
    const auto code = static_cast<int32_t>(key);
    if (code <= 0 || code >= kKeyCodeCount) return "None";
    const std::string& n = T().names[static_cast<size_t>(code)];
    return n.empty() ? std::string_view("None") : std::string_view(n);
}

// Scans the codes upwards with a case-sensitive compare: "F5" gives 286, while "f5" gives
// Key::None, and so does "None", which no slot holds.
Key KeyFromName(std::string_view name) noexcept {
    for (int32_t code = 1; code < kKeyCodeCount; ++code)
        if (T().names[static_cast<size_t>(code)] == name) return static_cast<Key>(code);
    return Key::None;
}

}  // namespace engine
