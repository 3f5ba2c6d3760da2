/*
 * Turns styled text into glyph quads in an ImGui draw list, using one font atlas whose state sits
 * in a single static object. ParseRichText yields plain bytes and style runs, ForEachLine splits
 * the bytes into lines, and each line is then measured or emitted run by run in the font AtlasFont
 * picks. EmitText and MeasureTextBlock repeat this per call in a shared scratch buffer, so they
 * must not overlap, on one thread or several. LayoutLines and EmitLines divide the same work, so a
 * stored layout is redrawn without parsing or wrapping again.
 */
#include "platform/gui/GuiText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RichText.h"

namespace engine::detail {
namespace {

// Glyphs are rasterised once at this size and scaled when drawn: 16-pixel text uses 16 / 32 = 0.5.
constexpr float kAtlasFontSize = 32.0f;

struct Atlas {
    ImFontAtlas* built = nullptr;  // the atlas the fonts below belong to
    ImFont* faces[Fonts::kFaceCount] = {};
    // ImGui keeps a pointer to these ranges, not a copy, so they must live as long as the fonts
    // do.
    ImVector<ImWchar> ranges;
    uint64_t version = 0;
    int builds = 0;
    RichRuns runs;  // scratch of the text path
};

Atlas& A() {
    static Atlas a;
    return a;
}

// Adds a font over bytes the atlas must neither copy nor free: ImGui copies data it does not
// own, so the config claims ownership for the add and gives it back at once.
ImFont* AddShared(ImFontAtlas& atlas, std::span<const uint8_t> data, bool merge) {
    ImFontConfig cfg;
    cfg.FontData = const_cast<uint8_t*>(data.data());
    cfg.FontDataSize = static_cast<int>(data.size());
    cfg.FontDataOwnedByAtlas = true;
    cfg.SizePixels = kAtlasFontSize;
    cfg.OversampleH = 1;
    cfg.MergeMode = merge;
    cfg.GlyphRanges = A().ranges.Data;
    ImFont* font = atlas.AddFont(&cfg);
    atlas.ConfigData.back().FontDataOwnedByAtlas = false;
    return font;
}

// Replaces all fonts of the atlas, so ImFont pointers given out earlier become invalid. The
// Chinese source has to be added straight after each face, because merge mode joins the font added
// last.
void Build(ImFontAtlas& atlas) {
    Atlas& a = A();
    atlas.Clear();
    a.ranges.clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    for (char32_t cp : Fonts::CodePoints())
        if (cp <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(cp));
    builder.BuildRanges(&a.ranges);

    const std::span<const uint8_t> cjk = Fonts::Data(FontFace::Cjk);
    for (FontFace face : {FontFace::Sans, FontFace::SansBold, FontFace::SansOblique, FontFace::Mono}) {
        const std::span<const uint8_t> data = Fonts::Data(face);
        ImFont* font = nullptr;
        if (!data.empty()) {
            font = AddShared(atlas, data, false);
        } else {
            // A face without bytes falls back to ImGui's built-in font, whose data the atlas owns;
            // AtlasSharesFontFiles then returns false.
            ImFontConfig cfg;
            cfg.SizePixels = kAtlasFontSize;
            font = atlas.AddFontDefault(&cfg);
        }
        // Chinese joins every face; the face's own glyphs win where both have one.
        if (!cjk.empty()) AddShared(atlas, cjk, true);
        a.faces[static_cast<int>(face)] = font;
    }
    // Slot 0 already has the Chinese glyphs merged in, so this face needs no font of its own.
    a.faces[static_cast<int>(FontFace::Cjk)] = a.faces[0];
    atlas.Build();
    a.built = &atlas;
    a.version = Fonts::Version();
    ++a.builds;
    // Code points above 0xFFFF were kept out of the ranges and are reported without a lookup. The
    // lookup avoids the fallback glyph, which would hide a gap.
    for (char32_t cp : Fonts::CodePoints())
        if (cp > 0xFFFF || !a.faces[0]->FindGlyphNoFallback(static_cast<ImWchar>(cp))) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            Log::Once(std::string("gui.glyph.") + hex, LogLevel::Warning, std::string("The fonts have no glyph for ") + hex);
        }
}

// Lines of `[begin, end)`: split at '\n', and with a width, wrapped before the word that
// passes it (a word wider than the line is cut).
template <class F>
int ForEachLine(const ImFont& font, float size, const char* begin, const char* end, float width, F&& visit) {
    const float scale = size / font.FontSize;
    int lines = 0;
    const char* s = begin;
    // The test is <= so that empty text still gives one line and a final newline gives an empty
    // last one: "a\n" makes two lines.
    while (s <= end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        if (!lineEnd) lineEnd = end;
        const char* p = s;
        do {
            const char* cut = lineEnd;
            if (width > 0.0f) {
                cut = font.CalcWordWrapPositionA(scale, p, lineEnd, width);
                if (cut == p && p < lineEnd) cut = p + 1;  // always progress
            }
            visit(p, cut);
            ++lines;
            // Spaces at a wrap are dropped so the next line does not start with them; spaces right
            // after a '\n' are kept.
            p = cut;
            while (p < lineEnd && *p == ' ') ++p;
        } while (p < lineEnd);
        s = lineEnd + 1;
    }
    return lines;
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Calls visit(font, colour, italic, from, to) for the parts of the runs inside [a, b).
template <class F>
void ForEachSegment(const RichRuns& runs, const TextLook& look, const char* base, const char* a, const char* b, F&& visit) {
    for (const RichRun& run : runs.runs) {
        // Run bounds are byte offsets into the plain text. Clamping keeps the shared part: run [0,
        // 5) on line [3, 8) gives [3, 5).
        const char* s = std::max(base + run.begin, a);
        const char* e = std::min(base + run.end, b);
        if (s >= e) continue;
        const bool italic = look.italic || run.italic;
        ImFont* font = AtlasFont(look.face, look.bold || run.bold, italic);
        // A run's own colour replaces the look's colour, while the tint multiplies whichever was
        // chosen.
        visit(*font, Mul(run.hasColor ? run.color : look.color, look.tint), italic, s, e);
    }
}

// Sums the runs separately because bold and oblique faces have their own advances. It must pick
// the same fonts as the emitting pass, or centred and right-aligned lines would be misplaced.
float LineWidth(const RichRuns& runs, const TextLook& look, const char* base, const char* a, const char* b) {
    float width = 0.0f;
    ForEachSegment(runs, look, base, a, b, [&](ImFont& font, const Color&, bool, const char* s, const char* e) {
        width += font.CalcTextSizeA(look.size, FLT_MAX, 0.0f, s, e).x;
    });
    return width;
}

// The same from the line's first run, stopping at the first run past the line.
template <class F>
void ForEachLineSegment(const RichRuns& runs, const TextLook& look, const GuiTextLine& line, F&& visit) {
    const char* base = runs.plain.data();
    for (size_t r = line.firstRun; r < runs.runs.size(); ++r) {
        const RichRun& run = runs.runs[r];
        // Runs are taken to be in text order, so the first non-empty one that starts at or past
        // the line's end finishes the walk; empty runs do not stop it.
        if (run.begin >= line.end && run.end > run.begin) break;
        const size_t s = std::max(run.begin, line.begin), e = std::min(run.end, line.end);
        if (s >= e) continue;
        const bool italic = look.italic || run.italic;
        ImFont* font = AtlasFont(look.face, look.bold || run.bold, italic);
        visit(*font, Mul(run.hasColor ? run.color : look.color, look.tint), italic, base + s, base + e);
    }
}

// Returns the pen position after the last glyph, which the caller passes back as x for the next
// run of the line.
float EmitSegment(ImDrawList& dl, const ImFont& font, float size, ImU32 colour, bool italic, float x, float y,
                  const char* s, const char* e) {
    const float scale = size / font.FontSize;
    const float baseline = y + font.Ascent * scale;
    const std::string_view text(s, static_cast<size_t>(e - s));
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = text::DecodeUtf8(text, pos);
        if (cp == '\r') continue;
        // Larger code points take the fallback glyph, since a cast to a 16-bit ImWchar would
        // select an unrelated one: 0x1F600 would become 0xF600.
        const ImFontGlyph* g = font.FindGlyph(cp <= 0xFFFF ? static_cast<ImWchar>(cp) : font.FallbackChar);
        if (!g) continue;
        // Blank glyphs such as the space add no vertices but still advance the pen.
        if (g->Visible) {
            const float x0 = x + g->X0 * scale, x1 = x + g->X1 * scale;
            const float y0 = y + g->Y0 * scale, y1 = y + g->Y1 * scale;
            // Read before PrimReserve grows the buffer, so the slant below moves only this glyph's
            // four vertices. A corner 10 pixels above the baseline shifts by 10 * kCjkSlant; one
            // on the baseline stays.
            const int first = dl.VtxBuffer.Size;
            dl.PrimReserve(6, 4);
            dl.PrimQuadUV(ImVec2(x0, y0), ImVec2(x1, y0), ImVec2(x1, y1), ImVec2(x0, y1), ImVec2(g->U0, g->V0),
                          ImVec2(g->U1, g->V0), ImVec2(g->U1, g->V1), ImVec2(g->U0, g->V1), colour);
            // The Chinese face has no italic: slant its glyphs about the baseline.
            if (italic && Fonts::IsCjk(cp))
                MapVertices(dl, first, [&](Vec2 p) { return Vec2{p.x + (baseline - p.y) * Fonts::kCjkSlant, p.y}; });
        }
        x += g->AdvanceX * scale;
    }
    return x;
}

}  // namespace

