#include <engine/flow/MessageBroker.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Outer {
    int value = 0;
};
struct Inner {
    int value = 0;
};
struct Derived : Outer {};
} // namespace

TEST(MessageBroker, NestedPublishCompletesBeforeTheOuterDeliveryGoesOn) {
    MessageBroker broker;
    std::vector<std::string> log;
    auto a = broker.Receive<Outer>().Subscribe([&](const Outer& o) {
        log.push_back("outer1:" + std::to_string(o.value));
        broker.Publish(Inner{o.value + 1});
        log.push_back("outer1 done");
    });
    auto b = broker.Receive<Inner>().Subscribe(
        [&](const Inner& i) { log.push_back("inner:" + std::to_string(i.value)); });
    auto c = broker.Receive<Outer>().Subscribe([&](const Outer&) { log.push_back("outer2"); });
    broker.Publish(Outer{1});
    EXPECT_EQ(log, (std::vector<std::string>{"outer1:1", "inner:2", "outer1 done", "outer2"}));
}

TEST(MessageBroker, ChangesDuringADeliveryTakeEffectFromTheNextPublish) {
    MessageBroker broker;
    int early = 0, late = 0, added = 0;
    DisposablePtr lateSub;
    DisposablePtr addedSub;
    auto first = broker.Receive<Outer>().Subscribe([&](const Outer&) {
        ++early;
        if (lateSub) lateSub->Dispose();
        if (!addedSub) addedSub = broker.Receive<Outer>().Subscribe([&](const Outer&) { ++added; });
    });
    lateSub = broker.Receive<Outer>().Subscribe([&](const Outer&) { ++late; });
    broker.Publish(Outer{});
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);  // disposed during this delivery, still reached by it
    EXPECT_EQ(added, 0); // subscribed during this delivery, not reached by it
    broker.Publish(Outer{});
    EXPECT_EQ(late, 1);
    EXPECT_EQ(added, 1);
}

TEST(MessageBroker, ExactTypeOnlyAndNoReplay) {
    MessageBroker broker;
    broker.Publish(Outer{5}); // nobody listens: dropped
    int outer = 0;
    auto sub = broker.Receive<Outer>().Subscribe([&](const Outer&) { ++outer; });
    EXPECT_EQ(outer, 0);
    broker.Publish(Derived{});
    EXPECT_EQ(outer, 0);
    broker.Publish(Outer{});
    EXPECT_EQ(outer, 1);
}

TEST(MessageBroker, CompositeDisposableEndsEverySubscription) {
    MessageBroker broker;
    int n = 0;
    auto group = std::make_shared<CompositeDisposable>();
    AddTo(broker.Receive<Outer>().Subscribe([&](const Outer&) { ++n; }), *group);
    AddTo(broker.Receive<Inner>().Subscribe([&](const Inner&) { ++n; }), *group);
    group->Dispose();
    broker.Publish(Outer{});
    broker.Publish(Inner{});
    EXPECT_EQ(n, 0);
    EXPECT_EQ(broker.SubscriberCount<Outer>(), 0u);
    // Added after disposal: disposed at once.
    group->Add(broker.Receive<Outer>().Subscribe([&](const Outer&) { ++n; }));
    broker.Publish(Outer{});
    EXPECT_EQ(n, 0);
}

// The handler goes with its broker, and a late dispose touches nothing else (a broker made
// afterwards may well sit where the old one was).
TEST(MessageBroker, DisposingAfterTheBrokerIsGoneIsHarmless) {
    DisposablePtr sub;
    auto held = std::make_shared<int>(0);
    {
        MessageBroker broker;
        sub = broker.Receive<Outer>().Subscribe([held](const Outer&) {});
    }
    EXPECT_EQ(held.use_count(), 1) << "the gone broker's handler still holds what it captured";
    MessageBroker next;
    int delivered = 0;
    DisposablePtr kept = next.Receive<Outer>().Subscribe([&](const Outer&) { ++delivered; });
    sub->Dispose();
    next.Publish(Outer{});
    EXPECT_EQ(delivered, 1);
}

// An inner publish is a later publish: it already reaches a handler added by the outer delivery
// and no longer reaches one disposed by it, while the outer delivery goes on as it began.
TEST(MessageBroker, AnInnerPublishSeesChangesTheOuterDeliveryMade) {
    MessageBroker broker;
    std::vector<std::string> log;
    DisposablePtr second, added;
    auto first = broker.Receive<Outer>().Subscribe([&](const Outer& o) {
        log.push_back("first:" + std::to_string(o.value));
        if (o.value != 1) return;
        second->Dispose();
        added = broker.Receive<Outer>().Subscribe(
            [&](const Outer& m) { log.push_back("added:" + std::to_string(m.value)); });
        broker.Publish(Outer{2});
    });
    second = broker.Receive<Outer>().Subscribe(
        [&](const Outer& o) { log.push_back("second:" + std::to_string(o.value)); });
    broker.Publish(Outer{1});
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "added:2", "second:1"}));
    EXPECT_EQ(broker.SubscriberCount<Outer>(), 2u);
}

// A handler may dispose itself, and one that throws leaves the broker as it was.
TEST(MessageBroker, SelfDisposalAndAThrowingHandlerLeaveTheBrokerSound) {
    MessageBroker broker;
    int once = 0, after = 0;
    DisposablePtr self;
    self = broker.Receive<Outer>().Subscribe([&](const Outer&) {
        ++once;
        self->Dispose();
    });
    auto thrower = broker.Receive<Outer>().Subscribe([](const Outer& o) {
        if (o.value == 1) throw std::runtime_error("bad");
    });
    auto last = broker.Receive<Outer>().Subscribe([&](const Outer&) { ++after; });
    EXPECT_THROW(broker.Publish(Outer{1}), std::runtime_error);
    EXPECT_EQ(broker.SubscriberCount<Outer>(), 2u);
    broker.Publish(Outer{2});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(after, 1); // the throw cut the first delivery short; the second reached it
    thrower->Dispose();
    thrower->Dispose();
    broker.Publish(Outer{1});
    EXPECT_EQ(after, 2);
}

