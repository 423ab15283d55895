/*
 * Checks WaitScaledSeconds, which adds up frame time multiplied by a rate until a budget is spent
 * and reports the running total. Waiter wraps the wait in two coroutines, one passing
 * std::function objects and one passing lambdas, and counts rate reads and reports. The fixture
 * sets the length of the starting frame, since the wait already counts that frame when it starts.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/flow/Routine.h>
#include <engine/flow/ScaledWait.h>
#include <engine/flow/Time.h>

#include <vector>

using namespace Engine;

namespace {
constexpr float kFrame = 0.25f; // exact in binary, so the sums below are too

class Waiter : public Component {
public:
    float rate = 1.f;
    int rateReads = 0;
    std::vector<float> reports;
    bool done = false;

    Routine Wait(float seconds, bool withRate) {
        // Left empty when no rate is wanted; the wait then counts plain game time and rateReads
        // stays untouched.
        std::function<float()> readRate;
        if (withRate)
            readRate = [this] {
                ++rateReads;
                return rate;
            };
        co_await WaitScaledSeconds(seconds, readRate, [this](float spent) { reports.push_back(spent); });
        // Reached only once the wait is over, so it marks the exact frame in which the routine
        // resumes.
        done = true;
    }
    // Both callables as lambdas: the form that keeps them in its own frame.
    Routine WaitWithLambdas(float seconds) {
        co_await WaitScaledSeconds(
            seconds,
            [this] {
                ++rateReads;
                return rate;
            },
            [this](float spent) { reports.push_back(spent); });
        done = true;
    }
};

class ScaledWait : public TestSupport::RuntimeFixture {
protected:
    Waiter* waiter = nullptr;
    void SetUp() override {
        RuntimeFixture::SetUp();
        waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
        Tick(1, kFrame); // so that the starting frame has a length
    }
};
} // namespace

TEST_F(ScaledWait, CountsTheStartingFrameAndReadsTheRateEveryFrame) {
    waiter->StartRoutine(waiter->Wait(1.f, true));
    EXPECT_EQ(waiter->reports, std::vector<float>{0.25f});
    Tick(1, kFrame);
    waiter->rate = 2.f; // from the next frame on, time runs twice as fast
    Tick(1, kFrame);
    // The start counts 0.25, the next frame makes it 0.5, and the frame at rate 2 adds 0.25 * 2 to
    // reach 1.
    EXPECT_EQ(waiter->reports, (std::vector<float>{0.25f, 0.5f, 1.f}));
    EXPECT_FALSE(waiter->done); // the frame that reaches the budget is still waited out
    Tick(1, kFrame);
    EXPECT_TRUE(waiter->done);
    // One read for each of the three reports; the last tick only resumes the routine and does not
    // read the rate.
    EXPECT_EQ(waiter->rateReads, 3);
}

TEST_F(ScaledWait, WithoutARateItCountsGameTimeWhichStandsStillAtTimeScaleZero) {
    waiter->StartRoutine(waiter->Wait(0.5f, false));
    Time::TimeScale(0.f);
    Tick(10, kFrame);
    // One report from the start and ten from the standing frames, which still report but stay at
    // 0.25.
    EXPECT_EQ(waiter->reports.size(), 11u);
    EXPECT_EQ(waiter->reports.back(), 0.25f);
    Time::TimeScale(1.f);
    // The first of these frames brings the total to 0.5, the second resumes the routine.
    Tick(2, kFrame);
    EXPECT_TRUE(waiter->done);
    EXPECT_EQ(waiter->reports.back(), 0.5f);
}

TEST_F(ScaledWait, ABudgetOfZeroOrLessEndsInTheCallThatStartsIt) {
    for (float seconds : {0.f, -1.f}) {
        SCOPED_TRACE(seconds);
        waiter->done = false;
        waiter->StartRoutine(waiter->Wait(seconds, true));
        // No Tick has run: the wait does not suspend at all, so there is neither a report nor a
        // rate read.
        EXPECT_TRUE(waiter->done);
        EXPECT_TRUE(waiter->reports.empty());
        EXPECT_EQ(waiter->rateReads, 0);
    }
}

TEST_F(ScaledWait, TheFormWithLambdasCountsAsTheOneWithFunctions) {
    auto* twin = GameObject::Create("twin")->AddComponent<Waiter>();
    // With 1.3 the wait spans several frames; with 0 it ends in the start, and the ticks that
    // follow must change nothing for either form.
    for (float seconds : {1.3f, 0.f}) {
        SCOPED_TRACE(seconds);
        for (Waiter* w : {waiter, twin}) {
            w->reports.clear();
            w->rateReads = 0;
            w->done = false;
        }
        waiter->StartRoutine(waiter->Wait(seconds, true));
        twin->StartRoutine(twin->WaitWithLambdas(seconds));
        for (int frame = 0; frame < 12; ++frame) {
            // The slower rate in frame 2 shows up in the totals only if both forms read the rate
            // anew in every frame. For 1.3 the total is 0.25 at the start, 0.6 after frame 2 and
            // 1.35 after frame 7, so frame 8 ends the wait, well within the 12.
            waiter->rate = twin->rate = frame == 2 ? 0.5f : 1.5f;
            Tick(1, 0.1f);
            // Compared in every frame, so a form that ends a frame early or late is caught even if
            // its reports match.
            EXPECT_EQ(twin->done, waiter->done) << "frame " << frame;
        }
        EXPECT_TRUE(twin->done);
        EXPECT_EQ(twin->reports, waiter->reports);
        EXPECT_EQ(twin->rateReads, waiter->rateReads);
    }
}
