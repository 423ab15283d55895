#pragma once
// The hash of the content that shapes play: every JSON file of the content folder (scenes,
// templates, settings, materials, input assets), by its path inside the folder and its bytes.
// Pictures and sounds, and whatever lies under sprites/ and sounds/, change nothing that a
// replay depends on and are left out.
#include <cstdint>
#include <filesystem>

namespace App {

// Throws std::runtime_error naming a file that cannot be read.
uint64_t ContentHash(const std::filesystem::path& contentRoot);

} // namespace App
