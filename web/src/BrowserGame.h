#pragma once
// The game in the page: the front end's window over the browser's platform, the fixed-step
// loop at the browser's animation frame, and the keys and page changes a player makes (Escape
// pauses and resumes, F11 asks for full screen, hiding the page pauses, which saves, and showing
// it resumes). A lost WebGL context pauses and saves too; once the browser gives it back the
// page loads again and resumes from the save, since every GL object went with the old one.
#include "PauseControl.h"
#include "PlayControl.h"
#include "platform/Html5Platform.h"

#include <frontend/GameWindow.h>
#include <frontend/loop/FixedStepClock.h>

#include <memory>

namespace Web {

class BrowserGame {
public:
    // Opens the window on the page's canvas; throws Frontend::PlatformError, Text::FontMissing.
    BrowserGame();

    // Plays at every animation frame from now on.
    void Run();
    // The page is going away or out of sight (true), or back in sight.
    void Hidden(bool hidden);

private:
    bool Frame();
    void Handle(const Frontend::PlatformEvent& event);
    void ContextLost();
    void ContextRestored();

    Platform::Html5Platform* _platform = nullptr; // owned by the window
    std::unique_ptr<Frontend::GameWindow> _window;
    App::PlayControl _control;
    App::PauseControl _pause{_control};
    Frontend::Loop::FixedStepClock _clock;
    double _last = 0.0;
    bool _readySent = false;
    bool _contextLost = false;
};

} // namespace Web
