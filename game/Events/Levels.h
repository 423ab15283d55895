#pragma once
// Requests to change the level being played, and the news that a level is being played.
#include <string>

namespace Events::Levels {

struct LoadNextLevelEvent {};

// A level's scene was built and its play begins; published once per load, the first level too.
struct LevelLoadedEvent {
    std::string SceneName;
};

} // namespace Events::Levels