// Padding is not carried into the look, so a caller that honours it has to shrink the width
// itself, as GuiTextLayout::Layout does.
TextLook LookFor(const GuiStyle& style) {
    detail::TextLook look;
    look.face = Fonts::FaceForName(style.font);
    look.bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    look.italic = style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic;
    look.size = static_cast<float>(style.fontSize > 0 ? style.fontSize : Gui::kDefaultFontSize);
    look.alignment = style.alignment;
    look.wrap = style.wordWrap;
    look.rich = style.richText;
    look.color = style.textColor;
    return look;
}

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(math::Saturate(c.r), math::Saturate(c.g), math::Saturate(c.b), math::Saturate(c.a)));
}

void EnsureAtlas(bool rebuild) {
    if (!ImGui::GetCurrentContext()) return;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.Locked) return;
    Atlas& a = A();
    // An atlas other than the one last built, as after a context change, is built in either mode.
    // A newer Fonts version counts only with `rebuild`, so plain lookups keep using the existing
    // fonts.
    if (a.built == &atlas && !(rebuild && a.version != Fonts::Version())) return;
    Build(atlas);
}

// Clearing `built` forces a build at the next use, even if a new atlas happens to get the old
// address. The version and build count are kept.
void ForgetAtlas() noexcept {
    Atlas& a = A();
    a.built = nullptr;
    for (ImFont*& f : a.faces) f = nullptr;
}

