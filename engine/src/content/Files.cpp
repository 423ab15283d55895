#include "engine/content/Files.h"

#include "engine/core/Exceptions.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine {

namespace fs = std::filesystem;

namespace {
// Saves are a few kilobytes; content files a few hundred (ContentCaps). Both caps leave room
// for growth while keeping a hostile file from taking the machine's memory.
constexpr uint64_t kSaveBytes = 1u << 20;
constexpr uint64_t kReplayBytes = 16u << 20;
// A save is three levels deep; the deepest content (objects in children in objects) a few dozen.
constexpr int kSaveDepth = 32;
constexpr int kContentDepth = 160;
ContentCaps& Caps() {
    static ContentCaps caps;
    return caps;
}
} // namespace

const ContentCaps& ContentCapsInForce() { return Caps(); }
void ContentCapsInForce(const ContentCaps& caps) { Caps() = caps; }

const char* ToString(FileKind kind) {
    switch (kind) {
    case FileKind::Scene:
        return "scene";
    case FileKind::Template:
        return "template";
    case FileKind::Settings:
        return "settings asset";
    case FileKind::Material:
        return "material";
    case FileKind::Animator:
        return "animator controller";
    case FileKind::Input:
        return "input asset";
    case FileKind::Save:
        return "save";
    case FileKind::Replay:
        return "replay";
    case FileKind::Sound:
        return "sound";
    }
    return "?";
}

FileLimits LimitsOf(FileKind kind) {
    FileLimits limits;
    const bool save = kind == FileKind::Save;
    limits.followSymlinks = !save;
    // A replay is the player's, not designer content: a raised content cap leaves it alone.
    limits.maxBytes = save ? kSaveBytes : kind == FileKind::Replay ? kReplayBytes : Caps().maxBytes;
    // A replay handed over is flat JSON however long its run: no deeper than a save.
    limits.maxDepth = save || kind == FileKind::Replay ? kSaveDepth : kContentDepth;
    return limits;
}

namespace {
FileReadResult Failed(std::string reason) {
    return {FileReadResult::Status::Failed, {}, std::move(reason)};
}

FileReadResult TooLarge(uint64_t max) {
    return {FileReadResult::Status::TooLarge, {}, "larger than " + std::to_string(max) + " bytes"};
}

// Closes on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Non-blocking, so that opening a pipe with no writer returns at once and is refused by its type.
int OpenForReading(const fs::path& path, const FileLimits& limits) {
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (!limits.followSymlinks) flags |= O_NOFOLLOW;
    return ::open(path.c_str(), flags);
}

std::string OpenFailure(int error, const FileLimits& limits) {
    if (error == ELOOP && !limits.followSymlinks) return "a symbolic link, which is not read";
    return std::strerror(error);
}

// Never more than max bytes: the size reported at opening may be stale, or not known (0) at all.
FileReadResult ReadBounded(int fd, uint64_t expected, uint64_t max) {
    std::string text;
    text.reserve(static_cast<size_t>(expected));
    std::array<char, 65536> buffer;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed(std::strerror(errno));
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > max) return TooLarge(max);
        text.append(buffer.data(), static_cast<size_t>(n));
    }
    return {FileReadResult::Status::Read, std::move(text), {}};
}
} // namespace

FileReadResult TryReadTextFile(const fs::path& path, FileKind kind) {
    const FileLimits limits = LimitsOf(kind);
    Descriptor file{OpenForReading(path, limits)};
    if (file.fd < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR) return FileReadResult{};
        return Failed(OpenFailure(error, limits));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Failed(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Failed(S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
    if (static_cast<uint64_t>(info.st_size) > limits.maxBytes) return TooLarge(limits.maxBytes);
    return ReadBounded(file.fd, static_cast<uint64_t>(info.st_size), limits.maxBytes);
}

std::string ReadTextFile(const fs::path& path, FileKind kind, const std::string& name) {
    FileReadResult r = TryReadTextFile(path, kind);
    const std::string file = name.empty() ? path.string() : name;
    if (r.status == FileReadResult::Status::Missing) throw ContentException(file + ": cannot open file");
    if (r.status != FileReadResult::Status::Read)
        throw ContentException(file + ": cannot read file: " + r.reason);
    return std::move(r.text);
}

namespace {
std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

FileReplaceResult Failure(std::string step, std::string reason) {
    return {false, false, std::move(step), std::move(reason)};
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryDigits = 12;

// A name no other writer picks: from the system's entropy, never from the game's generator.
fs::path TemporaryName(const fs::path& target) {
    static std::random_device entropy;
    uint64_t bits = (uint64_t{entropy()} << 32) ^ entropy();
    constexpr char digits[] = "0123456789abcdef";
    std::string suffix(kTemporaryMark);
    for (size_t i = 0; i < kTemporaryDigits; ++i)
        suffix.push_back(digits[(bits >> (4 * i)) & 0xF]);
    fs::path temp = target;
    temp += suffix;
    return temp;
}

// Exclusive creation that never follows a link: a name someone else placed is never written through.
int CreateTemporary(const fs::path& target, fs::path& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = TemporaryName(target);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
} // namespace

bool IsReplaceTemporary(const std::string& filename) {
    size_t mark = filename.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    std::string_view digits = std::string_view(filename).substr(mark + kTemporaryMark.size());
    return digits.size() == kTemporaryDigits &&
           digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<std::string> SyncFolder(const fs::path& folder) {
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    Descriptor dir{::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0 || ::fsync(dir.fd) != 0) return ErrnoText();
    return std::nullopt;
}

FileReplaceResult ReplaceFile(const fs::path& target, const std::string& text) {
    fs::path temp;
    int fd = CreateTemporary(target, temp);
    // Nothing was created: do not unlink a file of someone else's.
    if (fd < 0) return Failure("cannot create " + temp.string(), ErrnoText());
    auto fail = [&](const std::string& step, const std::string& reason) {
        ::unlink(temp.c_str());
        return Failure(step, reason);
    };
    if (!WriteAll(fd, text)) {
        std::string reason = ErrnoText();
        ::close(fd);
        return fail("writing " + temp.string(), reason);
    }
    if (::fsync(fd) != 0) {
        std::string reason = ErrnoText();
        ::close(fd);
        return fail("flushing " + temp.string(), reason);
    }
    if (::close(fd) != 0) return fail("closing " + temp.string(), ErrnoText());
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing the file", ErrnoText());
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory: the page writes them through to its storage now.
    EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
#else
    // The rename itself reaches the disk only with its folder.
    if (auto reason = SyncFolder(target.parent_path()))
        return {false, true, "flushing the folder " + target.parent_path().string(), *reason};
#endif
    return {true, true, {}, {}};
}

} // namespace Engine
