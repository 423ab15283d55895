#pragma once
// What the game keeps for the player beside the saves, for the run's whole length: the player's
// settings, the first-play hints and each level's statistics (saved when the game pauses and at
// the end of the run as well), and in the window the game feel.
#include "FirstPlayHints.h"
#include "GameFeel.h"
#include "LevelStatistics.h"
#include "PlayerSettings.h"

#include <glm/vec2.hpp>
#include <memory>

namespace Engine {
class MessageBroker;
}

namespace App {

class PlayControl;

class PlayerServices {
public:
    PlayerServices(PlayControl& control, bool presentation);
    ~PlayerServices();
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

    // Once the data folder is known: reads the settings and follows the game's events.
    void Subscribe(Engine::MessageBroker& broker);
    // After each step.
    void AfterStep();
    // A press landed here, on the screen (the window's presses, a replay's).
    void Pressed(glm::vec2 screen);
    // At the end of the run, before the level goes.
    void Finish();

    PlayerSettings& Settings() { return _settings; }
    const FirstPlayHints& Hints() const { return _hints; }
    const LevelStatistics& Statistics() const { return _statistics; }
    // Null without presentation.
    const GameFeel* Feel() const { return _feel.get(); }

private:
    PlayControl& _control;
    int _listener = 0;
    PlayerSettings _settings;
    FirstPlayHints _hints{_settings};
    LevelStatistics _statistics;
    std::unique_ptr<GameFeel> _feel;
};

} // namespace App
