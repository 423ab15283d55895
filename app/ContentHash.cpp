/*
 * Folds a content folder into one number. The matching files are listed by their path inside the
 * root and sorted, then each path and its bytes go into one running hash, so renaming a file
 * changes the result just as editing it does.
 */
#include "ContentHash.h"

#include "Hash64.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

namespace fs = std::filesystem;

namespace {

bool ShapesPlay(const fs::path& relative) {
    // The first folder of the path decides: sprites/a.json is left out, while
    // scenes/sprites/a.json is kept.
    const std::string top = relative.begin()->string();
    return relative.extension() == ".json" && top != "sprites" && top != "sounds";
}

// Relative paths in a fixed order, so that the hash does not follow the order a folder lists in.
std::vector<fs::path> PlayFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        fs::path relative = e.path().lexically_relative(root);
        if (ShapesPlay(relative)) files.push_back(relative);
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    return files;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open would leave an empty string, so without this check it would hash
    // like an empty file.
    if (in.bad() || !in.is_open()) throw std::runtime_error(file.string() + ": cannot read the file");
    return bytes;
}

} // namespace

uint64_t ContentHash(const fs::path& contentRoot) {
    Hash64 hash;
    for (const fs::path& relative : PlayFiles(contentRoot))
        hash.Text(relative.generic_string()).Text(Bytes(contentRoot / relative));
    return hash.Value();
}

} // namespace App
