/*
 * Keeps the set of reasons to pause: holding any pauses the play control, and only releasing the
 * last one resumes it.
 */
#include "PauseControl.h"

#include "PlayControl.h"

namespace App {

void PauseControl::Hold(Reason reason) {
    _reasons.insert(reason);
    _control.Pause();
}

void PauseControl::Release(Reason reason) {
    if (_reasons.erase(reason) == 0 || IsPaused()) return;
    _control.Resume();
}

void PauseControl::Toggle(Reason reason) {
    if (IsHeld(reason))
        Release(reason);
    else
        Hold(reason);
}

} // namespace App
