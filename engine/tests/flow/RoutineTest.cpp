/*
 * Steps coroutines of type Routine frame by frame and checks what ran, when, and what is left.
 * Runner's member coroutines record into its own steps, while Tagged writes to a log the test
 * passes in, so the order across several owners can be compared. The fixture builds a new Runner
 * for a test, which then starts routines, advances frames with Tick and compares the log. Starting
 * a routine already runs it up to its first wait, so a log has entries before the first Tick.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>

using namespace Engine;

namespace {
class Runner : public Component {
public:
    std::vector<std::string> steps;
    // Not set by the class: the test must store StartRoutine's result here before the first Tick,
    // because StopsItself reads it in that step.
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
        // The stop does not cut the running step short; the body goes on to its next co_await and
        // is not resumed from there, so "never" must stay out of the log.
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
        // Inner's first step runs inside this await, without a frame in between, and when Inner
        // ends this body goes on in the same frame.
        co_await Inner();
        steps.push_back("outer end");
    }
    // The flag is kept by reference in the coroutine frame, so the caller's variable must live as
    // long as the routine waits.
    Routine Until(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        steps.push_back("condition met");
    }
    Routine Throws() {
        // Waiting first makes the exception come out of a later pass rather than out of
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

// Runs its action when the frame holding it is destroyed.
struct OnFrameGone {
    std::function<void()> action;
    // Calls the action unchecked. An empty std::function would throw here, inside a destructor,
    // and end the program; that is why Tagged defaults to a lambda that does nothing.
    ~OnFrameGone() { action(); }
};

// Writes its tag into a shared log once a frame, for as long as it runs.
Routine Tagged(
    std::vector<std::string>& log, std::string tag, std::function<void()> whenGone = [] {}) {
    // The loop below has no exit, so this local goes only when the suspended frame is destroyed.
    // That makes its action a signal for the moment a stop frees the frame.
    OnFrameGone gone{std::move(whenGone)};
    for (;;) {
        log.push_back(tag);
        co_await NextFrame{};
    }
}

// Stops its routine and has itself destroyed after the frame's routine pass.
class Quitter : public Component {
public:
    RoutineHandle handle;
    bool quit = false;
    void LateUpdate() override {
        if (!quit) return;
        // The routine is stopped while its owner is still alive; the owner is handed to Destroy
        // only after that.
        StopRoutine(handle);
        Destroy(this);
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
    // The wait starts in the step that wrote "second". After 29 frames about 0.483 s have passed
    // and nothing may happen; the 30th frame reaches 0.5 s.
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
    // These 300 frames would be 5 s at normal scale, ten times the wait, yet they must add
    // nothing.
    Tick(300);
    EXPECT_EQ(runner->steps.size(), 2u);
    Time::TimeScale(1.f);
    Tick(30);
    EXPECT_EQ(runner->steps.back(), "after wait");
}

TEST_F(Routines_, RoutineCanStopItselfInsideItsStep) {
    runner->handle = runner->StartRoutine(runner->StopsItself());
    // One tick reaches the stop. The other two would write "never" if the routine were still being
    // resumed.
    Tick(3);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"before stop"});
    // StopRoutine was given the member itself, and the member reads as empty afterwards.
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
    // One frame is enough for both lines: Inner ends in it and Outer continues at once.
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
    // Switching the object on again must not revive the routine: 60 ticks would otherwise be
    // enough for "second" and "after wait".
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

TEST_F(Routines_, StepOrderIsStartOrderAcrossStopsAndStartsInAPass) {
    std::vector<std::string> log;
    auto* other = GameObject::Create("other")->AddComponent<Runner>();
    runner->StartRoutine(Tagged(log, "a"));
    RoutineHandle b = other->StartRoutine(Tagged(log, "b"));
    runner->StartRoutine(Tagged(log, "c"));
    Tick(1);
    // Takes the middle routine out, so the check below shows that a and c keep their order around
    // the gap.
    other->StopRoutine(b);
    // Started inside a step: its first step runs at once, its second in the next pass.
    other->StartRoutine([](Runner* owner, std::vector<std::string>& out) -> Routine {
        // The lambda object dies with the statement that starts it, while the frame lives on. So
        // it captures nothing and takes owner and log as parameters, which the frame keeps. The
        // wait moves the start of d into a pass.
        co_await NextFrame{};
        owner->StartRoutine(Tagged(out, "d"));
    }(other, log));
    log.clear();
    Tick(2);
    // In the first tick a and c step, then the lambda starts d, which writes at once, and ends. In
    // the second tick d takes its own turn after c. That leaves a, c and d running, hence the
    // count of 3.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "a", "c", "d"}));
    EXPECT_EQ(Routines::Count(), 3u);
}

TEST_F(Routines_, AHandleNeverFindsALaterRoutine) {
    std::vector<std::string> log;
    RoutineHandle stale = runner->StartRoutine(Tagged(log, "first"));
    Routines::Stop(stale);
    Tick(1); // the stopped routine is removed before the next starts
    RoutineHandle second = runner->StartRoutine(Tagged(log, "second"));
    Routines::Stop(RoutineHandle{0}); // an empty handle stops nothing
    // Stopping through the old handle a second time, now that another routine runs, must not hit
    // the newer one.
    Routines::Stop(stale);
    EXPECT_NE(stale, second);
    EXPECT_FALSE(Routines::IsRunning(stale));
    EXPECT_TRUE(Routines::IsRunning(second));
    Tick(1);
    // The first routine wrote only in its start; the second wrote in its start and once more in
    // the tick.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(Routines_, StopAllEndsOnlyThatOwnersRoutinesInStartOrder) {
    std::vector<std::string> log;
    std::vector<std::string> gone;
    auto* other = GameObject::Create("other")->AddComponent<Runner>();
    RoutineHandle late;
    runner->StartRoutine(Tagged(log, "one", [&] {
        gone.push_back("one");
        // A frame's destructor may start another routine of the same owner: it keeps running.
        late = runner->StartRoutine(Tagged(log, "late"));
    }));
    RoutineHandle kept = other->StartRoutine(Tagged(log, "other"));
    runner->StartRoutine(Tagged(log, "two", [&] { gone.push_back("two"); }));
    runner->StopAllRoutines();
    // No Tick lies between the stop and this check, so the frames are destroyed within
    // StopAllRoutines itself, in start order.
    EXPECT_EQ(gone, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Routines::IsRunning(late));
    EXPECT_TRUE(Routines::IsRunning(kept));
    log.clear();
    Tick(1);
    // The late routine started after the other one and therefore steps after it, although its
    // owner had routines before.
    EXPECT_EQ(log, (std::vector<std::string>{"other", "late"}));
    // A new call does include the late routine. Its whenGone is the empty default, so nothing is
    // started again and only the other owner's routine is left.
    runner->StopAllRoutines();
    EXPECT_FALSE(Routines::IsRunning(late));
    EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(Routines_, AStoppedRoutineMayOutliveItsOwnerUntilTheNextPass) {
    std::vector<std::string> log;
    auto* quitter = GameObject::Create("quitter")->AddComponent<Quitter>();
    quitter->handle = quitter->StartRoutine(Tagged(log, "q"));
    RoutineHandle neighbour = runner->StartRoutine(Tagged(log, "r"));
    // From here one tick covers it all: q and r step, then LateUpdate stops q and destroys its
    // owner. The following passes have to cope with a stopped routine whose owner is gone.
    quitter->quit = true;
    Tick(1); // stopped after the pass, its owner freed at the frame's end
    log.clear();
    Tick(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r", "r"}));
    EXPECT_TRUE(Routines::IsRunning(neighbour));
    EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(Routines_, ClearForgetsEveryRoutineAndTheirOwnersStartAfresh) {
    std::vector<std::string> log;
    RoutineHandle before = runner->StartRoutine(Tagged(log, "before"));
    Routines::Clear();
    EXPECT_FALSE(Routines::IsRunning(before));
    EXPECT_EQ(Routines::Count(), 0u);
    // The runner owns nothing now, whatever starts after the clear.
    auto* other = GameObject::Create("other")->AddComponent<Runner>();
    RoutineHandle others = other->StartRoutine(Tagged(log, "other"));
    // The runner's earlier routine went with the clear, so this call must find nothing, and above
    // all not the routine another owner started since.
    runner->StopAllRoutines();
    EXPECT_TRUE(Routines::IsRunning(others));
    RoutineHandle after = runner->StartRoutine(Tagged(log, "after"));
    runner->StopAllRoutines();
    EXPECT_FALSE(Routines::IsRunning(after));
    EXPECT_TRUE(Routines::IsRunning(others));
    Tick(1);
    // The first three entries come from the starts themselves. The tick adds only "other", because
    // the clear ended "before" and the stop ended "after".
    EXPECT_EQ(log, (std::vector<std::string>{"before", "other", "after", "other"}));
}
