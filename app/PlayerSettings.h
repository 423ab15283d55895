#pragma once
// The player's own settings, kept apart from the game save in "settings.json" in the data folder:
// game speed, sound volume and mute, and the first-play hints already done. Written whole through
// a rename, so that the file is never half-written; a file that cannot be read is set aside, with
// an error line, and the settings start from their defaults. One that cannot be opened at all (a
// folder or a link at its name) is left as it is and not written that run, with a warning: the
// game plays on with the defaults.
#include <string>
#include <vector>

namespace Engine {
class JsonValue;
}

namespace App {

struct PlayerSettings {
    static constexpr const char* kFileName = "/settings";

    int speed = 1;
    // 0 (silent) to 1.
    float volume = 0.8f;
    bool muted = false;
    std::vector<std::string> hintsDone;

    bool HintDone(const std::string& hint) const;
    void MarkHintDone(const std::string& hint);

    static PlayerSettings Load();
    // False when the file could not be written (logged; the previous file is kept).
    bool Save() const;
};

// Unknown keys are skipped; a speed or volume out of range is brought into it.
void Read(const Engine::JsonValue& value, PlayerSettings& settings);

} // namespace App
