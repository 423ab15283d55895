#pragma once
// The player's hold on time: pause and game speed. Pausing goes through the application-pause
// notification, which writes the saves, and no step runs until the game resumes. A speed is how
// many fixed steps make one rendered frame (1, 2 or 3); it never touches the time scale, so a
// run's states are the same at every speed. Each is set to a state, not toggled, and setting the
// state it already has does nothing, so that a replay may give it again harmlessly.
#include "Replay.h"

#include <functional>
#include <utility>
#include <vector>

namespace App {

class PlayControl {
public:
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 3;

    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    // Out of range: clamped to 1..3.
    void Speed(int speed);
    int Speed() const { return _speed; }

    // Carries out a replay's pause, resume or speed; pointer inputs are not for it.
    void Apply(const ReplayInput& input);
    // Each listener hears every change as the replay input it makes (the recorder, the
    // statistics that save on a pause), in the order they were added.
    using Listener = std::function<void(const ReplayInput&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void Tell(ReplayInput::Action action);

    bool _paused = false;
    int _speed = 1;
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

} // namespace App
