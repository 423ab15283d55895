/*
 * Builds an ordered list of paths where DejaVuSans.ttf may be installed, then picks the first that
 * is a regular file. FindDejaVuSans takes the list as a parameter, so a caller can pass
 * FontCandidates() or paths of its own, and it throws FontMissing naming the paths tried when none
 * fits.
 */
#include "frontend/text/FontLocator.h"

#include <cstdlib>
#include <sstream>

namespace Frontend::Text {

namespace {
constexpr const char* kFontFile = "DejaVuSans.ttf";

std::vector<std::filesystem::path> DataDirs() {
    const char* env = std::getenv("XDG_DATA_DIRS");
    // An unset and an empty variable both fall back to the two default directories.
    std::string dirs = env && *env ? env : "/usr/local/share:/usr/share";
    std::vector<std::filesystem::path> out;
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty()) out.emplace_back(dir);
    return out;
}
} // namespace

std::vector<std::filesystem::path> FontCandidates() {
    std::vector<std::filesystem::path> out;
    for (const auto& dir : DataDirs()) out.push_back(dir / "fonts" / "truetype" / "dejavu" / kFontFile);
    out.emplace_back(std::filesystem::path("/usr/share/fonts/TTF") / kFontFile);
    out.emplace_back(std::filesystem::path("/usr/share/fonts/dejavu-sans-fonts") / kFontFile);
    out.emplace_back(std::filesystem::path("/usr/share/fonts/dejavu") / kFontFile);
    return out;
}

std::filesystem::path FindDejaVuSans(const std::vector<std::filesystem::path>& candidates) {
    // With an error code, a path that cannot be examined counts as no match instead of throwing.
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    std::string looked;
    for (const auto& c : candidates) looked += (looked.empty() ? "" : ", ") + c.string();
    throw FontMissing("The font DejaVu Sans (DejaVuSans.ttf) is missing; looked in " + looked +
                      ". Install the Debian package fonts-dejavu-core (scripts/install-deps.sh does).");
}

} // namespace Frontend::Text
