#pragma once
// Rich text laid out once: its runs, its lines at a wrap width and its height. Text that
// changes seldom (a long history) is laid out when it changes and drawn at every pass; the
// drawing emits only the lines inside the clip, such as a scroll view's visible part.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/gui/RichText.h"

namespace engine {

struct GuiTextLine {
    size_t begin = 0, end = 0;  // byte range in the plain text
    size_t firstRun = 0;        // the first run that reaches into the line
    float width = 0.0f;
};

class GuiTextLayout {
public:
    // Lays the text out in the style's font and size, wrapped at `width` less the padding,
    // as Gui::MeasureHeight measures it.
    void Layout(std::string_view text, float width, const GuiStyle& style);
    // Forgets the text (a later Layout is needed before drawing shows anything).
    void Clear() noexcept;

    bool IsLaidOut() const noexcept { return laidOut_; }
    // The width it was laid out at.
    float Width() const noexcept { return width_; }
    // Lines × line height, with the padding: what Gui::MeasureHeight gives.
    float Height() const noexcept { return height_; }
    float LineHeight() const noexcept { return lineHeight_; }
    std::span<const GuiTextLine> Lines() const noexcept { return lines_; }
    const RichRuns& Runs() const noexcept { return runs_; }

private:
    RichRuns runs_;
    std::vector<GuiTextLine> lines_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float lineHeight_ = 0.0f;
    bool laidOut_ = false;
};

}  // namespace engine
