#include "engine/content/Json.h"

#include "engine/content/JsonValue.h"
#include "engine/core/Exceptions.h"

#include <string_view>

namespace Engine {

namespace {
// The byte at which arrays and objects first nest deeper than maxDepth, if they do. A scan of
// the text alone, before any parser or value recursion: brackets inside strings do not count.
std::optional<size_t> TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}
} // namespace

Json ParseJson(const std::string& text, const std::string& file, FileKind kind) {
    const int maxDepth = LimitsOf(kind).maxDepth;
    if (auto at = TooDeepAt(text, maxDepth))
        throw ContentException(file + ": malformed JSON: nested deeper than " + std::to_string(maxDepth) +
                               " levels at byte " + std::to_string(*at));
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // A syntax error or a number beyond a double ("1e400"). The parser's message quotes the
        // text it last read, which may be long or hold anything.
        throw ContentException(file + ": malformed JSON: " + Escaped(e.what()));
    }
}

} // namespace Engine
