#pragma once
// Reads and writes save files in the player's data folder. A save is never half-written: it is
// written beside the target, flushed and renamed over it. A file that cannot be read as its
// record (or is too large) is moved aside as "<name>.json.corrupt" (".corrupt.1", ... when taken)
// rather than overwritten later; one that cannot be opened at all (its permissions, a folder, a
// pipe or a link at its name) is left alone, never written over, and the game is asked to stop,
// unless the file holds no progress (settings, statistics): then the game goes on without it.
#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"

#include <engine/content/JsonValue.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Model::DataManaging {

// What a file that cannot be opened at all means: a save may hold progress, which playing on would
// write over, so the game stops; a file that holds none is only warned about, and its record
// starts from its defaults.
enum class Unopenable { StopTheGame, UseDefaults };

class SaveLoader {
public:
    // The data folder followed directly by filename and ".json"; filename is "/" and a name of
    // letters, digits, '_' and '-'. Anything else has no path.
    static std::optional<std::filesystem::path> PathOf(const std::string& filename);

    // The whole text of the file, or the empty string when there is none (or it cannot be read).
    std::string LoadFromFile(const std::string& filename) const;

    // The record in the file; nothing when the file is missing or empty, or when it cannot be
    // read as a T (then it is logged and moved aside, or left alone as above).
    template <class T>
    std::optional<T> LoadRecord(const std::string& filename,
                                Unopenable unopenable = Unopenable::StopTheGame) const;

    // False when the file could not be written; the error is logged and the old file is kept.
    bool SaveToFile(const std::string& filename, const Model::Data::LevelSaveData& levelSaveData) const;
    bool SaveToFile(const std::string& filename, const Model::Data::GameSaveData& mapSaveData) const;
    // Writes text as the whole file, by the same rules (never over a file that could not be opened).
    bool SaveText(const std::string& filename, const std::string& text) const;
    // The text SaveToFile writes for the record.
    static std::string GameSaveText(const Model::Data::GameSaveData& gameSaveData);
    // Whether the file is a plain file holding exactly text, read back in pieces (no copy of it
    // is made); false when it is missing or cannot be read.
    bool Holds(const std::string& filename, const std::string& text) const;

private:
    // Calls parse with the file's JSON (read by the rules of saves) when there is some; false when
    // there was nothing usable.
    bool LoadJson(const std::string& filename, Unopenable unopenable,
                  const std::function<void(const Engine::JsonValue&)>& parse) const;
};

template <class T>
std::optional<T> SaveLoader::LoadRecord(const std::string& filename, Unopenable unopenable) const {
    std::optional<T> record;
    bool loaded = LoadJson(filename, unopenable, [&](const Engine::JsonValue& root) {
        T parsed;
        Read(root, parsed);
        record = std::move(parsed);
    });
    if (!loaded) record.reset();
    return record;
}

} // namespace Model::DataManaging
