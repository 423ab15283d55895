/*
 * Checks what an ObservableProperty does on a write, on a poll and when it is taken apart. A write
 * stores the value, hands it to the write-back function, then calls the typed listeners and after
 * them the untyped ones, which receive a std::any. A poll runs the other way: it reads the source
 * and tells typed listeners alone, and only if the value differs. Cleanup and RemoveAllListeners
 * differ in how much of this they cut off. Listeners are added under keys made from addresses, and
 * the tests count or record their calls.
 */
#include "Model/Observable/ObservableProperty.h"

#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

using Model::Observable::FromSource;
using Model::Observable::HandlerKey;
using Model::Observable::ObservableProperty;

namespace {

// Records what each listener saw, as text, in call order.
struct Recorder {
    std::vector<std::string> calls;
    void Log(const std::string& who, const std::string& what) { calls.push_back(who + ":" + what); }
};

// Knows only int and bool; an empty any becomes "none" and other types "?".
std::string Show(const std::any& v) {
    if (!v.has_value()) return "none";
    if (v.type() == typeid(int)) return std::to_string(std::any_cast<int>(v));
    if (v.type() == typeid(bool)) return std::any_cast<bool>(v) ? "true" : "false";
    return "?";
}

int keyA, keyB, keyU;

} // namespace

TEST(ObservableProperty, NestedWriteFromAListenerRunsInsideTheOuterWrite) {
    Recorder r;
    ObservableProperty<int>* self = nullptr;
    // The arguments are the starting value, the source to poll, absent here, and the function that
    // writes back to the model.
    ObservableProperty<int> p(0, nullptr, [&](const int& v) { r.Log("model", std::to_string(v)); });
    self = &p;
    p.OnValueChanged().Add(&r, HandlerKey::Of(&keyA), [&](const int& v) {
        r.Log("A", std::to_string(v));
        // The condition ends the recursion: the nested write of 2 calls this listener again, and
        // without the test it would write forever.
        if (v == 1) self->Value(2);
    });
    p.OnValueChanged().Add(&r, HandlerKey::Of(&keyB), [&](const int& v) { r.Log("B", std::to_string(v)); });
    p.OnObjectValueChanged().Add(&r, HandlerKey::Of(&keyU), [&](const std::any& v) { r.Log("U", Show(v)); });

    p.Value(1);

    // The write of 2 runs to its end, "U:2" included, before the outer one goes on. B then still
    // gets the outer argument, "B:1", although 2 is stored, while the untyped listener is given
    // the stored value and so hears 2 twice.
    std::vector<std::string> expected = {"model:1", "A:1", "model:2", "A:2", "B:2", "U:2", "B:1", "U:2"};
    EXPECT_EQ(r.calls, expected);
    EXPECT_EQ(p.Value(), 2);
}

// There is no comparison with the stored value on a write. Each of the three ways to write true
// over true reaches the model, the typed and the untyped listener once, hence 3 each.
TEST(ObservableProperty, WritingTheStoredValueAgainNotifiesAgain) {
    int modelCalls = 0, typed = 0, untyped = 0;
    ObservableProperty<bool> p(true, nullptr, [&](const bool&) { ++modelCalls; });
    p.OnValueChanged().Add(&typed, HandlerKey::Of(&keyA), [&](const bool&) { ++typed; });
    p.OnObjectValueChanged().Add(&untyped, HandlerKey::Of(&keyA), [&](const std::any&) { ++untyped; });
    p.Value(true);
    p.NotifyPropertyChanged(true);
    p.ObjectValue(std::any(true));
    EXPECT_EQ(modelCalls, 3);
    EXPECT_EQ(typed, 3);
    EXPECT_EQ(untyped, 3);
}

