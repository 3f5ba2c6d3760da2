/*
 * Finds the font files, loads their bytes on demand and collects the code points that texts need
 * beyond the base range. Data asks FileOf for a path, and FileOf runs Locate, which does its
 * search only once for all faces. AddText works apart from the files: it keeps a sorted list and
 * raises a version when the list grows. Everything lives in one static FontState, so returned
 * references and spans point into storage that lasts for the run.
 */
#include "platform/ui/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace engine {
namespace {

// `family` is what the match must report back, `fallback` is the path tried when fontconfig gives
// nothing usable, and `label` appears only in log messages.
struct FaceInfo {
    const char* pattern;
    const char* family;
    const char* fallback;
    const char* label;
};

// Indexed by the value of FontFace, so the order here must follow the enum.
constexpr std::array<FaceInfo, Fonts::kFaceCount> kFaces{{
    {"DejaVu Sans:style=Book", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans"},
    {"DejaVu Sans:style=Bold", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans Bold"},
    {"DejaVu Sans:style=Oblique", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
     "DejaVu Sans Oblique"},
    {"DejaVu Sans Mono:style=Book", "DejaVu Sans Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
     "DejaVu Sans Mono"},
    {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "WenQuanYi Micro Hei"},
}};

struct FaceFile {
    std::string path;
    std::vector<uint8_t> bytes;
    // Means "tried", not "succeeded": a failed read is neither repeated nor logged again.
    bool read = false;
};

struct FontState {
    bool located = false;
    std::array<FaceFile, Fonts::kFaceCount> files;
    // Kept sorted and free of duplicates, which the binary search in AddText relies on.
    std::vector<char32_t> points;
    uint64_t version = 0;
    int locateCount = 0;
    int readCount = 0;
};

FontState& F() {
    static FontState f;
    return f;
}

// The file fontconfig gives for a pattern, only when it is the family asked for (fontconfig
// otherwise offers any font).
std::string Match(FcConfig* config, const FaceInfo& info) {
    std::string out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(info.pattern));
    if (!pattern) return out;
    // Both substitutions are needed before FcFontMatch, which expects a pattern completed with the
    // configured and default values.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // The strings belong to `match`, so the path is copied into `out` before that pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(family)) == info.family &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            out = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return out;
}

// Every face in one fontconfig load.
void Locate() {
    FontState& f = F();
    if (f.located) return;
    // Set before the search, so even a search that finds nothing is not run again.
    f.located = true;
    ++f.locateCount;
    // A configuration of its own, destroyed below. If it cannot be loaded, the fixed paths are
    // still tried.
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::error_code ec;
    for (size_t i = 0; i < kFaces.size(); ++i) {
        std::string file = config ? Match(config, kFaces[i]) : std::string();
        // Fontconfig may list a file that is gone; clearing the name lets the fallback have its
        // turn. The error_code overload keeps exists from throwing.
        if (file.empty() || !std::filesystem::exists(file, ec)) file.clear();
        if (file.empty() && std::filesystem::exists(kFaces[i].fallback, ec)) file = kFaces[i].fallback;
        f.files[i].path = std::move(file);
    }
    if (config) FcConfigDestroy(config);
}

// Half open: U+00FF is inside, U+0100 is not.
bool InBase(char32_t cp) noexcept { return cp >= Fonts::kBaseBegin && cp < Fonts::kBaseEnd; }

}  // namespace

const std::string& Fonts::FileOf(FontFace face) {
    Locate();
    return F().files[static_cast<size_t>(face)].path;
}

std::span<const uint8_t> Fonts::Data(FontFace face) {
    // The array never moves, so this reference stays good across the FileOf call below.
    FaceFile& file = F().files[static_cast<size_t>(face)];
    if (!file.read) {
        file.read = true;
        const std::string& path = FileOf(face);
        const char* label = kFaces[static_cast<size_t>(face)].label;
        if (path.empty()) {
            Log::Error(std::string("No font file for ") + label + "; the built-in font stands in");
        } else {
            // Counts attempts, including those that fail.
            ++F().readCount;
            std::ifstream in(path, std::ios::binary);
            std::error_code ec;
            const auto size = std::filesystem::file_size(path, ec);
            // All or nothing: an empty file, an unknown size or a short read leaves no bytes, and
            // the check below reports it.
            if (in && !ec && size > 0) {
                file.bytes.resize(static_cast<size_t>(size));
                in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(size));
                if (!in) file.bytes.clear();
            }
            if (file.bytes.empty())
                Log::Error("The font file " + path + " (" + label + ") cannot be read; the built-in font stands in");
        }
    }
    // The vector is not changed after the first call, so the span stays valid for later users.
    return file.bytes;
}

FontFace Fonts::FaceForName(std::string_view name) {
    std::string lower(name);
    // Only ASCII letters are lowered, which suffices for the names compared here: "DejaVu Sans
    // Mono" gives Mono, "Arial" gives Sans.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "consola" || lower == "consolas" || lower.find("mono") != std::string::npos ||
        lower.find("courier") != std::string::npos)
        return FontFace::Mono;
    return FontFace::Sans;
}

bool Fonts::AddText(std::string_view utf8) {
    bool added = false;
    size_t pos = 0;
    auto& v = F().points;
    while (pos < utf8.size()) {
        // Moves `pos` past the character, which is what ends the loop.
        const char32_t cp = text::DecodeUtf8(utf8, pos);
        // The first test also drops control characters such as newline, which lie below the base
        // range.
        if (cp < 0x80 || InBase(cp)) continue;
        // The insertion point doubles as the duplicate check. With U+4E2D stored, the text "é文"
        // skips é (U+00E9, in the base range) and inserts U+6587 after it.
        auto it = std::lower_bound(v.begin(), v.end(), cp);
        if (it != v.end() && *it == cp) continue;
        v.insert(it, cp);
        added = true;
    }
    // One step per call however many points were new, so a long text causes a single version
    // change.
    if (added) ++F().version;
    return added;
}

// A live reference: a later AddText may change the contents and invalidate iterators into them.
const std::vector<char32_t>& Fonts::CodePoints() { return F().points; }
uint64_t Fonts::Version() noexcept { return F().version; }

// Both ends of each range are included; U+4E2D falls in the first one, U+00E9 in none.
bool Fonts::IsCjk(char32_t cp) noexcept {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||   // radicals, punctuation, kana, unified ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||   // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||   // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
           (cp >= 0x20000 && cp <= 0x2FA1F);  // supplementary ideographs
}

int Fonts::LocateCount() noexcept { return F().locateCount; }
int Fonts::ReadCount() noexcept { return F().readCount; }

}  // namespace engine
