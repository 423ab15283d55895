#pragma once
// The hash of the game state that play depends on, for replays and determinism checks: every live
// world object (name, active flag, position to the millimetre), the game save and the active
// level's save (its balance and every slot, staff and gate record), the level's multipliers,
// every customer's state, traits and timers, the random generator and the step count. The canvas
// is left out: its layout follows the screen, which play does not.
#include <cstdint>

namespace App {

uint64_t StateHash();

} // namespace App
