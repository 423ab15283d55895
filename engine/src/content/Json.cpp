#include "engine/content/Json.h"

#include "engine/core/Exceptions.h"

namespace Engine {

Json ParseJson(const std::string& text, const std::string& file, FileKind) {
    // Every kind parses alike for now; a limit per kind (nesting depth) belongs here.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentException(file + ": malformed JSON: " + e.what());
    }
}

} // namespace Engine
