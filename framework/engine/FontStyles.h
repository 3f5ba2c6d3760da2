#pragma once
// Label styles for the immediate-mode GUI, each copied from the skin's "Label" style on
// first use and kept (later changes to the skin do not reach them).
#include <optional>

#include "platform/gui/GuiStyle.h"

namespace Framework {

class FontStyles {
public:
    FontStyles() = delete;

    // Middle centre, bold.
    static engine::GuiStyle& Bold();
    // Middle centre.
    static engine::GuiStyle& Centered();
    static engine::GuiStyle& MiddleLeftAligned();
    static engine::GuiStyle& MiddleRightAligned();
    static engine::GuiStyle& TopLeftAligned();
    static engine::GuiStyle& TopRightAligned();

    // A new copy of the style with that font size.
    static engine::GuiStyle WithFontSize(const engine::GuiStyle& style, int fontSize);

private:
    static engine::GuiStyle& Make(std::optional<engine::GuiStyle>& field, engine::TextAnchor alignment, engine::FontStyle fontStyle);

    static inline std::optional<engine::GuiStyle> _bold;
    static inline std::optional<engine::GuiStyle> _centered;
    static inline std::optional<engine::GuiStyle> _middleLeftAligned;
    static inline std::optional<engine::GuiStyle> _middleRightAligned;
    static inline std::optional<engine::GuiStyle> _topLeftAligned;
    static inline std::optional<engine::GuiStyle> _topRightAligned;
};

}  // namespace Framework
