/*
 * Carries the player's settings to and from JSON by way of the save loader, correcting
 * out-of-range values on reading.
 */
#include "PlayerSettings.h"

#include "Model/DataManaging/SaveLoader.h"

#include <engine/content/Json.h>
#include <engine/content/JsonValue.h>

#include <algorithm>
#include <cmath>

namespace App {

bool PlayerSettings::HintDone(const std::string& hint) const {
    return std::find(hintsDone.begin(), hintsDone.end(), hint) != hintsDone.end();
}

// Marking a hint twice leaves a single entry; the caller still has to call Save to keep it.
void PlayerSettings::MarkHintDone(const std::string& hint) {
    if (!HintDone(hint)) hintsDone.push_back(hint);
}

void Read(const Engine::JsonValue& value, PlayerSettings& s) {
    Engine::JsonObject o(value);
    o.Read("speed", s.speed);
    o.Read("volume", s.volume);
    o.Read("muted", s.muted);
    o.Read("hintsDone", s.hintsDone);
    o.Finish();
    // Applied after all keys are read, so a speed of 7 becomes 3.
    s.speed = std::clamp(s.speed, 1, 3);
    // Clamping lets a NaN through, as every comparison with it is false; any value that is not
    // finite therefore gives the default volume instead.
    s.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.f, 1.f) : PlayerSettings{}.volume;
}

PlayerSettings PlayerSettings::Load() {
    // They hold no progress: a file that cannot be opened leaves the game to its defaults.
    return Model::DataManaging::SaveLoader()
        .LoadRecord<PlayerSettings>(kFileName, Model::DataManaging::Unopenable::UseDefaults)
        .value_or(PlayerSettings{});
}

bool PlayerSettings::Save() const {
    Engine::OrderedJson j;
    j["speed"] = speed;
    // Hundredths: a float written as it is reads 0.800000011920929.
    j["volume"] = std::round(static_cast<double>(volume) * 100.0) / 100.0;
    j["muted"] = muted;
    j["hintsDone"] = hintsDone;
    return Model::DataManaging::SaveLoader().SaveText(kFileName, j.dump(4) + "\n");
}

} // namespace App
