/*
 * Checks how a ListenerList matches, orders and copies its handlers. An entry is found again by
 * its subscriber together with a key or a member function, and Invoke calls the entries in the
 * order they were added. Handlers may change the list while it is running, but the change shows
 * only in the next Invoke. A copy goes its own way from the moment it is made, which also holds
 * for the list taken from an ObservableProperty. The handlers write to local vectors or counters,
 * and the tests compare these after invoking.
 */
#include "Model/Observable/ListenerList.h"
#include "Model/Observable/ObservableProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Model::Observable::HandlerKey;
using Model::Observable::ListenerList;
using Model::Observable::ObservableProperty;

namespace {
// Only the addresses serve as keys. All three values are 0, yet the tests rely on the keys being
// different.
int tagA, tagB, tagU;
} // namespace

// Adding the same subscriber and key twice keeps both entries, and one Remove takes one of them.
// "second" goes, while "other" stays because its subscriber differs although the key is the same.
TEST(ListenerList, RemoveTakesTheMostRecentMatchingEntry) {
    std::vector<std::string> calls;
    int subscriber = 0, other = 0;
    ListenerList<> list;
    list.Add(&subscriber, HandlerKey::Of(&tagA), [&] { calls.push_back("first"); });
    list.Add(&other, HandlerKey::Of(&tagA), [&] { calls.push_back("other"); });
    list.Add(&subscriber, HandlerKey::Of(&tagA), [&] { calls.push_back("second"); });
    list.Remove(&subscriber, HandlerKey::Of(&tagB)); // not present: nothing happens
    list.Remove(&subscriber, HandlerKey::Of(&tagA));
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other"}));
}

// In the first Invoke A removes B and adds U, yet B is still called and U is not. After it the
// list holds A and U.
TEST(ListenerList, ChangesDuringAnInvocationApplyFromTheNextOne) {
    std::vector<std::string> calls;
    int s = 0;
    ListenerList<> list;
    list.Add(&s, HandlerKey::Of(&tagA), [&] {
        calls.push_back("A");
        list.Remove(&s, HandlerKey::Of(&tagB));
        list.Add(&s, HandlerKey::Of(&tagU), [&] { calls.push_back("U"); });
    });
    list.Add(&s, HandlerKey::Of(&tagB), [&] { calls.push_back("B"); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    calls.clear();
    // A has to go before the second round, or it would run again and add another U.
    list.Remove(&s, HandlerKey::Of(&tagA));
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"U"}));
}

namespace {
struct Base {
    virtual ~Base() = default;
    int heard = 0;
    virtual void OnPing() { ++heard; }
};
struct Other {
    virtual ~Other() = default;
};
// With Other as the first base, the Base part usually lies at a different address from the Derived
// object, so &d and asBase are different pointers to one subscriber.
struct Derived : Other, Base {};
} // namespace

// Added through Base*, then found and removed through Derived*. Had the removal missed, the second
// Invoke would bring heard to 2.
TEST(ListenerList, MemberHandlersAreOneSubscriberWhicheverBaseAddsThem) {
    Derived d;
    ListenerList<> list;
    Base* asBase = &d;
    list.Add(asBase, &Base::OnPing);
    EXPECT_TRUE(list.Contains(&d, &Base::OnPing));
    list.Invoke();
    list.Remove(&d, &Base::OnPing);
    list.Invoke();
    EXPECT_EQ(d.heard, 1);
    EXPECT_TRUE(list.Empty());
}

namespace {
struct Meter : Other, Base {
    std::vector<int> values;
    // Adds 10 where the base adds 1, so the total tells which of the two ran.
    void OnPing() override { heard += 10; }
    void OnValue(int value) { values.push_back(value); }
};
} // namespace

// A member handler holds its object and method without a callable: the call still reaches the
// override, through the right base, with the arguments, in copies of the list as well.
TEST(ListenerList, MemberHandlersCallTheOverrideWithTheArgumentsInEveryCopy) {
    Meter m;
    ListenerList<const int&> values;
    values.Add(&m, &Meter::OnValue);
    ListenerList<> pings;
    pings.Add(static_cast<Base*>(&m), &Base::OnPing);
    auto valuesCopy = values;
    values.Invoke(3);
    valuesCopy.Invoke(4);
    pings.Invoke();
    EXPECT_EQ(m.values, (std::vector<int>{3, 4}));
    EXPECT_EQ(m.heard, 10);
    // Only the original loses the handler: 5 is heard by nobody, while 6 still arrives through the
    // copy.
    values.Remove(&m, &Meter::OnValue);
    values.Invoke(5);
    valuesCopy.Invoke(6);
    EXPECT_EQ(m.values, (std::vector<int>{3, 4, 6}));
}

