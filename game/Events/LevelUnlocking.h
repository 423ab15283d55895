#pragma once
// Events of the gate to the next level.

namespace Events::LevelUnlocking {

struct NextLevelUnlockableEvent {};
struct NextLevelPurchasedEvent {};

} // namespace Events::LevelUnlocking
