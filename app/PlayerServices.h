#pragma once
// What the game keeps for the player beside the saves, for the run's whole length: each level's
// statistics (saved when the game pauses and at the end of the run as well).
#include "LevelStatistics.h"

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

    void Subscribe(Engine::MessageBroker& broker);
    // At the end of the run, before the level goes.
    void Finish();

    const LevelStatistics& Statistics() const { return _statistics; }

private:
    PlayControl& _control;
    int _listener = 0;
    LevelStatistics _statistics;
};

} // namespace App
