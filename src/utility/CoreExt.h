#pragma once
// Text and number helpers of the utility library. Letters and case are ASCII: the game's own
// texts are keys and identifiers, never translated prose.

#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace sightrun {

class CRandom;

class CoreExt {
public:
    CoreExt() = delete;

    /// `text` with its first character lowered when it is an upper-case letter.
    static std::string ToLowerFirstChar(std::string_view text);
    /// `text` with its first character raised when it is a lower-case letter.
    static std::string ToUpperFirstChar(std::string_view text);
    /// A double in [minValue, maxValue) drawn from `random`.
    static double NextDouble(CRandom& random, double minValue, double maxValue);
    /// Whether every character is a letter; true for the empty text.
    static bool IsAllLetters(std::string_view text);
    /// Whether the text is missing (null) or empty.
    static bool NullEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool NullEmpty(std::string_view text) { return text.empty(); }
    /// The part of a "/"-separated path from the piece `partName` on (from the piece after it
    /// when `exclude` is set), joined with the platform's directory separator; the last piece is
    /// left out unless it ends with that separator. None when `partName` is not a piece.
    static std::optional<std::string> GetRightPartOfPath(std::string_view path, std::string_view partName,
                                                         bool exclude);
    /// Replaces the whole-word matches of `word` (a regular expression, used as given) that are
    /// not inside <sprite>...</sprite> tags. `replacement` may use "$&" and "$1" like any regex
    /// replacement. A `word` that is not a valid expression leaves the text unchanged, with an error
    /// logged.
    static std::string ReplaceWholeWord(std::string_view text, std::string_view word, std::string_view replacement,
                                        std::regex_constants::syntax_option_type options = std::regex::ECMAScript);
    /// `value` cut toward zero to `digits` decimals.
    static float Truncate(float value, int digits);
};

} // namespace sightrun
