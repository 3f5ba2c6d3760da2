/*
 * Keeps parsed runs and wrapped lines so that a text can be drawn repeatedly without being laid
 * out again.
 */
#include "platform/gui/GuiTextLayout.h"

#include "platform/gui/GuiText.h"

namespace engine {

void GuiTextLayout::Layout(std::string_view text, float width, const GuiStyle& style) {
    detail::TextLook look = detail::LookFor(style);
    // Wraps whatever the style says. Width 200 with padding 4 wraps at 192, and three 16-pixel
    // lines give height 56.
    look.wrap = true;
    ParseRichText(text, look.rich, runs_);
    detail::LayoutLines(runs_, look, width - 2.0f * style.padding, lines_);
    width_ = width;
    lineHeight_ = look.size * look.lineSpacing;
    height_ = static_cast<float>(lines_.size()) * lineHeight_ + 2.0f * style.padding;
    laidOut_ = true;
}

void GuiTextLayout::Clear() noexcept {
    runs_.plain.clear();
    runs_.runs.clear();
    lines_.clear();
    width_ = height_ = lineHeight_ = 0.0f;
    laidOut_ = false;
}

}  // namespace engine