TEST(ListenerList, ReplacingTheListAsAWhole) {
    int calls = 0, s = 0;
    ObservableProperty<int> p;
    // Plain auto makes a copy here, so the handler added to it is unknown to the property until
    // the list is handed back.
    auto copy = p.OnValueChanged();
    copy.Add(&s, HandlerKey::Of(&tagA), [&](const int&) { ++calls; });
    p.Value(1);
    EXPECT_EQ(calls, 0) << "a copy is its own list";
    p.OnValueChanged(copy);
    p.Value(2);
    EXPECT_EQ(calls, 1);
    // Empty braces install an empty list, so the write of 3 reaches no handler and the count stays
    // at 1.
    p.OnValueChanged({});
    p.Value(3);
    EXPECT_EQ(calls, 1);
}

// After the copy is taken, the original grows to A, B and the copy becomes U alone. The single A
// in the result comes from the original.
TEST(ListenerList, ACopyKeepsItsEntriesWhileEitherListChanges) {
    std::vector<std::string> calls;
    int s = 0;
    ListenerList<> original;
    original.Add(&s, HandlerKey::Of(&tagA), [&] { calls.push_back("A"); });
    ListenerList<> copy = original;
    original.Add(&s, HandlerKey::Of(&tagB), [&] { calls.push_back("B"); });
    copy.Remove(&s, HandlerKey::Of(&tagA));
    copy.Add(&s, HandlerKey::Of(&tagU), [&] { calls.push_back("U"); });
    original.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "U"}));
}

namespace {
// Takes itself out of the list and puts another handler in while it is being called.
struct Leaver {
    ListenerList<const int&>* list = nullptr;
    std::vector<std::string>* calls = nullptr;
    int s = 0;
    void OnValue(const int& value) {
        calls->push_back("leaver " + std::to_string(value));
        list->Remove(this, &Leaver::OnValue);
        // The new handler captures this, so the Leaver must outlive any later Invoke of the list.
        list->Add(&s, HandlerKey::Of(&tagU), [this](const int& v) { calls->push_back("U " + std::to_string(v)); });
    }
};
} // namespace

// A list's only member handler is held in place: a second entry joins after it, taking either
// out leaves the other, and a handler changing the list while called changes the next call only.
TEST(ListenerList, ALoneMemberHandlerKeepsItsPlaceAmongLaterEntries) {
    Meter m;
    std::vector<std::string> calls;
    int s = 0;
    ListenerList<const int&> list;
    list.Add(&m, &Meter::OnValue);
    list.Add(&s, HandlerKey::Of(&tagA), [&](const int& v) { calls.push_back("A " + std::to_string(v)); });
    EXPECT_EQ(list.Count(), 2u);
    list.Invoke(1);
    list.Remove(&m, &Meter::OnValue);
    list.Invoke(2);
    list.Remove(&s, HandlerKey::Of(&tagA));
    EXPECT_TRUE(list.Empty());
    // The list has been emptied, so the member handler is once more its only entry when the copy
    // is made.
    list.Add(&m, &Meter::OnValue);
    auto copy = list;
    list.Remove(&m, &Meter::OnValue);
    EXPECT_FALSE(list.Contains(&m, &Meter::OnValue));
    EXPECT_TRUE(copy.Contains(&m, &Meter::OnValue)) << "a copy keeps its entry";
    copy.Invoke(3);
    // 1 came through the list and 3 through the copy; 2 was sent after the handler had been
    // removed.
    EXPECT_EQ(m.values, (std::vector<int>{1, 3}));
    EXPECT_EQ(calls, (std::vector<std::string>{"A 1", "A 2"}));

    calls.clear();
    Leaver leaver{&list, &calls};
    list.Add(&leaver, &Leaver::OnValue);
    // The leaver is the only entry at this point. Invoke(4) reaches it alone even though it adds U
    // meanwhile, and Invoke(5) finds only U.
    list.Invoke(4);
    list.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"leaver 4", "U 5"}));
}
