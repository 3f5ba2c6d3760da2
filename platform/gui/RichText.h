#pragma once
// Styled runs of rich text: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nested, and
// bold <b> ... </b> and italic <i> ... </i> runs, nested in any order. <size=n> tags are
// recognised and dropped, and so is a closing tag with nothing open; any other tag stays as
// text. A run starts wherever the style changes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

struct RichRun {
    size_t begin = 0, end = 0;  // byte range in `plain`
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct RichRuns {
    std::string plain;
    std::vector<RichRun> runs;
};

// Fills `out` (reusing its storage). With `enabled` false the text is one plain run.
void ParseRichText(std::string_view text, bool enabled, RichRuns& out);

// The length in bytes of the recognised tag that starts at `at`, or 0 when none does.
size_t RichTagLength(std::string_view text, size_t at);

}  // namespace engine
