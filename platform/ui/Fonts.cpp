#include "platform/ui/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Text.h"

namespace engine {
namespace {

struct FaceInfo {
    const char* pattern;
    const char* family;
    const char* fallback;
};

FaceInfo Info(FontFace face) {
    switch (face) {
        case FontFace::Sans: return {"DejaVu Sans:style=Book", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        case FontFace::SansBold: return {"DejaVu Sans:style=Bold", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
        case FontFace::SansOblique:
            return {"DejaVu Sans:style=Oblique", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"};
        case FontFace::Mono: return {"DejaVu Sans Mono:style=Book", "DejaVu Sans Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};
        case FontFace::Cjk: return {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    }
    return {"DejaVu Sans", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::string Match(const FaceInfo& info) {
    std::string out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(info.pattern));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            // Only the family asked for; fontconfig otherwise offers any font.
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                std::string_view(reinterpret_cast<const char*>(family)) == info.family &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return out;
}

struct Registry {
    std::vector<char32_t> points;
    uint64_t version = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

std::string Fonts::FileOf(FontFace face) {
    const FaceInfo info = Info(face);
    std::string file = Match(info);
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) return file;
    if (std::filesystem::exists(info.fallback, ec)) return info.fallback;
    return {};
}

FontFace Fonts::FaceForName(std::string_view name) {
    std::string lower(name);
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
    while (pos < utf8.size()) {
        const char32_t cp = text::DecodeUtf8(utf8, pos);
        if (cp < 0x80) continue;
        auto& v = R().points;
        auto it = std::lower_bound(v.begin(), v.end(), cp);
        if (it != v.end() && *it == cp) continue;
        v.insert(it, cp);
        added = true;
    }
    if (added) ++R().version;
    return added;
}

const std::vector<char32_t>& Fonts::CodePoints() { return R().points; }
uint64_t Fonts::Version() noexcept { return R().version; }

}  // namespace engine
