#pragma once
// Requests to change the level being played.

namespace Events::Levels {

struct LoadNextLevelEvent {};

} // namespace Events::Levels
