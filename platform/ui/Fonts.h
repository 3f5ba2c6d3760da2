#pragma once
// Font files and the code points in use.
//
// Latin and digits come from DejaVu Sans (its Oblique and Bold faces for styled runs),
// Chinese from WenQuanYi Micro Hei (face 0 of its collection), and the console's font name
// "consola" answers DejaVu Sans Mono. The files are found once, with one fontconfig load for
// every face (falling back to the Debian paths), and each file is read once and kept for the
// run: every user shares those bytes (the GUI's atlas points at them, neither owning nor
// copying them). A missing file is one error line; the GUI then uses its built-in font.
//
// Glyph ranges are built from the texts the game registers (AddText): every fixed display
// string and every string loaded from data. A text with code points outside the atlas's base
// range (U+0020..U+00FF) that were not registered yet raises Version(); the GUI rebuilds its
// atlas between frames when it does. Registering known code points allocates nothing.
//
// Italic runs draw Latin from the Oblique face and slant the Chinese glyphs (IsCjk) by
// kCjkSlant, as the Chinese face has no italic.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Sans, SansBold, SansOblique, Mono, Cjk };

class Fonts {
public:
    static constexpr int kFaceCount = 5;
    // Horizontal shift per unit of glyph height for slanted (italic) Chinese glyphs.
    static constexpr float kCjkSlant = 0.2f;

    // The file of a face; empty when neither fontconfig nor the Debian path has it.
    static const std::string& FileOf(FontFace face);
    // The file's bytes, read on first use and kept for the run; empty when it is missing or
    // unreadable (one error line naming the face).
    static std::span<const uint8_t> Data(FontFace face);
    // The face a font name asks for: "consola" and other monospaced names give Mono; the
    // rest Sans.
    static FontFace FaceForName(std::string_view name);

    // Registers the code points of a UTF-8 text. Returns true when some were new.
    static bool AddText(std::string_view utf8);
    // Sorted, distinct code points registered so far outside the base range (U+0020..U+00FF).
    static const std::vector<char32_t>& CodePoints();
    // Rises whenever AddText brought new code points.
    static uint64_t Version() noexcept;
    // The first code point of the base range the atlas always holds, and the one past it.
    static constexpr char32_t kBaseBegin = 0x20, kBaseEnd = 0x100;

    // Chinese, Japanese and Korean scripts, their punctuation and full-width forms.
    static bool IsCjk(char32_t codePoint) noexcept;

    // How many times the font files were located and read (for tests: once each per run).
    static int LocateCount() noexcept;
    static int ReadCount() noexcept;
};

}  // namespace engine
