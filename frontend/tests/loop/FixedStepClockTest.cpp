// Real time is paid out in whole 1/60 s steps, at most a few per frame.
#include <frontend/loop/FixedStepClock.h>

#include <gtest/gtest.h>

using Frontend::Loop::FixedStepClock;

// Each case feeds its frame times to a fresh clock and lists the steps due per frame: 1/20 s holds
// three steps of 1/60 s. The 2 s stall would be 120 steps but gives 4, and the single step after
// it shows that the rest was dropped.
TEST(FixedStepClock, PaysOutWholeStepsAndCarriesTheRest) {
    const struct {
        const char* name;
        std::vector<double> frames;
        std::vector<int> steps;
    } cases[] = {
        {"one display frame a step", {1.0 / 60, 1.0 / 60, 1.0 / 60}, {1, 1, 1}},
        {"a 120 Hz display steps every other frame", {1.0 / 120, 1.0 / 120, 1.0 / 120, 1.0 / 120}, {0, 1, 0, 1}},
        {"a slow frame catches up", {1.0 / 30, 1.0 / 20}, {2, 3}},
        {"a long stall runs only a few steps and is forgotten", {2.0, 1.0 / 60}, {4, 1}},
        {"time never runs back", {-1.0, 1.0 / 60}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepClock clock;
        for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(clock.Advance(c.frames[i]), c.steps[i]) << "frame " << i;
    }
}

// Repeated 1/144 s frames would reveal drift: 86400 of them make 600 s, so 36000 steps are due,
// give or take one.
TEST(FixedStepClock, ALongRunKeepsItsPace) {
    FixedStepClock clock;
    long long steps = 0;
    // Ten minutes at 144 Hz.
    for (int i = 0; i < 144 * 600; ++i) steps += clock.Advance(1.0 / 144);
    EXPECT_NEAR(static_cast<double>(steps), 60.0 * 600, 1.0);
    EXPECT_GE(clock.Leftover(), 0.0);
    EXPECT_LT(clock.Leftover(), 1.0);
}
