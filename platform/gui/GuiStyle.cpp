/*
 * Holds four built-in styles as function-local statics, each made at its accessor's first call and
 * kept at one address. The accessors return mutable references, so a change made through one shows
 * in each later use of that style. Find compares against the styles' current name fields, not
 * against fixed keys.
 */
#include "platform/gui/GuiStyle.h"

#include <string>

namespace engine {
namespace {

GuiStyle Make(std::string name, TextAnchor anchor, bool background, bool wrap) {
    GuiStyle s;
    s.name = std::move(name);
    s.alignment = anchor;
    s.drawBackground = background;
    s.wordWrap = wrap;
    // Only styles that fill a background get an inset: 4 for box and button, 0 for label and text
    // field.
    s.padding = background ? 4.0f : 0.0f;
    return s;
}

// Folds only A to Z; other bytes, including those of UTF-8 sequences, must match exactly.
bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

GuiStyle& GuiSkin::Label() {
    static GuiStyle s = Make("label", TextAnchor::UpperLeft, false, true);
    return s;
}
GuiStyle& GuiSkin::Box() {
    static GuiStyle s = [] {
        GuiStyle b = Make("box", TextAnchor::UpperCenter, true, false);
        b.background = Color{0.1f, 0.1f, 0.1f, 0.8f};
        return b;
    }();
    return s;
}
GuiStyle& GuiSkin::Button() {
    static GuiStyle s = [] {
        GuiStyle b = Make("button", TextAnchor::MiddleCenter, true, false);
        b.background = Color{0.25f, 0.25f, 0.25f, 1.0f};
        return b;
    }();
    return s;
}
GuiStyle& GuiSkin::TextField() {
    static GuiStyle s = Make("textfield", TextAnchor::UpperLeft, false, false);
    return s;
}

GuiStyle* GuiSkin::Find(std::string_view name) {
    for (GuiStyle* s : {&Label(), &Box(), &Button(), &TextField()})
        if (SameAscii(s->name, name)) return s;
    return nullptr;
}

}  // namespace engine
