#pragma once
// Records a run: every pointer press and release that reaches the game (with the screen it was
// on) and every pause, resume and speed change, each numbered by the steps run before it.
#include "Replay.h"

#include <filesystem>
#include <string>

namespace App {

class PlayControl;

class ReplayRecorder {
public:
    // `start` holds where the run begins (seed, generator state, content hash, saves).
    ReplayRecorder(std::filesystem::path file, Replay start, PlayControl& control);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Steps run so far: the number the next input gets.
    void AtStep(long long steps) { _step = steps; }
    // Writes the replay with the run's end; false with the reason when it cannot be written.
    bool Finish(long long steps, uint64_t stateHash, std::string& whyNot);

    const Replay& Recorded() const { return _replay; }

private:
    void Add(ReplayInput input);

    std::filesystem::path _file;
    Replay _replay;
    PlayControl& _control;
    long long _step = 0;
    int _listener = 0;
};

} // namespace App
