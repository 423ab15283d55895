/*
 * Checks the frame helpers against a component that counts its own updates. The fixture puts one
 * such counter in a fresh runtime, and the tests compare its count and the engine's total time
 * with the frames they asked for.
 */
#include "support/Frames.h"
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/flow/Time.h>

namespace {

// Counts the frames it has seen.
class FrameCounter : public Engine::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class Frames : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        // The base resets the runtime, so the counter has to be created after it.
        RuntimeFixture::SetUp();
        counter = Engine::GameObject::Create("Counter")->AddComponent<FrameCounter>();
    }
    FrameCounter* counter = nullptr;
};

TEST_F(Frames, UpdateUntilStopsAtTheFrameThePredicateHoldsAndFailsAfterTheLimit) {
    struct Case {
        const char* name;
        int holdsAfter; // frames until the predicate holds; -1 for never
        int maxFrames;
        bool result;
        int frames;
    };
    // The limit counts frames, not checks: with a limit of 5, a predicate that holds after frame 5
    // still succeeds, while one needing 6 fails with 5 frames run. One that holds at once runs
    // none.
    const Case cases[] = {
        {"holds at once", 0, 10, true, 0},
        {"holds midway", 4, 10, true, 4},
        {"holds after the last frame", 5, 5, true, 5},
        {"holds one frame too late", 6, 5, false, 5},
        {"never holds", -1, 8, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one counter, so each starts it from zero.
        counter->frames = 0;
        const bool result = TestSupport::UpdateUntil(
            [&] { return c.holdsAfter >= 0 && counter->frames >= c.holdsAfter; }, c.maxFrames);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(counter->frames, c.frames);
    }
}

TEST_F(Frames, TickRunsFramesOfTheFixedStepOrOfTheGivenLength) {
    TestSupport::Tick(3);
    EXPECT_EQ(counter->frames, 3);
    EXPECT_NEAR(Engine::Time::TotalTime(), 3.0 / TestSupport::kFramesPerSecond, 1e-6);
    TestSupport::Tick(2, 0.5f);
    EXPECT_EQ(counter->frames, 5);
    // Total time adds up over both calls: three fixed steps, then 2 x 0.5 = 1 second.
    EXPECT_NEAR(Engine::Time::TotalTime(), 3.0 / TestSupport::kFramesPerSecond + 1.0, 1e-6);
}

} // namespace
