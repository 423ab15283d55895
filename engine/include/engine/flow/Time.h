#pragma once
// Frame time. Game time is the frame time times the time scale; scale 0 stands game time still.

namespace Engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void TimeScale(float scale);
    // Game seconds since the runtime started (sum of scaled frame times).
    static double TotalTime();
    static double UnscaledTotalTime();
    static long long FrameCount();

    // Called by the runtime at the start of each frame.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

} // namespace Engine
