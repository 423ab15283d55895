#pragma once
// The engine's control name of a browser key: letters and digits as the layout prints them (the
// KeyboardEvent's `key`), else by where the key sits (its `code`); empty for keys the engine does
// not name.
#include <string>

namespace Web::Platform {

std::string EngineKeyName(const std::string& code, const std::string& key);
// Keys the browser would act on itself (scrolling, focus moves) that the game uses instead.
bool IsGameKey(const std::string& engineName);

} // namespace Web::Platform