bool AtlasBuilt() noexcept { return A().built != nullptr; }
uint64_t AtlasVersion() noexcept { return A().version; }
int AtlasBuildCount() noexcept { return A().builds; }

ImFont* AtlasFont(FontFace face, bool bold, bool italic) {
    EnsureAtlas(false);
    Atlas& a = A();
    // Bold wins over italic: bold italic text uses the bold face, and only its Chinese glyphs are
    // slanted later. Mono ignores both flags.
    if (face == FontFace::Sans || face == FontFace::Cjk) {
        if (bold)
            face = FontFace::SansBold;
        else if (italic)
            face = FontFace::SansOblique;
    }
    ImFont* f = a.faces[static_cast<int>(face)];
    return f ? f : a.faces[0];
}

// Compares addresses, not contents, so a copy with equal bytes still fails.
bool AtlasSharesFontFiles() {
    if (!A().built) return false;
    const ImFontAtlas& atlas = *A().built;
    for (const ImFontConfig& cfg : atlas.ConfigData) {
        if (cfg.FontDataOwnedByAtlas) return false;
        bool shared = false;
        for (int f = 0; f < Fonts::kFaceCount; ++f)
            shared |= cfg.FontData == Fonts::Data(static_cast<FontFace>(f)).data();
        if (!shared) return false;
    }
    return true;
}

int EmitText(ImDrawList& dl, std::string_view text, const TextLook& look, Vec2 origin, Vec2 box) {
    ImFont* base = AtlasFont(look.face, look.bold, look.italic);
    if (!base || text.empty()) return 0;
    Atlas& a = A();
    ParseRichText(text, look.rich, a.runs);
    const char* begin = a.runs.plain.data();
    const char* end = begin + a.runs.plain.size();
    const float wrap = look.wrap ? box.x : 0.0f;
    const float lineHeight = look.size * look.lineSpacing;
    // This pass only counts lines, because middle and bottom alignment need the total height
    // before the first line can be placed.
    const int lines = ForEachLine(*base, look.size, begin, end, wrap, [](const char*, const char*) {});
    const int anchor = static_cast<int>(look.alignment);
    // Relies on TextAnchor counting row by row: value 4 gives row 1, column 1, centred both ways.
    // Three 16-pixel lines in a box 100 high then start (100 - 48) * 0.5 = 26 below the origin;
    // text taller than the box starts above it.
    const int row = anchor / 3, col = anchor % 3;
    const float total = static_cast<float>(lines) * lineHeight;
    float y = origin.y + (row == 1 ? (box.y - total) * 0.5f : row == 2 ? box.y - total : 0.0f);
    ForEachLine(*base, look.size, begin, end, wrap, [&](const char* la, const char* lb) {
        const float width = LineWidth(a.runs, look, begin, la, lb);
        float x = origin.x + (col == 1 ? (box.x - width) * 0.5f : col == 2 ? box.x - width : 0.0f);
        ForEachSegment(a.runs, look, begin, la, lb, [&](ImFont& font, const Color& c, bool italic, const char* s, const char* e) {
            x = EmitSegment(dl, font, look.size, ToImColor(c), italic, x, y, s, e);
        });
        y += lineHeight;
    });
    return lines;
}

