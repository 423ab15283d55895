#pragma once
// The simulation's fixed step under a display-paced loop: real time accumulates and is paid out
// in steps of 1/60 s, at most a few per frame, so a slow frame (or a debugger stop) never makes
// the game race to catch up; the time beyond that is dropped.
namespace Frontend::Loop {

class FixedStepClock {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;

    // Adds the real seconds a frame took (negative counts as none) and returns how many steps to
    // run now.
    int Advance(double realSeconds);
    // The part of a step left over, 0..1 (for smoothing).
    double Leftover() const { return _accumulated / kStep; }

private:
    double _accumulated = 0.0;
};

} // namespace Frontend::Loop
