#pragma once
// Finds the UI font, DejaVu Sans, where Debian's fonts-dejavu-core (and other systems' DejaVu
// packages) put it. The game ships no font of its own.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Frontend::Text {

class FontMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the font is looked for, in order: each XDG data folder ($XDG_DATA_DIRS, by default
// /usr/local/share and /usr/share) under fonts/truetype/dejavu, then the layouts of other systems.
std::vector<std::filesystem::path> FontCandidates();

// The first candidate that is a regular file; throws FontMissing naming the places looked at and
// the package to install.
std::filesystem::path FindDejaVuSans(const std::vector<std::filesystem::path>& candidates = FontCandidates());

} // namespace Frontend::Text
