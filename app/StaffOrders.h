#pragma once
// How the built-in player uses the staff, by the same presses as everything else: the joker to a
// waiting customer about to give up whom no toilet takes now, the paper carrier to a waiting
// customer who asked for paper, the cleaner to a dirty toilet, else to a dirty queue place. A
// member is pressed (which selects it) only when it is free and has such a job it can reach in
// time; once it is selected, the next press sends it there, or lets it go when the job went away.
#include "LevelView.h"

namespace Model::Actors {
class Customer;
class Staff;
} // namespace Model::Actors

namespace App {

// Where to press to call a free staff member that has a job.
Point CallStaff(const LevelView& view);
// Where to press for the selected member: its job, or the member itself to let it go.
Point SendStaff(const LevelView& view, Model::Actors::Staff& selected);
// A customer to leave in the queue for now: it asked for paper, and the bought carrier is on its
// way to it or free to come in time.
bool WaitsForPaper(Model::Actors::Customer& customer, const LevelView& view);

} // namespace App
