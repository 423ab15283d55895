#include "Model/DataManaging/SaveLoader.h"

#include <engine/core/Application.h>
#include <engine/core/Log.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Model::DataManaging {

namespace {
namespace fs = std::filesystem;

bool ValidFilename(const std::string& filename) {
    if (filename.size() < 2 || filename.size() > 200 || filename[0] != '/') return false;
    return std::all_of(filename.begin() + 1, filename.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

struct ReadResult {
    enum class Kind { Missing, Text, Error } kind = Kind::Missing;
    std::string text;   // Text
    std::string reason; // Error
};

ReadResult ReadWhole(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return {};
        return {ReadResult::Kind::Error, {}, ec.message()};
    }
    if (status.type() != fs::file_type::regular) return {ReadResult::Kind::Error, {}, "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReadResult::Kind::Error, {}, std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {ReadResult::Kind::Error, {}, "read error"};
    return {ReadResult::Kind::Text, text.str(), {}};
}

// Keeps an unreadable save for the player (or support) instead of letting a later save replace it.
void SetAside(const fs::path& path, const std::string& reason) {
    // An earlier copy that was set aside is kept too: <name>.corrupt, then <name>.corrupt.1, ...
    fs::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = path;
        aside += ".corrupt." + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec)
        Engine::Log::Error("Save file " + path.string() + " cannot be read (" + reason +
                           ") and could not be moved aside to " + aside.string() + ": " + ec.message() +
                           "; starting with a fresh record");
    else
        Engine::Log::Error("Save file " + path.string() + " cannot be read (" + reason +
                           "); moved it aside to " + aside.string() + " and starting with a fresh record");
}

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

// Writes text to a temporary file in the target's folder, flushes it to disk and renames it over
// the target, so that the target holds either the old or the new text, never part of one.
bool ReplaceFile(const fs::path& target, const std::string& text) {
    fs::path temp = target;
    temp += ".tmp";
    auto fail = [&](const std::string& step, const std::string& reason) {
        ::unlink(temp.c_str());
        Engine::Log::Error("Cannot save " + target.string() + ": " + step + ": " + reason +
                           "; the previous save is kept");
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Nothing was created: do not unlink a file of someone else's.
        Engine::Log::Error("Cannot save " + target.string() + ": cannot create " + temp.string() + ": " +
                           ErrnoText() + "; the previous save is kept");
        return false;
    }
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
    return true;
}
} // namespace

std::optional<std::filesystem::path> SaveLoader::PathOf(const std::string& filename) {
    if (!ValidFilename(filename)) return std::nullopt;
    return fs::path(Engine::Application::PersistentDataPath().string() + filename + ".json");
}

std::string SaveLoader::LoadFromFile(const std::string& filename) const {
    auto path = PathOf(filename);
    if (!path) {
        Engine::Log::Error("Cannot load save '" + filename + "': not a save file name");
        return {};
    }
    ReadResult r = ReadWhole(*path);
    if (r.kind == ReadResult::Kind::Error)
        Engine::Log::Error("Cannot read save file " + path->string() + ": " + r.reason);
    return r.text;
}

bool SaveLoader::LoadJson(const std::string& filename,
                          const std::function<void(const Engine::Json&)>& parse) const {
    auto path = PathOf(filename);
    if (!path) {
        Engine::Log::Error("Cannot load save '" + filename + "': not a save file name");
        return false;
    }
    ReadResult r = ReadWhole(*path);
    if (r.kind == ReadResult::Kind::Missing) return false;
    if (r.kind == ReadResult::Kind::Error) {
        SetAside(*path, r.reason);
        return false;
    }
    // An empty file counts as no file.
    if (r.text.empty()) return false;
    try {
        parse(Engine::Json::parse(r.text));
        return true;
    } catch (const std::exception& e) {
        SetAside(*path, e.what());
        return false;
    }
}

bool SaveLoader::Write(const std::string& filename, const Engine::OrderedJson& json) const {
    auto path = PathOf(filename);
    if (!path) {
        Engine::Log::Error("Cannot save '" + filename + "': not a save file name");
        return false;
    }
    // Replace, not throw, on text that is not UTF-8: a save must always be writable.
    std::string text = json.dump(4, ' ', false, Engine::OrderedJson::error_handler_t::replace) + "\n";
    return ReplaceFile(*path, text);
}

bool SaveLoader::SaveToFile(const std::string& filename,
                            const Model::Data::LevelSaveData& levelSaveData) const {
    Engine::OrderedJson j;
    to_json(j, levelSaveData);
    return Write(filename, j);
}

bool SaveLoader::SaveToFile(const std::string& filename, const Model::Data::GameSaveData& mapSaveData) const {
    Engine::OrderedJson j;
    to_json(j, mapSaveData);
    return Write(filename, j);
}

} // namespace Model::DataManaging
