#include "Model/DataManaging/SaveLoader.h"

#include "Model/Data/LevelSaveText.h"

#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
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

// Saves that could not be opened at all this run: the game never writes over them.
// Forgotten when the runtime is reset, after the last objects (and their saves) have gone.
std::set<std::string>& Untouchable() {
    static std::set<std::string> paths;
    static bool forgetOnReset = [] {
        Engine::Runtime::AddResetHook([] { paths.clear(); });
        return true;
    }();
    (void)forgetOnReset;
    return paths;
}

// A save the game cannot open for a reason other than its content (its permissions, its type, a
// link) may still hold the player's progress: it is left alone and the game stops, since playing
// on would write a fresh record over it. A file without progress is left alone just the same,
// and the game goes on.
void Refuse(const fs::path& path, const std::string& reason, Unopenable unopenable) {
    Untouchable().insert(path.string());
    if (unopenable == Unopenable::UseDefaults) {
        Engine::Log::Warning("File " + path.string() + " cannot be opened (" + reason +
                             "); it is left as it is, not written this run, and its defaults are used");
        return;
    }
    std::string message = "Save file " + path.string() + " cannot be opened (" + reason +
                          "); it is left as it is and the game stops rather than overwrite it";
    Engine::Log::Error(message);
    Engine::Application::QuitWithError(2, message);
}

// Renames without replacing: false with errno EEXIST when the name is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without that rename: a new name fails on an existing one just the same.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    // Nor hard links (the browser's files): the data folder's lock leaves one game to look first.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// <name>.corrupt, then <name>.corrupt.1, ...: the first free name, never an existing file.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    constexpr int kMaxCopies = 100000;
    for (int n = 0; n < kMaxCopies; ++n) {
        fs::path aside = path;
        aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "every name up to .corrupt." + std::to_string(kMaxCopies - 1) + " is taken";
    return std::nullopt;
}

// Keeps an unreadable save for the player (or support) instead of letting a later save replace it.
void SetAside(const fs::path& path, const std::string& reason, Unopenable unopenable) {
    std::string error;
    auto aside = MoveAside(path, error);
    if (!aside) {
        Refuse(path, reason + ", and moving it aside failed: " + error, unopenable);
        return;
    }
    Engine::Log::Error("Save file " + path.string() + " cannot be read (" + reason + "); moved it aside to " +
                       aside->string() + " and starting with a fresh record");
    if (auto failed = Engine::SyncFolder(path.parent_path()))
        Engine::Log::Error("Cannot flush the data folder after moving " + path.string() +
                           " aside: " + *failed);
}

// Replaces the file whole, or logs why not and keeps the previous one.
bool Replace(const fs::path& target, const std::string& text) {
    if (Untouchable().count(target.string())) {
        Engine::Log::Warning("Not saving " + target.string() +
                             ": it could not be opened and is kept as it is");
        return false;
    }
    Engine::FileReplaceResult r = Engine::ReplaceFile(target, text);
    if (!r.replaced)
        Engine::Log::Error("Cannot save " + target.string() + ": " + r.step + ": " + r.reason +
                           (r.renamed ? "; the new save is in place but may not survive a power loss"
                                      : "; the previous save is kept"));
    return r.replaced;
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
    Engine::FileReadResult r = Engine::TryReadTextFile(*path, Engine::FileKind::Save);
    if (r.status == Engine::FileReadResult::Status::Failed ||
        r.status == Engine::FileReadResult::Status::TooLarge)
        Engine::Log::Error("Cannot read save file " + path->string() + ": " + r.reason);
    return r.text;
}

bool SaveLoader::LoadJson(const std::string& filename, Unopenable unopenable,
                          const std::function<void(const Engine::JsonValue&)>& parse) const {
    auto path = PathOf(filename);
    if (!path) {
        Engine::Log::Error("Cannot load save '" + filename + "': not a save file name");
        return false;
    }
    Engine::FileReadResult r = Engine::TryReadTextFile(*path, Engine::FileKind::Save);
    if (r.status == Engine::FileReadResult::Status::Missing) return false;
    if (r.status == Engine::FileReadResult::Status::Failed) {
        Refuse(*path, r.reason, unopenable);
        return false;
    }
    if (r.status == Engine::FileReadResult::Status::TooLarge) {
        SetAside(*path, r.reason, unopenable);
        return false;
    }
    // An empty file counts as no file.
    if (r.text.empty()) return false;
    try {
        const std::string file = path->filename().string();
        Engine::Json json = Engine::ParseJson(r.text, file, Engine::FileKind::Save);
        parse(Engine::JsonValue(json, file, Engine::ReadRules::Save()));
        return true;
    } catch (const std::exception& e) {
        SetAside(*path, e.what(), unopenable);
        return false;
    }
}

bool SaveLoader::SaveText(const std::string& filename, const std::string& text) const {
    auto path = PathOf(filename);
    if (!path) {
        Engine::Log::Error("Cannot save '" + filename + "': not a save file name");
        return false;
    }
    return Replace(*path, text);
}

bool SaveLoader::SaveToFile(const std::string& filename,
                            const Model::Data::LevelSaveData& levelSaveData) const {
    return SaveText(filename, Model::Data::LevelSaveText(levelSaveData));
}

bool SaveLoader::SaveToFile(const std::string& filename, const Model::Data::GameSaveData& mapSaveData) const {
    return SaveText(filename, GameSaveText(mapSaveData));
}

std::string SaveLoader::GameSaveText(const Model::Data::GameSaveData& gameSaveData) {
    Engine::OrderedJson j;
    to_json(j, gameSaveData);
    // Replace, not throw, on text that is not UTF-8: a save must always be writable.
    return j.dump(4, ' ', false, Engine::OrderedJson::error_handler_t::replace) + "\n";
}

bool SaveLoader::Holds(const std::string& filename, const std::string& text) const {
    auto path = PathOf(filename);
    if (!path) return false;
    int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == text.size();
    char piece[16384];
    size_t at = 0;
    while (same) {
        ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && at == text.size();
            break;
        }
        const auto count = static_cast<size_t>(n);
        same = count <= text.size() - at && std::memcmp(piece, text.data() + at, count) == 0;
        at += count;
    }
    ::close(fd);
    return same;
}

} // namespace Model::DataManaging