void LayoutLines(const RichRuns& runs, const TextLook& look, float wrapWidth, std::vector<GuiTextLine>& out) {
    out.clear();
    ImFont* base = AtlasFont(look.face, look.bold, look.italic);
    if (!base) return;
    const char* begin = runs.plain.data();
    // Lines come in text order, so this cursor only moves forward. With runs [0, 4) and [4, 9), a
    // line starting at 3 keeps run 0 and one starting at 4 moves to run 1.
    size_t run = 0;
    ForEachLine(*base, look.size, begin, begin + runs.plain.size(), wrapWidth, [&](const char* la, const char* lb) {
        GuiTextLine line;
        line.begin = static_cast<size_t>(la - begin);
        line.end = static_cast<size_t>(lb - begin);
        while (run + 1 < runs.runs.size() && runs.runs[run].end <= line.begin) ++run;
        line.firstRun = run;
        ForEachLineSegment(runs, look, line, [&](ImFont& font, const Color&, bool, const char* s, const char* e) {
            line.width += font.CalcTextSizeA(look.size, FLT_MAX, 0.0f, s, e).x;
        });
        out.push_back(line);
    });
}

// The lines must come from LayoutLines over these same runs, with a look of the same face and
// size, since their offsets and widths are used as stored.
int EmitLines(ImDrawList& dl, const RichRuns& runs, std::span<const GuiTextLine> lines, const TextLook& look,
               Vec2 origin, Vec2 box, float clipTop, float clipBottom) {
    if (lines.empty() || !AtlasFont(look.face, look.bold, look.italic)) return 0;
    const float lineHeight = look.size * look.lineSpacing;
    if (!(lineHeight > 0.0f)) return 0;
    const int anchor = static_cast<int>(look.alignment);
    const int row = anchor / 3, col = anchor % 3;
    // Counts all lines, not just the visible ones, so the clip does not shift the text.
    const float total = static_cast<float>(lines.size()) * lineHeight;
    const float top = origin.y + (row == 1 ? (box.y - total) * 0.5f : row == 2 ? box.y - total : 0.0f);
    // Lines share one height, so the visible ones are found by division.
    const auto index = [&](double v) -> size_t {
        if (!(v > 0.0)) return 0;  // NaN too
        return v >= static_cast<double>(lines.size()) ? lines.size() : static_cast<size_t>(v);
    };
    const size_t from = index(std::floor((static_cast<double>(clipTop) - static_cast<double>(top)) / static_cast<double>(lineHeight)));
    const size_t to = index(std::ceil((static_cast<double>(clipBottom) - static_cast<double>(top)) / static_cast<double>(lineHeight)));
    for (size_t i = from; i < to; ++i) {
        const GuiTextLine& line = lines[i];
        float x = origin.x + (col == 1 ? (box.x - line.width) * 0.5f : col == 2 ? box.x - line.width : 0.0f);
        const float y = top + static_cast<float>(i) * lineHeight;
        ForEachLineSegment(runs, look, line, [&](ImFont& font, const Color& c, bool italic, const char* s, const char* e) {
            x = EmitSegment(dl, font, look.size, ToImColor(c), italic, x, y, s, e);
        });
    }
    // The test keeps an inverted clip from wrapping the unsigned difference.
    return static_cast<int>(to > from ? to - from : 0);
}

// Empty text measures as one line, {0, 16} at size 16 and spacing 1, although EmitText returns 0
// for it.
Vec2 MeasureTextBlock(std::string_view text, const TextLook& look, float wrapWidth) {
    ImFont* base = AtlasFont(look.face, look.bold, look.italic);
    if (!base) return {};
    Atlas& a = A();
    ParseRichText(text, look.rich, a.runs);
    const char* begin = a.runs.plain.data();
    float widest = 0.0f;
    const int lines = ForEachLine(*base, look.size, begin, begin + a.runs.plain.size(), look.wrap ? wrapWidth : 0.0f,
                                  [&](const char* la, const char* lb) {
                                      widest = std::max(widest, LineWidth(a.runs, look, begin, la, lb));
                                  });
    return {widest, static_cast<float>(lines) * look.size * look.lineSpacing};
}

}  // namespace engine::detail
