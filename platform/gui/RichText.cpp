/*
 * Turns tagged text into plain text plus byte ranges of one style each. ParseRichText scans once,
 * copying ordinary characters and ending the current run at colour, bold and italic tags;
 * RichTagLength answers for a single position without building anything. Both must recognise the
 * same tags, or positions worked out with one will not fit the plain text made by the other.
 */
#include "platform/gui/RichText.h"

namespace engine {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes the result only on success. Six digits leave alpha at 1: #FF8000 gives 1, 128/255 (about
// 0.5), 0 and 1.
bool ParseHexColor(std::string_view v, Color& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        const int hi = Hex(v[1 + i * 2]), lo = Hex(v[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Takes digits and dots in any order, since the value is dropped and never converted.
bool IsSizeTag(std::string_view tag) {
    if (tag.size() < 6 || tag.substr(0, 5) != "size=") return false;
    for (char c : tag.substr(5))
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

bool IsStyleTag(std::string_view tag) {
    return tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || IsSizeTag(tag);
}

}  // namespace

size_t RichTagLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '<') return 0;
    const size_t end = text.find('>', at + 1);
    if (end == std::string_view::npos) return 0;
    const std::string_view tag = text.substr(at + 1, end - at - 1);
    Color c;
    const bool known = (tag.size() > 6 && tag.substr(0, 6) == "color=" && ParseHexColor(tag.substr(6), c)) ||
                       tag == "/color" || IsStyleTag(tag);
    return known ? end - at + 1 : 0;
}

void ParseRichText(std::string_view text, bool enabled, RichRuns& out) {
    out.plain.clear();
    out.runs.clear();
    // Empty text gives one empty run here, but no run at all when parsing is enabled.
    if (!enabled) {
        out.plain.assign(text);
        out.runs.push_back({0, out.plain.size(), false, {}, false, false});
        return;
    }
    struct Level {
        bool has;
        Color color;
    };
    Level stack[16];
    int depth = 0;
    int colorDepth = 0;  // open colour tags, also those past the stack
    Level current{false, {}};
    int bold = 0, italic = 0;
    size_t runStart = 0;
    // Ends the run with the style in force so far, so it must be called before colour, bold or
    // italic changes. Adjacent tags add no empty run.
    auto close = [&] {
        if (out.plain.size() > runStart)
            out.runs.push_back({runStart, out.plain.size(), current.has, current.color, bold > 0, italic > 0});
        runStart = out.plain.size();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, end - i - 1);
                Color c;
                bool known = true;
                if (tag.size() > 6 && tag.substr(0, 6) == "color=" && ParseHexColor(tag.substr(6), c)) {
                    close();
                    // Past 16 nested colours nothing is saved, but colorDepth still counts the
                    // tag, so its closing tag pops no outer level.
                    if (depth < 16) stack[depth++] = current;
                    ++colorDepth;
                    current = {true, c};
                } else if (tag == "/color") {
                    close();
                    if (colorDepth > 0 && colorDepth-- <= depth) current = depth > 0 ? stack[--depth] : Level{false, {}};
                } else if (tag == "b" || tag == "i") {
                    close();
                    ++(tag == "b" ? bold : italic);
                } else if (tag == "/b" || tag == "/i") {
                    close();
                    int& open = tag == "/b" ? bold : italic;
                    if (open > 0) --open;
                } else if (tag == "/size" || IsSizeTag(tag)) {
                } else {
                    known = false;
                }
                // A size tag gets here without ending the run, so the run continues across it.
                if (known) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // Of an unknown tag only the '<' is copied before the scan resumes, so a stray '<'
        // directly before a bold tag stays as text and the bold tag still works.
        out.plain.push_back(text[i]);
        ++i;
    }
    close();
}

}  // namespace engine
