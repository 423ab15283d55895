#pragma once
// The JSON types of content and saves, and parsing the text of one file.
#include "engine/content/Files.h"
#include "engine/content/JsonFwd.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

// Parses the text of one file of the given kind; throws ContentException naming the file.
Json ParseJson(const std::string& text, const std::string& file, FileKind kind);

} // namespace Engine
