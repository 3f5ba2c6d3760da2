#pragma once
// Styles of the immediate-mode GUI and the skin that names them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"

namespace engine {


// A copyable style: copies carry every field.
struct GuiStyle {
    std::string name;
    std::string font;       // a font name ("consola"); empty: the default font
    int fontSize = 0;       // pixels; 0: the default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
    bool wordWrap = false;
    bool richText = true;
    bool drawBackground = false;  // a box fills its rectangle with the background colour
    Color background{1, 1, 1, 1};  // multiplied by the GUI's background colour
    float padding = 0.0f;
};

// The named styles. A style's address is stable for the run, so identity tests hold.
class GuiSkin {
public:
    static GuiStyle& Label();
    static GuiStyle& Box();
    static GuiStyle& Button();
    static GuiStyle& TextField();
    // A named style ("Label", "box", "button", "textfield", case-insensitive), or null.
    static GuiStyle* Find(std::string_view name);
};

}  // namespace engine
