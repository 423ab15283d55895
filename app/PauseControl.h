#pragma once
// Pausing the game from the window: the player (Escape) and a lost focus each hold the game
// paused, and it runs again once nothing holds it. Pausing stands game time still (time scale 0)
// and sends the application-pause notification, which writes the saves; resuming restores the
// time scale the game had and sends the notification again.
#include <set>

namespace App {

class PauseControl {
public:
    enum class Reason { Player, Focus };

    void Hold(Reason reason);
    void Release(Reason reason);
    void Toggle(Reason reason);
    bool IsHeld(Reason reason) const { return _reasons.count(reason) > 0; }
    bool IsPaused() const { return !_reasons.empty(); }

private:
    std::set<Reason> _reasons;
    float _timeScale = 1.f;
};

} // namespace App
