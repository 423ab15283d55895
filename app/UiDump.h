#pragma once
// What the player would see of the UI at one moment, as one JSON object (README, --dump-ui):
// the screen, every active canvas element and world text, the outlines away from their resting
// width and every animator's state. Tests and bug reports read it; the window's tests compare
// their pictures with it.
#include <engine/content/JsonFwd.h>

#include <filesystem>
#include <string>

namespace App {

Engine::OrderedJson UiDump();

// Replaces the file whole; false with the reason when it cannot.
bool WriteUiDump(const std::filesystem::path& file, std::string& reason);

} // namespace App
