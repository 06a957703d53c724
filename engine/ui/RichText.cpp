/*
 * Turns a label's text into a flat list of characters, each carrying its own bold, colour and link
 * state. ParseRichText walks the bytes once: a recognized tag changes the running state and
 * produces no character, and the rest goes through DecodeUtf8, which moves the shared index
 * forward. Link ids are stored apart and referred to by index.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace eng {
namespace {

// Needs i below text.size() and moves it at least one byte, so the caller's loop ends. The bytes
// E2 82 AC give 0x2, then 0x82, then 0x20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end costs one byte, so decoding picks
    // up again at the very next one.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return code;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<Color> ParseHexColor(std::string_view value)
{
    value = Unquote(value);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    Color color{1.0f};
    // Seven characters give channels 0 to 2 and leave alpha at 1; nine add channel 3. The pair 80
    // becomes 8 * 16 + 0 = 128, stored as about 0.502.
    for (std::size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        int number = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = value[1 + channel * 2 + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            number = number * 16 + digit;
        }
        color[static_cast<int>(channel)] = static_cast<float>(number) / 255.0f;
    }
    return color;
}

} // namespace

void ParseRichText(std::string_view text, bool markup, RichTextRuns& out)
{
    out.Clear();
    // Bold counts its nesting and colours stack, so a closing tag returns to the outer state;
    // links do not nest, and /link ends the link outright.
    int boldDepth = 0;
    std::vector<Color> colors;
    int link = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    boldDepth = boldDepth > 0 ? boldDepth - 1 : 0;
                } else if (tag.starts_with("color=")) {
                    if (auto color = ParseHexColor(tag.substr(6))) {
                        colors.push_back(*color);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    if (!colors.empty()) {
                        colors.pop_back();
                    }
                } else if (tag.starts_with("link=")) {
                    // Taken before the id is appended, so it is the new entry's index; an id used
                    // twice gets two entries.
                    link = static_cast<int>(out.LinkIds.size());
                    out.LinkIds.emplace_back(Unquote(tag.substr(5)));
                } else if (tag == "/link") {
                    link = -1;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognized tag, or an opening bracket with no closing one after it, lands here with
        // i unmoved. One character is emitted and scanning resumes right behind it, so a real tag
        // inside the failed one is still found.
        RichChar c;
        c.Code = DecodeUtf8(text, i);
        c.Link = link;
        c.Bold = boldDepth > 0;
        if (!colors.empty()) {
            c.HasColor = true;
            c.Tint = colors.back();
        }
        out.Chars.push_back(c);
    }
}

} // namespace eng
