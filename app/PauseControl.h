#pragma once
// Pausing the game from the window: the player (Escape, P, the pause button) and a lost focus
// each hold the game paused, and it runs again once nothing holds it. The pause itself is the
// play control's: the application-pause notification, which writes the saves, and no step runs
// until the resume. The time scale is left alone.
#include <set>

namespace App {

class PlayControl;

class PauseControl {
public:
    enum class Reason { Player, Focus };

    explicit PauseControl(PlayControl& control) : _control(control) {}

    void Hold(Reason reason);
    void Release(Reason reason);
    void Toggle(Reason reason);
    bool IsHeld(Reason reason) const { return _reasons.count(reason) > 0; }
    bool IsPaused() const { return !_reasons.empty(); }

private:
    PlayControl& _control;
    std::set<Reason> _reasons;
};

} // namespace App