TEST(ObservableProperty, DefaultConstructionHoldsTheDefaultAndPollsNothing) {
    ObservableProperty<bool> flag;
    ObservableProperty<int> number;
    ObservableProperty<int*> reference;
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(number.Value(), 0);
    EXPECT_EQ(reference.Value(), nullptr);
    // A null reference is shown to untyped readers as an empty any, not as an any that contains a
    // null pointer.
    EXPECT_FALSE(reference.ObjectValue().has_value());
    EXPECT_FALSE(flag.IsActivePollable());
    EXPECT_FALSE(flag.IsModifyingModel());
    int heard = 0;
    flag.OnValueChanged().Add(&heard, HandlerKey::Of(&keyA), [&](const bool&) { ++heard; });
    // Without a source to read, Poll changes nothing and calls no one.
    flag.Poll();
    EXPECT_EQ(heard, 0);
}

TEST(ObservableProperty, PollTellsOnlyTypedListenersAndOnlyOnAChange) {
    bool source = true;
    int modelCalls = 0, typed = 0, untyped = 0;
    // FromSource picks the constructor that takes no starting value and reads the source at once.
    ObservableProperty<bool> p(
        FromSource, [&] { return source; }, [&](const bool&) { ++modelCalls; });
    EXPECT_TRUE(p.Value()) << "the first poll happens at construction";
    EXPECT_TRUE(p.IsActivePollable());
    p.OnValueChanged().Add(&typed, HandlerKey::Of(&keyA), [&](const bool&) { ++typed; });
    p.OnObjectValueChanged().Add(&untyped, HandlerKey::Of(&keyA), [&](const std::any&) { ++untyped; });

    p.Poll();
    EXPECT_EQ(typed, 0);

    source = false;
    p.Poll();
    EXPECT_FALSE(p.Value());
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(untyped, 0);
    // The polled value came from the source, so it is not written back.
    EXPECT_EQ(modelCalls, 0);
}

// Both ints are 1, so comparing contents would see no change; the differing address is what
// counts.
TEST(ObservableProperty, PolledReferencesCompareByIdentity) {
    int a = 1, b = 1;
    int* current = &a;
    int typed = 0;
    ObservableProperty<int*> p(FromSource, [&] { return current; });
    p.OnValueChanged().Add(&typed, HandlerKey::Of(&keyA), [&](int* const&) { ++typed; });
    current = &b; // same content, another object
    p.Poll();
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(p.Value(), &b);
}

// The value becomes the type's default, 0, and not the 7 of the source. Source, write-back and
// listeners are all dropped, so the later write of 5 is only stored.
TEST(ObservableProperty, CleanupResetsAndDetachesButStaysUsable) {
    int modelCalls = 0, typed = 0, untyped = 0;
    ObservableProperty<int> p(
        FromSource, [] { return 7; }, [&](const int&) { ++modelCalls; });
    p.OnValueChanged().Add(&typed, HandlerKey::Of(&keyA), [&](const int&) { ++typed; });
    p.OnObjectValueChanged().Add(&untyped, HandlerKey::Of(&keyA), [&](const std::any&) { ++untyped; });

    p.Cleanup();
    EXPECT_EQ(p.Value(), 0);
    EXPECT_FALSE(p.IsActivePollable());
    EXPECT_FALSE(p.IsModifyingModel());

    p.Value(5);
    EXPECT_EQ(p.Value(), 5);
    // None of the counters can be negative, so a sum of 0 means that each one is 0.
    EXPECT_EQ(modelCalls + typed + untyped, 0);
}

// In contrast to Cleanup, only the listeners go: the polled 3 stays, and writing 4 still reaches
// the model.
TEST(ObservableProperty, RemoveAllListenersKeepsValuePollAndWriteBack) {
    int modelCalls = 0, typed = 0;
    ObservableProperty<int> p(
        FromSource, [] { return 3; }, [&](const int&) { ++modelCalls; });
    p.OnValueChanged().Add(&typed, HandlerKey::Of(&keyA), [&](const int&) { ++typed; });
    p.RemoveAllListeners();
    EXPECT_EQ(p.Value(), 3);
    EXPECT_TRUE(p.IsActivePollable());
    EXPECT_TRUE(p.IsModifyingModel());
    p.Value(4);
    EXPECT_EQ(modelCalls, 1);
    EXPECT_EQ(typed, 0);
}

