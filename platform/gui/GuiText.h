#pragma once
// Internal to the GUI: the font atlas over the shared font files, and the one text path that
// lays out and emits styled text for GUI labels, UI labels and world text.
//
// The atlas is built on first use (after start-up has registered its texts, so once) and
// rebuilt between frames only when new code points were registered. Its fonts point at the
// bytes Fonts keeps: the atlas neither owns nor copies them.
#include <imgui.h>

#include <span>
#include <string_view>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/gui/GuiTextLayout.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextAnchor.h"

namespace engine::detail {

// Builds the atlas when none is built, and with `rebuild` when new code points came since.
// Nothing happens without a context or while the atlas is locked inside a frame.
void EnsureAtlas(bool rebuild);
// Forgets the atlas's fonts (the context that held them is gone).
void ForgetAtlas() noexcept;
bool AtlasBuilt() noexcept;
// The Fonts::Version() the atlas was built at, and how many builds ran.
uint64_t AtlasVersion() noexcept;
int AtlasBuildCount() noexcept;
// The atlas font for a face and style (null before the first build).
ImFont* AtlasFont(FontFace face, bool bold, bool italic);
// True when every font source of the atlas points at Fonts' own bytes.
bool AtlasSharesFontFiles();

struct TextLook {
    FontFace face = FontFace::Sans;
    bool bold = false;
    bool italic = false;
    float size = 16.0f;         // pixels of layout space
    float lineSpacing = 1.0f;   // line height = size × spacing
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;          // at the box width
    bool rich = true;
    Color color = Color::White();  // runs without a colour tag
    Color tint = Color::White();   // multiplies every run
};

// The look of a GUI style (size 0: Gui::kDefaultFontSize).
TextLook LookFor(const GuiStyle& style);

// Lays the text out in the box (layout space: x right, y down, from `origin`) and emits its
// glyphs into `dl`, whose texture must be the atlas. Lines break at '\n' and, with wrap, where
// the next word would pass the box width. Italic Latin comes from the oblique face; italic
// Chinese is slanted. Returns the number of lines.
int EmitText(ImDrawList& dl, std::string_view text, const TextLook& look, Vec2 origin, Vec2 box);
// The widest line and the height (lines × line height) of the text laid out at `wrapWidth`
// (no wrapping when it is 0 or the look does not wrap).
Vec2 MeasureTextBlock(std::string_view text, const TextLook& look, float wrapWidth);

// Breaks the runs' plain text into lines as EmitText does (wrapped at `wrapWidth` when it is
// above 0), with each line's width and first run.
void LayoutLines(const RichRuns& runs, const TextLook& look, float wrapWidth, std::vector<GuiTextLine>& out);
// Emits laid-out lines in the box as EmitText would place them, only those that reach into
// [clipTop, clipBottom) (layout space). Returns the number emitted.
int EmitLines(ImDrawList& dl, const RichRuns& runs, std::span<const GuiTextLine> lines, const TextLook& look,
               Vec2 origin, Vec2 box, float clipTop, float clipBottom);

// Maps the positions of the vertices from `begin` to the end of the buffer (layout space to
// GUI space, with rotation, projection or shear).
template <class F>
void MapVertices(ImDrawList& dl, int begin, F&& map) {
    for (int i = begin; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer.Data[i];
        const Vec2 p = map(Vec2{v.pos.x, v.pos.y});
        v.pos = ImVec2(p.x, p.y);
    }
}

ImU32 ToImColor(const Color& c);

}  // namespace engine::detail
