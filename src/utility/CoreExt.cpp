/*
 * Independent helpers for text, paths and numbers that keep no state of their own. The text
 * helpers work byte by byte with the C character functions, so they follow the C locale and do not
 * understand multi-byte characters. ReplaceWholeWord is the involved one: it walks the regex
 * matches itself so that it can pass over those InsideSprite recognises.
 */
#include "utility/CoreExt.h"

#include "engine/core/Log.h"
#include "utility/CRandom.h"
#include "utility/SceneExt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

namespace sightrun {
namespace {

constexpr std::string_view SpriteOpen = "<sprite>";
constexpr std::string_view SpriteClose = "</sprite>";

// The two look-arounds of the sprite rule: a match is inside a sprite tag when the last '<'
// before it opens "<sprite>", or the first '<' after it closes "</sprite>".
bool InsideSprite(std::string_view text, std::size_t begin, std::size_t end)
{
    // At 0 nothing precedes the match, and begin - 1 would wrap around.
    if (begin > 0) {
        const std::size_t open = text.rfind('<', begin - 1);
        // The size test requires the whole tag to end before the match. In "<sprite>coin</sprite>"
        // the match "coin" begins at 8 and the tag takes 0 to 7, so it counts as inside.
        if (open != std::string_view::npos && open + SpriteOpen.size() <= begin &&
            text.substr(open, SpriteOpen.size()) == SpriteOpen) {
            return true;
        }
    }
    const std::size_t close = text.find('<', end);
    return close != std::string_view::npos && text.substr(close, SpriteClose.size()) == SpriteClose;
}

} // namespace

std::string CoreExt::ToLowerFirstChar(std::string_view text)
{
    std::string result(text);
    // The cast is needed because the character functions are undefined for negative char values.
    if (!result.empty() && std::isupper(static_cast<unsigned char>(result[0]))) {
        result[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[0])));
    }
    return result;
}

std::string CoreExt::ToUpperFirstChar(std::string_view text)
{
    std::string result(text);
    if (!result.empty() && std::islower(static_cast<unsigned char>(result[0]))) {
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    }
    return result;
}

double CoreExt::NextDouble(CRandom& random, double minValue, double maxValue)
{
    // Uses one draw of the generator: 0.25 between 2 and 6 gives 3.
    return (maxValue - minValue) * random.NextDouble() + minValue;
}

bool CoreExt::IsAllLetters(std::string_view text)
{
    // Empty text counts as all letters, since no character fails the test.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::optional<std::string> CoreExt::GetRightPartOfPath(std::string_view path, std::string_view partName, bool exclude)
{
    std::vector<std::string_view> pieces;
    // Splits at '/' and keeps empty pieces, so "a/b/" becomes "a", "b" and "".
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        pieces.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    // Compares whole pieces, case included, and the first match wins.
    const auto found = std::find(pieces.begin(), pieces.end(), partName);
    if (found == pieces.end()) {
        return std::nullopt;
    }
    constexpr char Separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::size_t first = static_cast<std::size_t>(found - pieces.begin()) + (exclude ? 1 : 0);
    std::size_t last = pieces.size();
    // Drops the last piece, normally the file name, unless it ends in the platform's separator.
    // For "root/ui/shop/icon.png" and "ui" the pieces "ui" and "shop" are joined, or "shop" alone
    // with exclude. If partName is itself the dropped piece, the result is an empty string, not
    // nullopt.
    if (pieces.back().empty() || pieces.back().back() != Separator) {
        --last;
    }
    std::string joined;
    for (std::size_t i = first; i < last; ++i) {
        if (!joined.empty()) {
            joined += Separator;
        }
        joined += pieces[i];
    }
    return joined;
}

std::string CoreExt::ReplaceWholeWord(std::string_view text, std::string_view word, std::string_view replacement,
                                      std::regex_constants::syntax_option_type options)
{
    std::regex pattern;
    try {
        // The word goes in unescaped, so expression characters in it keep their special meaning.
        // An invalid expression is logged and the text comes back unchanged.
        pattern = std::regex("\\b" + std::string(word) + "\\b", options);
    } catch (const std::regex_error& error) {
        eng::Log::Error("{}ReplaceWholeWord: '{}' is not a valid expression ({})", SceneExt::TypeLogName<CoreExt>(),
                        word, error.what());
        return std::string(text);
    }
    const std::string format(replacement);
    std::string result;
    std::size_t copied = 0;
    using Iterator = std::regex_iterator<std::string_view::const_iterator>;
    for (Iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        const auto begin = static_cast<std::size_t>(it->position());
        const std::size_t stop = begin + static_cast<std::size_t>(it->length());
        if (InsideSprite(text, begin, stop)) {
            // Leaves copied where it is, so the skipped match is carried over with the next
            // stretch of plain text.
            continue;
        }
        result.append(text.substr(copied, begin - copied));
        // Expands references such as $& in the replacement, so a literal dollar sign has to be
        // written $$.
        result += it->format(format);
        copied = stop;
    }
    // Adds what follows the last replacement, or the whole text if there was none. For "a cat sat"
    // with cat to dog, the loop builds "a dog" with copied at 5, and this adds " sat".
    result.append(text.substr(copied));
    return result;
}

float CoreExt::Truncate(float value, int digits)
{
    // Works in double and cuts toward zero: 2.79 with one digit gives 2.7, and -2.79 gives -2.7.
    // Negative digits cut left of the point, so 1234 with -2 gives 1200.
    const double scale = std::pow(10.0, digits);
    return static_cast<float>(std::trunc(static_cast<double>(value) * scale) / scale);
}

} // namespace sightrun
