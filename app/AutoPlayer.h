#pragma once
// The headless player of --autoplay. It plays the active level only by taps at screen points,
// the way a finger does: it projects what it wants to press through the main camera and feeds a
// press, and a frame later the release, to the touchscreen. It reads the level to choose; in
// order of need it taps a booster it can reach; a selected staff member's job (StaffOrders.h);
// the waiting customer with the least time left that a toilet admits, then that toilet (a Vip
// needs one tap: the game picks its toilet or lets it cash out); a free staff member with a job;
// else the cheapest unlocked thing the balance covers, staff and the gate among them.
//
// A press is delivered at once, so each point is worked out from the positions of this very
// moment, between two frames: nothing is pressed where it stood a frame ago. Things are looked
// at in creation order and no random number is drawn, so a seeded run plays the same each time.
namespace App {

class AutoPlayer {
public:
    // Frames from one tap's release to the next press: at most about six taps a second.
    static constexpr int kPauseFrames = 8;

    // Call once between two frames: lifts the finger that is down, waits, or taps.
    void Step();

private:
    bool _fingerDown = false;
    int _pause = 0;
};

} // namespace App
