#include <engine/flow/StateMachine.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
enum class S { Idle, Walking, Waiting, Gone };
enum class T { Walk, Arrive, Leave, Bogus };
} // namespace

TEST(StateMachine, TriggerFiredFromAnEntryActionRunsAfterTheTransition) {
    StateMachine<S, T> sm(S::Idle);
    std::vector<std::string> log;
    sm.Configure(S::Idle).Permit(T::Walk, S::Walking).OnExit([&] { log.push_back("exit Idle"); });
    sm.Configure(S::Walking)
        .Permit(T::Arrive, S::Waiting)
        .OnEntry([&] {
            log.push_back(std::string("enter Walking, state=") + (sm.State() == S::Walking ? "Walking" : "?"));
            sm.Fire(T::Arrive);
            log.push_back("after fire, still Walking=" + std::to_string(sm.State() == S::Walking));
        })
        .OnEntry([&] { log.push_back("second entry action"); })
        .OnExit([&] { log.push_back("exit Walking"); });
    sm.Configure(S::Waiting).OnEntry([&] { log.push_back("enter Waiting"); });
    sm.Fire(T::Walk);
    EXPECT_EQ(sm.State(), S::Waiting);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Walking, state=Walking", "after fire, still Walking=1",
                                             "second entry action", "exit Walking", "enter Waiting"}));
}

TEST(StateMachine, OnEntryFromRunsOnlyForItsTrigger) {
    StateMachine<S, T> sm(S::Idle);
    int fromWalk = 0, fromLeave = 0, any = 0;
    sm.Configure(S::Idle).Permit(T::Walk, S::Gone).Permit(T::Leave, S::Gone);
    sm.Configure(S::Gone)
        .Permit(T::Walk, S::Idle)
        .OnEntryFrom(T::Walk, [&] { ++fromWalk; })
        .OnEntryFrom(T::Leave, [&] { ++fromLeave; })
        .OnEntry([&] { ++any; });
    sm.Fire(T::Leave);
    EXPECT_EQ(fromWalk, 0);
    EXPECT_EQ(fromLeave, 1);
    sm.Fire(T::Walk); // back to Idle
    sm.Fire(T::Walk);
    EXPECT_EQ(fromWalk, 1);
    EXPECT_EQ(any, 2);
}

TEST(StateMachine, UnpermittedTriggerGoesToTheHandlerOrThrows) {
    StateMachine<S, T> sm(S::Idle);
    sm.Configure(S::Idle).Permit(T::Walk, S::Walking);
    EXPECT_TRUE(sm.CanFire(T::Walk));
    EXPECT_FALSE(sm.CanFire(T::Bogus));
    EXPECT_THROW(sm.Fire(T::Bogus), InvalidOperationException);
    std::vector<std::pair<S, T>> unhandled;
    sm.OnUnhandledTrigger([&](S s, T t) { unhandled.emplace_back(s, t); });
    sm.Fire(T::Bogus);
    EXPECT_EQ(sm.State(), S::Idle);
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_EQ(unhandled[0].second, T::Bogus);
    // The machine still works after a throwing fire.
    sm.Fire(T::Walk);
    EXPECT_EQ(sm.State(), S::Walking);
}

TEST(StateMachine, ReentryRunsExitAndEntryAgain) {
    StateMachine<S, T> sm(S::Waiting);
    int entries = 0, exits = 0;
    sm.Configure(S::Waiting).PermitReentry(T::Arrive).OnEntry([&] { ++entries; }).OnExit([&] { ++exits; });
    sm.Fire(T::Arrive);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(exits, 1);
}