// The key is the type without const; a handler's captures go when it is disposed.
TEST(MessageBroker, ConstTypesShareTheKeyAndDisposalFreesTheHandler) {
    MessageBroker broker;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    auto sub = broker.Receive<const Inner>().Subscribe([token](const Inner& i) { *token += i.value; });
    token.reset();
    const Inner message{3};
    broker.Publish(message);
    EXPECT_EQ(*watch.lock(), 3);
    EXPECT_EQ(broker.SubscriberCount<Inner>(), 1u);
    sub->Dispose();
    EXPECT_TRUE(watch.expired());
}

// Subscribers made during a delivery come after the others, in the order they subscribed; an
// inner publish reaches those that joined before it began, not those that join during it, and
// one disposed before the delivery ends is never reached.
TEST(MessageBroker, SubscribersMadeDuringADeliveryJoinInTheOrderTheySubscribed) {
    MessageBroker broker;
    std::vector<std::string> log;
    std::vector<DisposablePtr> joined, late;
    auto note = [&](const std::string& who, const Outer& m) { log.push_back(who + ":" + std::to_string(m.value)); };
    auto first = broker.Receive<Outer>().Subscribe([&](const Outer& o) {
        note("first", o);
        if (o.value != 1) return;
        for (int i = 0; i < 20; ++i)
            joined.push_back(broker.Receive<Outer>().Subscribe([&, i](const Outer& m) {
                note("j" + std::to_string(i), m);
                // Enough to move the list of joiners while the inner delivery walks it.
                if (i != 0 || !late.empty()) return;
                for (int k = 0; k < 20; ++k)
                    late.push_back(broker.Receive<Outer>().Subscribe([&](const Outer& n) { note("late", n); }));
            }));
        joined[1]->Dispose();
        broker.Publish(Outer{2});
    });
    auto expect = [](int value, int lates) {
        std::vector<std::string> e{"first:" + std::to_string(value)};
        for (int i = 0; i < 20; ++i)
            if (i != 1) e.push_back("j" + std::to_string(i) + ":" + std::to_string(value));
        for (int k = 0; k < lates; ++k) e.push_back("late:" + std::to_string(value));
        return e;
    };
    broker.Publish(Outer{1});
    std::vector<std::string> outer{"first:1"};
    for (const auto& line : expect(2, 0)) outer.push_back(line);
    EXPECT_EQ(log, outer);
    log.clear();
    broker.Publish(Outer{3});
    EXPECT_EQ(log, expect(3, 20));
    EXPECT_EQ(broker.SubscriberCount<Outer>(), 40u);
}

namespace {
// Disposes another subscription as it is freed.
struct DisposesOnFree {
    DisposablePtr other;
    ~DisposesOnFree() {
        if (other) other->Dispose();
    }
};
} // namespace

// A level's teardown disposes thousands of subscriptions, oldest first. Each is freed at once
// and never reached again, whatever the order; the rest keep their order, later ones join after
// them, and a handler that disposes another as it is freed takes that one with it.
TEST(MessageBroker, ManyDisposedOldestFirstAreFreedAtOnceAndTheRestKeepTheirOrder) {
    MessageBroker broker;
    constexpr int kCount = 300;
    std::vector<int> reached;
    std::vector<DisposablePtr> subs;
    std::vector<std::weak_ptr<int>> watches;
    for (int i = 0; i < kCount; ++i) {
        auto token = std::make_shared<int>(i);
        watches.push_back(token);
        subs.push_back(
            broker.Receive<Outer>().Subscribe([&reached, token](const Outer&) { reached.push_back(*token); }));
    }
    auto expectReached = [&](int from, std::vector<int> more = {}) {
        reached.clear();
        broker.Publish(Outer{});
        std::vector<int> expected;
        for (int i = from; i < kCount; ++i)
            if (i % 7 != 3 || i >= 200) expected.push_back(i);
        expected.insert(expected.end(), more.begin(), more.end());
        EXPECT_EQ(reached, expected) << "from " << from;
    };
    for (int i = 3; i < 200; i += 7) subs[i]->Dispose(); // some from the middle first
    for (int i = 0; i < 250; ++i) {
        subs[i]->Dispose();
        subs[i]->Dispose(); // twice is once
        EXPECT_TRUE(watches[i].expired()) << i;
        if (i % 50 == 0) expectReached(i + 1);
    }
    EXPECT_EQ(broker.SubscriberCount<Outer>(), static_cast<size_t>(kCount - 250));
    auto late = broker.Receive<Outer>().Subscribe([&](const Outer&) { reached.push_back(-1); });
    expectReached(250, {-1});

    auto chained = std::make_shared<DisposesOnFree>();
    auto victim = broker.Receive<Outer>().Subscribe([&](const Outer&) { reached.push_back(-3); });
    chained->other = victim;
    auto first =
        broker.Receive<Outer>().Subscribe([&reached, chained](const Outer&) { reached.push_back(-2); });
    chained.reset();
    expectReached(250, {-1, -3, -2});
    first->Dispose();
    EXPECT_EQ(broker.SubscriberCount<Outer>(), static_cast<size_t>(kCount - 250 + 1));
    expectReached(250, {-1});
}
