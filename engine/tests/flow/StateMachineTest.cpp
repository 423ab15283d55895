/*
 * Drives StateMachine in its two forms: one that is configured directly, with actions capturing
 * what they need, and one that runs on a shared StateMachineTable and hands its owner to the
 * actions. Configure calls build up the permitted transitions and actions, Fire runs them, and
 * logs or counters show the order. Configuration has to come first: a table is closed once a
 * machine uses it, and a machine refuses changes while it fires.
 */
#include <engine/flow/StateMachine.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// The order of the values matters: the shared table logs a source state as a number, and Walking
// must be 1 there.
enum class S { Idle, Walking, Waiting, Gone };
// Bogus is permitted from no state, which makes it the trigger for the unhandled cases; it is
// logged as 3.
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
            // Fired in the middle of a transition, so it only waits its turn: the state stays
            // Walking and the second entry action still runs. Then Walking is left for Waiting,
            // all before the outer Fire returns.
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
    // Runs the Leave action and the general one, but not the Walk action, though all belong to the
    // same state.
    sm.Fire(T::Leave);
    EXPECT_EQ(fromWalk, 0);
    EXPECT_EQ(fromLeave, 1);
    sm.Fire(T::Walk); // back to Idle
    sm.Fire(T::Walk);
    EXPECT_EQ(fromWalk, 1);
    // Gone was entered twice, by Leave and by the second Walk; the Walk in between led to Idle,
    // which has no entry action.
    EXPECT_EQ(any, 2);
}

TEST(StateMachine, UnpermittedTriggerGoesToTheHandlerOrThrows) {
    StateMachine<S, T> sm(S::Idle);
    sm.Configure(S::Idle).Permit(T::Walk, S::Walking);
    EXPECT_TRUE(sm.CanFire(T::Walk));
    EXPECT_FALSE(sm.CanFire(T::Bogus));
    // With no handler set the trigger throws and the state stays Idle.
    EXPECT_THROW(sm.Fire(T::Bogus), InvalidOperationException);
    std::vector<std::pair<S, T>> unhandled;
    // Once set, the handler takes the place of the exception and gets the current state and the
    // trigger.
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
    // Exactly one entry also shows that constructing the machine in Waiting did not run its entry
    // action.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(exits, 1);
}

namespace {
struct Walker {
    std::vector<std::string> log;
    // Null until the test sets it, since the machine needs its Walker first. The entry action of
    // Walking dereferences it, so it must be set before Walk is fired.
    StateMachine<S, T, Walker>* machine = nullptr;
};

// Builds the table on the first call and returns the same static object afterwards, so it outlives
// the machines that refer to it. All configuration happens inside the initialiser, before a
// machine can see the table.
const StateMachineTable<S, T, Walker>& WalkerTable() {
    static const StateMachineTable<S, T, Walker> table = [] {
        StateMachineTable<S, T, Walker> t;
        // Actions get the Walker as a parameter instead of capturing one; that is what lets a
        // single table serve many owners.
        t.Configure(S::Idle).Permit(T::Walk, S::Walking).OnExit([](Walker& w) { w.log.push_back("exit Idle"); });
        t.Configure(S::Walking)
            .Permit(T::Arrive, S::Waiting)
            .OnEntry([](Walker& w) {
                w.log.push_back("enter Walking");
                w.machine->Fire(T::Arrive);
                w.log.push_back("still Walking=" + std::to_string(w.machine->State() == S::Walking));
            })
            .OnEntryFrom(T::Leave, [](Walker& w) { w.log.push_back("never"); });
        // An entry action may also take the transition, here to log the state it came from.
        t.Configure(S::Waiting).OnEntry([](Walker& w, const StateTransition<S, T>& tr) {
            w.log.push_back("enter Waiting from " + std::to_string(static_cast<int>(tr.source)));
        });
        t.OnUnhandledTrigger([](Walker& w, S, T t) { w.log.push_back("unhandled " + std::to_string(static_cast<int>(t))); });
        return t;
    }();
    return table;
}
} // namespace

// Machines of one kind share one table; each keeps its own state and hands actions its owner.
TEST(StateMachine, ASharedTableRunsEachMachineForItsOwnOwner) {
    Walker a, b;
    StateMachine<S, T, Walker> ma(WalkerTable(), a, S::Idle), mb(WalkerTable(), b, S::Idle);
    a.machine = &ma;
    b.machine = &mb;
    ma.Fire(T::Walk);
    EXPECT_EQ(ma.State(), S::Waiting);
    EXPECT_EQ(mb.State(), S::Idle);
    // The nested Arrive waits until Walking's entry is done, and the entry action for Leave is
    // skipped because Walk led here. Waiting then logs its source, Walking, as 1.
    EXPECT_EQ(a.log, (std::vector<std::string>{"exit Idle", "enter Walking", "still Walking=1", "enter Waiting from 1"}));
    EXPECT_TRUE(b.log.empty());
    EXPECT_TRUE(mb.CanFire(T::Walk));
    EXPECT_FALSE(mb.CanFire(T::Bogus));
    // Goes through the table's handler, which writes to b, the owner of the machine that fired.
    mb.Fire(T::Bogus);
    EXPECT_EQ(b.log, std::vector<std::string>{"unhandled 3"});
    EXPECT_EQ(mb.State(), S::Idle);
}

TEST(StateMachine, ATableRefusesValuesItCannotIndex) {
    StateMachine<int, int> sm(0);
    EXPECT_THROW(sm.Configure(-1), ArgumentException);
    EXPECT_THROW(sm.Configure(0).Permit(1 << 20, 1), ArgumentException);
    sm.Configure(0).Permit(1, 2);
    // Asking about a value out of range is allowed and answers no, while configuring with it
    // throws.
    EXPECT_FALSE(sm.CanFire(1 << 20)); // never configured: simply not permitted
    EXPECT_TRUE(sm.CanFire(1));
}

// Machines keep the cells they run on: a shared table is complete before the first machine, and
// a machine does not change while it fires.
TEST(StateMachine, ATableInUseOrAMachineFiringRefusesChanges) {
    StateMachineTable<S, T, Walker> table;
    table.Configure(S::Idle).Permit(T::Walk, S::Walking);
    Walker w;
    StateMachine<S, T, Walker> machine(table, w, S::Idle);
    // Creating the machine is enough to close the table; nothing has been fired yet.
    EXPECT_THROW(table.Configure(S::Walking), InvalidOperationException);
    machine.Fire(T::Walk);
    EXPECT_EQ(machine.State(), S::Walking);

    StateMachine<S, T> own(S::Idle);
    own.Configure(S::Idle).Permit(T::Walk, S::Walking);
    // The action changes the machine that is running it, and the resulting exception leaves
    // through Fire.
    own.Configure(S::Walking).OnEntry([&] { own.Configure(S::Gone); });
    EXPECT_THROW(own.Fire(T::Walk), InvalidOperationException);
    own.Configure(S::Walking).Permit(T::Leave, S::Gone); // configured again once the fire is over
    // Leave is permitted only from Walking, so this also shows that the state had already changed
    // when the entry action threw and was not rolled back.
    EXPECT_TRUE(own.CanFire(T::Leave));
}
