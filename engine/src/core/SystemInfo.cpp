/*
 * Supplies an identifier of 32 lowercase hex digits that persists between runs in a file under the
 * persistent data folder. A request is answered from the cache if the folder still matches, then
 * from the file, and otherwise with a newly made id that is written back. File trouble ends in a
 * warning and a usable id.
 */
#include "engine/core/SystemInfo.h"

#include "engine/content/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

namespace Engine {

namespace {
// Four 32-bit words at eight hex digits each, which is what NewDeviceId produces.
constexpr size_t kDigits = 32;

// The folder is stored with the id so that a changed data path misses the cache.
struct DeviceIdCache {
    std::filesystem::path folder;
    std::string id;
};

// Forgotten on Runtime::Reset, which stands for a restart: the next start reads the file again.
std::optional<DeviceIdCache>& Cache() {
    // The initializer runs once, so repeated calls register a single reset hook.
    static std::optional<DeviceIdCache> cache = [] {
        Runtime::AddResetHook([] { Cache().reset(); });
        return std::optional<DeviceIdCache>{};
    }();
    return cache;
}

// Uppercase digits fail too, so a file holding them is treated as unusable.
bool IsDeviceId(const std::string& text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The operating system's entropy, not the game's generator: not game logic, and never the same twice.
std::string NewDeviceId() {
    std::random_device entropy;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        // Eight digits and the terminator; the zero padding keeps the length fixed, so 0x1f
        // becomes "0000001f".
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<uint32_t>(entropy()));
        id += hex;
    }
    return id;
}

// The id the file holds, or nullopt (with a warning when something unusable is there).
std::optional<std::string> ReadKept(const std::filesystem::path& file) {
    FileReadResult read = TryReadTextFile(file, FileKind::Save);
    if (read.status == FileReadResult::Status::Missing) return std::nullopt;
    if (read.status == FileReadResult::Status::Failed) {
        Log::Warning("Cannot read the device identifier in " + file.string() + " (" + read.reason +
                     "); a new one replaces it");
        return std::nullopt;
    }
    std::string text = read.text;
    // Removes the one line break Keep appends; a second one would fail the length check.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (IsDeviceId(text)) return text;
    Log::Warning(file.string() + " holds no device identifier; a new one replaces it");
    return std::nullopt;
}

void Keep(const std::filesystem::path& file, const std::string& id) {
    FileReplaceResult written = ReplaceFile(file, id + "\n");
    if (!written.replaced)
        Log::Warning("Cannot keep the device identifier in " + file.string() + " (" + written.step + ": " +
                     written.reason + "); it lasts for this run only");
}
} // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    const std::filesystem::path& folder = Application::PersistentDataPath();
    auto& cache = Cache();
    if (cache && cache->folder == folder) return cache->id;
    const std::filesystem::path file = folder / kDeviceIdFile;
    std::optional<std::string> id = ReadKept(file);
    if (!id) {
        id = NewDeviceId();
        Keep(file, *id);
    }
    // Cached even if Keep failed, so later calls in this run still get the same id.
    cache = DeviceIdCache{folder, *id};
    return *id;
}

} // namespace Engine
