#pragma once
// The player of --autoplay. It plays the active level only by taps at screen points, the way a
// finger does: it projects what it wants to press through the main camera and hands a press, and
// a frame later the release, to its hand (the touchscreen headless, the window's events in a
// window). It reads the level to choose; in order of need it taps a booster it can reach; a
// selected staff member's job (StaffOrders.h); the waiting customer with the least time left
// that a toilet admits, then that toilet (a Vip needs one tap: the game picks its toilet or lets
// it cash out); a free staff member with a job; else the cheapest unlocked thing the balance
// covers, staff and the gate among them.
//
// A press is delivered at once, so each point is worked out from the positions of this very
// moment, between two frames: nothing is pressed where it stood a frame ago. Things are looked
// at in creation order and no random number is drawn, so a seeded run plays the same each time.
#include "TouchscreenHand.h"

namespace App {

class AutoPlayer {
public:
    // Taps the engine's touchscreen.
    AutoPlayer() : _hand(_touchscreen) {}
    // Taps through `hand`, which outlives the player.
    explicit AutoPlayer(TapHand& hand) : _hand(hand) {}
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Frames from one tap's release to the next press: at most about six taps a second.
    static constexpr int kPauseFrames = 8;

    // Call once between two frames: lifts the finger that is down, waits, or taps.
    void Step();

private:
    TouchscreenHand _touchscreen;
    TapHand& _hand;
    bool _fingerDown = false;
    int _pause = 0;
};

} // namespace App
