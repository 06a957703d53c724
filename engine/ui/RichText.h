#pragma once
// The markup a text label understands: <b>..</b> (bold), <color=#RRGGBB> or <color=#RRGGBBAA>
// ..</color>, and <link="id">..</link> (a span that pointer hit tests report by its id). Quotes
// around values are optional. Anything else that looks like a tag is shown as written.

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RichChar {
    char32_t Code = 0;
    int Link = -1; ///< index into `RichTextRuns::LinkIds`, or -1
    bool Bold = false;
    bool HasColor = false;
    Color Tint{1.0f}; ///< the <color> value, when `HasColor`
};

struct RichTextRuns {
    std::vector<RichChar> Chars;
    std::vector<std::string> LinkIds;

    void Clear()
    {
        Chars.clear();
        LinkIds.clear();
    }
};

/// Decodes UTF-8 `text` into `out` (cleared first); with `markup` false every character is plain.
/// Invalid UTF-8 bytes become U+FFFD.
void ParseRichText(std::string_view text, bool markup, RichTextRuns& out);

} // namespace eng