// An int 0 is not converted to false; any type other than bool is a failed cast. An empty any and
// one holding nullptr count as null, which a bool cannot take. Either way the throw comes before
// anything is stored or announced.
TEST(ObservableProperty, UntypedWritesOfTheWrongKindChangeNothing) {
    int modelCalls = 0, typed = 0;
    ObservableProperty<bool> flag(true, nullptr, [&](const bool&) { ++modelCalls; });
    flag.OnValueChanged().Add(&typed, HandlerKey::Of(&keyA), [&](const bool&) { ++typed; });

    EXPECT_THROW(flag.ObjectValue(std::any(0)), Engine::InvalidCastException);
    EXPECT_THROW(flag.NotifyPropertyChanged(std::any(1.5f)), Engine::InvalidCastException);
    EXPECT_THROW(flag.ObjectValue(std::any()), Engine::NullReferenceException);
    EXPECT_THROW(flag.NotifyPropertyChanged(std::any(nullptr)), Engine::NullReferenceException);
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(modelCalls + typed, 0);
}

TEST(ObservableProperty, NoneIntoAReferencePropertyStoresNoneAndNotifiesNone) {
    int target = 1;
    ObservableProperty<int*> p(&target);
    std::vector<bool> untypedHadValue;
    // Starts out non-null, so finding null afterwards proves that the listener was called with it.
    int* typedSaw = &target;
    p.OnValueChanged().Add(&typedSaw, HandlerKey::Of(&keyA), [&](int* const& v) { typedSaw = v; });
    p.OnObjectValueChanged().Add(&untypedHadValue, HandlerKey::Of(&keyA),
                                 [&](const std::any& v) { untypedHadValue.push_back(v.has_value()); });
    // For a pointer type the empty any is a valid value and means null, where the bool property
    // above throws.
    p.ObjectValue(std::any());
    EXPECT_EQ(p.Value(), nullptr);
    EXPECT_EQ(typedSaw, nullptr);
    EXPECT_EQ(untypedHadValue, std::vector<bool>{false});

    p.ObjectValue(std::any(&target));
    EXPECT_EQ(p.Value(), &target);
    EXPECT_EQ(std::any_cast<int*>(p.ObjectValue()), &target);
}

// The value is stored before the listeners run, so 9 remains after the throw. The exception passes
// through to the writer and skips both the second typed listener and the untyped one.
TEST(ObservableProperty, AFailingListenerStopsTheWriteButTheValueStays) {
    int later = 0, untyped = 0;
    ObservableProperty<int> p;
    p.OnValueChanged().Add(&later, HandlerKey::Of(&keyA),
                           [](const int&) { throw std::runtime_error("boom"); });
    p.OnValueChanged().Add(&later, HandlerKey::Of(&keyB), [&](const int&) { ++later; });
    p.OnObjectValueChanged().Add(&untyped, HandlerKey::Of(&keyA), [&](const std::any&) { ++untyped; });
    EXPECT_THROW(p.Value(9), std::runtime_error);
    EXPECT_EQ(p.Value(), 9);
    EXPECT_EQ(later + untyped, 0);
}

// Share turns a plain reference back into shared ownership, so the property lives on through held
// after owned has left its scope.
TEST(ObservableProperty, ShareKeepsAPropertyAliveBeyondItsModel) {
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<int>> held;
    {
        auto owned = Model::Observable::MakeObservable<int>(4);
        Model::Observable::Abstract::IObservableProperty<int>& handedOut = *owned;
        held = Model::Observable::Share(handedOut);
    }
    EXPECT_EQ(held->Value(), 4);

    ObservableProperty<int> byValue(1);
    // A property on the stack has no shared owner to join, so Share throws instead of returning a
    // pointer that would dangle.
    EXPECT_THROW(Model::Observable::Share<int>(byValue), Engine::InvalidOperationException);
}
