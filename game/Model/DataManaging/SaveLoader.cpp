#include "Model/DataManaging/SaveLoader.h"

#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>

#include <algorithm>
#include <cctype>

namespace Model::DataManaging {

namespace {
namespace fs = std::filesystem;

bool ValidFilename(const std::string& filename) {
    if (filename.size() < 2 || filename.size() > 200 || filename[0] != '/') return false;
    return std::all_of(filename.begin() + 1, filename.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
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

// Replaces the file whole, or logs why not and keeps the previous one.
bool Replace(const fs::path& target, const std::string& text) {
    Engine::FileReplaceResult r = Engine::ReplaceFile(target, text);
    if (!r.replaced)
        Engine::Log::Error("Cannot save " + target.string() + ": " + r.step + ": " + r.reason +
                           "; the previous save is kept");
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
    if (r.status == Engine::FileReadResult::Status::Failed)
        Engine::Log::Error("Cannot read save file " + path->string() + ": " + r.reason);
    return r.text;
}

bool SaveLoader::LoadJson(const std::string& filename,
                          const std::function<void(const Engine::JsonValue&)>& parse) const {
    auto path = PathOf(filename);
    if (!path) {
        Engine::Log::Error("Cannot load save '" + filename + "': not a save file name");
        return false;
    }
    Engine::FileReadResult r = Engine::TryReadTextFile(*path, Engine::FileKind::Save);
    if (r.status == Engine::FileReadResult::Status::Missing) return false;
    if (r.status == Engine::FileReadResult::Status::Failed) {
        SetAside(*path, r.reason);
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
    return Replace(*path, text);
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
