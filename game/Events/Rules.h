#pragma once
// Changes of the level's rules.

namespace Events::Rules {

// Handicapped customers may spawn from now on.
struct WCForHandicappedUnlockEvent {};

} // namespace Events::Rules
