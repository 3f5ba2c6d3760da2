#pragma once
// Font files and the code points in use.
//
// Latin and digits come from DejaVu Sans (its Oblique and Bold faces for styled runs),
// Chinese from WenQuanYi Micro Hei, and the console's font name "consola" answers DejaVu
// Sans Mono. Glyph ranges are built from the texts the game registers (AddText): every
// fixed display string and every string loaded from data. A text that brings new code
// points marks the atlas for a rebuild, which the GUI does between frames.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Sans, SansBold, SansOblique, Mono, Cjk };

class Fonts {
public:
    // The file of a face: found through fontconfig, else at the Debian path. Empty when
    // neither exists.
    static std::string FileOf(FontFace face);
    // The face a font name asks for: "consola" and other monospaced names give Mono; the
    // rest Sans.
    static FontFace FaceForName(std::string_view name);

    // Registers the code points of a UTF-8 text. Returns true when some were new.
    static bool AddText(std::string_view utf8);
    // Sorted, distinct code points outside ASCII registered so far.
    static const std::vector<char32_t>& CodePoints();
    // Increases whenever AddText brought new code points.
    static uint64_t Version() noexcept;
};

}  // namespace engine
