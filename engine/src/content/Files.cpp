#include "engine/content/Files.h"

#include "engine/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine {

namespace fs = std::filesystem;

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
    // A save in the player's folder, or a replay handed over, may be anything someone put there.
    limits.regularFilesOnly = kind == FileKind::Save || kind == FileKind::Replay;
    return limits;
}

namespace {
FileReadResult Failed(std::string reason) {
    return {FileReadResult::Status::Failed, {}, std::move(reason)};
}

// Missing when nothing is there; Failed when something is but may not be read.
std::optional<FileReadResult> CheckType(const fs::path& path, const FileLimits& limits) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
            return FileReadResult{};
        return Failed(ec.message());
    }
    if (limits.regularFilesOnly && status.type() != fs::file_type::regular) return Failed("not a regular file");
    return std::nullopt;
}
} // namespace

FileReadResult TryReadTextFile(const fs::path& path, FileKind kind) {
    if (auto refused = CheckType(path, LimitsOf(kind))) return *refused;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Failed("read error");
    return {FileReadResult::Status::Read, text.str(), {}};
}

std::string ReadTextFile(const fs::path& path, FileKind kind, const std::string& name) {
    FileReadResult r = TryReadTextFile(path, kind);
    const std::string file = name.empty() ? path.string() : name;
    if (r.status == FileReadResult::Status::Missing) throw ContentException(file + ": cannot open file");
    if (r.status == FileReadResult::Status::Failed) throw ContentException(file + ": cannot read file: " + r.reason);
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
    return {false, std::move(step), std::move(reason)};
}
} // namespace

FileReplaceResult ReplaceFile(const fs::path& target, const std::string& text) {
    fs::path temp = target;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    // The rename itself reaches the disk only with its folder.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory: the page writes them through to its storage now.
    EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
#endif
    return {true, {}, {}};
}

} // namespace Engine
