#include "support/RuntimeFixture.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>

using namespace Engine;

namespace {
class Runner : public Component {
public:
    std::vector<std::string> steps;
    RoutineHandle handle;

    Routine Counting() {
        steps.push_back("first");
        co_await NextFrame{};
        steps.push_back("second");
        co_await WaitForSeconds{0.5f};
        steps.push_back("after wait");
    }
    Routine StopsItself() {
        // The handle is known once StartRoutine has returned, so stop in a later step.
        co_await NextFrame{};
        steps.push_back("before stop");
        StopRoutine(handle);
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine Inner() {
        steps.push_back("inner start");
        co_await NextFrame{};
        steps.push_back("inner end");
    }
    Routine Outer() {
        co_await Inner();
        steps.push_back("outer end");
    }
    Routine Until(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        steps.push_back("condition met");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

class Routines_ : public TestSupport::RuntimeFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        RuntimeFixture::SetUp();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
};
} // namespace

TEST_F(Routines_, FirstStepRunsInsideStartThenOneStepPerFrame) {
    runner->StartRoutine(runner->Counting());
    EXPECT_EQ(runner->steps, std::vector<std::string>{"first"});
    Tick(1);
    EXPECT_EQ(runner->steps.back(), "second");
    Tick(29); // 29/60 s < 0.5 s
    EXPECT_EQ(runner->steps.size(), 2u);
    Tick(1);
    EXPECT_EQ(runner->steps.back(), "after wait");
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, WaitForSecondsMakesNoProgressAtTimeScaleZero) {
    runner->StartRoutine(runner->Counting());
    Tick(1);
    Time::TimeScale(0.f);
    Tick(300);
    EXPECT_EQ(runner->steps.size(), 2u);
    Time::TimeScale(1.f);
    Tick(30);
    EXPECT_EQ(runner->steps.back(), "after wait");
}

TEST_F(Routines_, RoutineCanStopItselfInsideItsStep) {
    runner->handle = runner->StartRoutine(runner->StopsItself());
    Tick(3);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"before stop"});
    EXPECT_FALSE(runner->handle);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, StoppedRoutineRunsNoFurtherStep) {
    RoutineHandle h = runner->StartRoutine(runner->Counting());
    runner->StopRoutine(h);
    Tick(60);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"first"});
}

TEST_F(Routines_, AwaitedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->steps, std::vector<std::string>{"inner start"});
    Tick(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

TEST_F(Routines_, WaitUntilChecksEachLaterFrame) {
    bool flag = true; // already true: still resumes only in a later frame
    runner->StartRoutine(runner->Until(flag));
    EXPECT_TRUE(runner->steps.empty());
    Tick(1);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"condition met"});
}

TEST_F(Routines_, RoutinesEndWithTheirObjectOrItsDeactivation) {
    runner->StartRoutine(runner->Counting());
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    Tick(60);
    EXPECT_EQ(runner->steps.size(), 1u);

    runner->StartRoutine(runner->Counting());
    Destroy(&runner->gameObject());
    Tick(1);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Routines_, ExceptionInAStepIsLoggedAndEndsTheRoutine) {
    runner->StartRoutine(runner->Throws());
    Tick(2);
    EXPECT_TRUE(Logged(LogLevel::Error, "routine failed"));
    EXPECT_EQ(Routines::Count(), 0u);
}
