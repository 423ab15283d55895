#pragma once
// What the game keeps for the player beside the saves, for the run's whole length: the player's
// settings, the first-play hints and each level's statistics (saved when the game pauses and at
// the end of the run as well).
#include "FirstPlayHints.h"
#include "LevelStatistics.h"
#include "PlayerSettings.h"

namespace Engine {
class MessageBroker;
}

namespace App {

class PlayControl;

class PlayerServices {
public:
    explicit PlayerServices(PlayControl& control);
    ~PlayerServices();
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

    // Once the data folder is known: reads the settings and follows the game's events.
    void Subscribe(Engine::MessageBroker& broker);
    // After each step.
    void AfterStep() { _hints.Update(); }
    // At the end of the run, before the level goes.
    void Finish();

    PlayerSettings& Settings() { return _settings; }
    const FirstPlayHints& Hints() const { return _hints; }
    const LevelStatistics& Statistics() const { return _statistics; }

private:
    PlayControl& _control;
    int _listener = 0;
    PlayerSettings _settings;
    FirstPlayHints _hints{_settings};
    LevelStatistics _statistics;
};

} // namespace App
