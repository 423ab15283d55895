#pragma once
// Events of the booster: a tap on it, and the start and end of the boost it gives.

namespace Events::Boosters {

struct BoosterRequestEvent {};
struct BoosterActivatedEvent {};
struct BoosterDeactivatedEvent {};

} // namespace Events::Boosters
