/*
 * Drives ProbeVM through the whole life of a view model: publishing under string keys, looking
 * entries up, initialising, cleaning up and tearing down. The tests make their probes with NewVM,
 * act on them directly, and judge the outcome by return values, exceptions, listener counters and
 * the captured log. A probe's publish hook runs inside Initialize, so entries that must come back
 * after a Cleanup are published there. Hooks and listeners capture test locals by reference and
 * must not be raised once those locals are gone.
 */
#include "Fixtures/Probes.h"
#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <any>
#include <functional>

using namespace CoreTests;
using Model::Observable::HandlerKey;
using Model::Observable::Abstract::IObjectObservableProperty;

namespace CoreTests {
// Only its type matters: it names the asking view in the look-up error.
class ProbeAskingView {};
} // namespace CoreTests

namespace {

class ViewModelBase : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Comes after the base set-up, so that the test starts with an empty journal whatever was
        // written before or during it.
        Journal().clear();
    }

    // The pointer is borrowed: the component goes with its game object, so it must not be used
    // after that object is destroyed. All the objects share one name; tests tell them apart by
    // pointer.
    ProbeVM* NewVM() { return Engine::GameObject::Create("VM")->AddComponent<ProbeVM>(); }
};

} // namespace

// Each row of the table acts on a fresh pair of view models, so keys published by one row cannot
// collide with those of the next.
TEST_F(ViewModelBase, EveryMisuseLogsItsMessageWordForWord) {
    struct Case {
        const char* name;
        std::function<void(ProbeVM&, ProbeVM& parent)> act;
        std::vector<std::string> errors;
    };
    auto flag = MakeObservable<bool>();
    const std::vector<Case> cases = {
        {"duplicate observable",
         [&](ProbeVM& vm, ProbeVM&) {
             vm.PublishObservable("Price", flag);
             // The second value is none, which shows that the key alone decides what counts as a
             // duplicate.
             EXPECT_THROW(vm.PublishObservable("Price", nullptr), Engine::ArgumentException);
         },
         {"[ViewModelBase] Exposed observables list already has a key \"Price\": ProbeVM"}},
        {"duplicate command",
         [](ProbeVM& vm, ProbeVM&) {
             vm.PublishCommand("Go", [] {});
             EXPECT_THROW(vm.PublishCommand("Go", [] {}), Engine::ArgumentException);
         },
         {"[ViewModelBase] Exposed commands list already has a key \"Go\": ProbeVM"}},
        {"duplicate command with arguments",
         [](ProbeVM& vm, ProbeVM&) {
             // A null handler is accepted at publishing; only the repeated key makes the next call
             // throw.
             vm.PublishCommandWithArguments("Go", nullptr);
             EXPECT_THROW(vm.PublishCommandWithArguments("Go", nullptr), Engine::ArgumentException);
         },
         {"[ViewModelBase] Exposed commands with arguments list already has a key \"Go\": ProbeVM"}},
        {"initialize twice",
         [](ProbeVM& vm, ProbeVM&) {
             vm.Initialize();
             // A repeated Initialize is logged but does not throw here, because this probe has no
             // publish hook that would run into its own keys.
             vm.Initialize();
         },
         {"[ViewModelBase] Initializing a view model that is already initialized: ProbeVM"}},
        {"startup twice",
         [](ProbeVM& vm, ProbeVM& parent) {
             vm.Startup(&parent);
             // Passing the same parent again is still an error: having a parent at all is what
             // counts. It is logged, not thrown.
             vm.Startup(&parent);
         },
         {"[ViewModelBase] Starting up a view model that already has a parent: ProbeVM"}},
        {"missing observable",
         [](ProbeVM& vm, ProbeVM&) {
             // Starts out non-null, so that the null check below proves that a failed look-up
             // clears the caller's pointer.
             std::shared_ptr<IObservableProperty<bool>> out = MakeObservable<bool>();
             // A typed miss logs twice, in this order: first the list that lacks the key, then the
             // view that asked, taken from the type passed in.
             EXPECT_FALSE(vm.TryGetObservable<bool>("Nope", out, typeid(ProbeAskingView)));
             EXPECT_EQ(out, nullptr);
         },
         {"[ViewModelBase] Exposed observables list does not have a key \"Nope\": ProbeVM",
          "[CoreTests.ProbeAskingView] Could not obtain property Nope from viewmodel CoreTests.ProbeVM"}},
        {"missing untyped observable",
         [](ProbeVM& vm, ProbeVM&) {
             std::shared_ptr<IObjectObservableProperty> out;
             // The untyped look-up is given no asking type, so a miss logs just the one line.
             EXPECT_FALSE(vm.GetObjectObservable("Nope", out));
         },
         {"[ViewModelBase] Exposed observables list does not have a key \"Nope\": ProbeVM"}},
        {"missing command",
         [](ProbeVM& vm, ProbeVM&) { EXPECT_FALSE(vm.TryGetCommand("Nope")); },
         {"[ViewModelBase] Exposed commands list does not have a key \"Nope\": ProbeVM"}},
        {"missing command with arguments",
         [](ProbeVM& vm, ProbeVM&) { EXPECT_FALSE(vm.GetCommandWithArguments("")); },
         {"[ViewModelBase] Exposed commands with arguments list does not have a key \"\": ProbeVM"}},
    };
    for (const auto& c : cases) {
        ProbeVM* vm = NewVM();
        ProbeVM* parent = NewVM();
        // Opened after both view models exist, so only what the row itself does is captured.
        Engine::ScopedLogCapture log;
        c.act(*vm, *parent);
        // Compares the whole list, so an extra, missing or reordered message fails the row. The
        // check does not stop the loop, and the name tells which row failed.
        EXPECT_EQ(log->Messages(Engine::LogLevel::Error), c.errors) << c.name;
    }
}

// The exception from the second publish passes out through Initialize before the view model counts
// as initialised, while the entry published before it stays available.
TEST_F(ViewModelBase, DuplicateKeyKeepsTheFirstEntryAndStopsInitialisation) {
    ProbeVM* vm = NewVM();
    auto first = MakeObservable<bool>(true);
    vm->publish = [&](ProbeVM& self) {
        self.PublishObservable("Flag", first);
        self.PublishObservable("Flag", MakeObservable<bool>());
    };
    Engine::ScopedLogCapture log;
    EXPECT_THROW(vm->Initialize(), Engine::ArgumentException);
    EXPECT_FALSE(vm->Initialized());
    std::shared_ptr<IObservableProperty<bool>> out;
    EXPECT_TRUE(vm->TryGetObservable<bool>("Flag", out, typeid(ProbeAskingView)));
    // Compares shared pointers, so it holds only for the very same property, not for one with an
    // equal value.
    EXPECT_EQ(out, first);
}

TEST_F(ViewModelBase, LookUpsOfNoneWrongTypesAndCommands) {
    ProbeVM* vm = NewVM();
    int ran = 0;
    std::vector<std::any> received;
    vm->PublishObservable("None", nullptr);
    vm->PublishObservable("Flag", MakeObservable<bool>(true));
    vm->PublishCommand("Cmd", [&] { ++ran; });
    vm->PublishCommandWithArguments("Args", [&](const std::vector<std::any>& args) { received = args; });
    Engine::ScopedLogCapture log;

    std::shared_ptr<IObservableProperty<bool>> flag = MakeObservable<bool>();
    // A key published as none is still found: the look-up returns true and overwrites the pointer
    // with null. Callers must therefore check the pointer as well as the result.
    EXPECT_TRUE(vm->TryGetObservable<bool>("None", flag, typeid(ProbeAskingView)));
    EXPECT_EQ(flag, nullptr);

    std::shared_ptr<IObservableProperty<float>> asFloat;
    // A known key asked for with the wrong type throws instead of returning false; false is kept
    // for a missing key.
    EXPECT_THROW(vm->TryGetObservable<float>("Flag", asFloat, typeid(ProbeAskingView)),
                 Engine::InvalidCastException);

    std::shared_ptr<IObjectObservableProperty> untyped;
    EXPECT_TRUE(vm->GetObjectObservable("Flag", untyped));
    EXPECT_EQ(std::any_cast<bool>(untyped->ObjectValue()), true);

    vm->TryGetCommand("Cmd")();
    vm->GetCommandWithArguments("Args")({std::any(3)});
    EXPECT_EQ(ran, 1);
    // Stops the test on a mismatch, because the next line indexes the first element.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(received[0]), 3);
    // The log stays free of errors even after the bad cast, which is reported by its exception
    // alone.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ViewModelBase, CleanupUnpublishesUntilTheNextInitialize) {
    ProbeVM* vm = NewVM();
    auto flag = MakeObservable<bool>();
    vm->publish = [&](ProbeVM& self) { self.PublishObservable("Flag", flag); };
    int initialized = 0, cleaned = 0;
    // A lambda has no identity of its own, so the counter's address stands for the subscriber and
    // makes its key.
    vm->OnInitialized().Add(&initialized, HandlerKey::Of(&initialized), [&] { ++initialized; });
    vm->OnCleanedUp().Add(&cleaned, HandlerKey::Of(&cleaned), [&] {
        ++cleaned;
        // Listeners hear of the cleanup while the properties are still published.
        std::shared_ptr<IObservableProperty<bool>> out;
        EXPECT_TRUE(vm->TryGetObservable<bool>("Flag", out, typeid(ProbeAskingView)));
    });

    vm->Initialize();
    vm->Cleanup();
    EXPECT_FALSE(vm->Initialized());
    {
        Engine::ScopedLogCapture log;
        std::shared_ptr<IObservableProperty<bool>> out;
        EXPECT_FALSE(vm->TryGetObservable<bool>("Flag", out, typeid(ProbeAskingView)));
        // One failed typed look-up accounts for both errors: the missing key and the view that
        // could not obtain it.
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 2u);
    }
    // Works without a duplicate-key error because Cleanup emptied the lists; the hook publishes
    // the same key again.
    vm->Initialize();
    EXPECT_EQ(initialized, 2);
    EXPECT_EQ(cleaned, 1);
    Engine::Runtime::Reset(); // the listeners above refer to this test's locals
}

TEST_F(ViewModelBase, TearDownObservableResetsAModelPropertyAndDetachesEveryone) {
    ProbeVM* vm = NewVM();
    int modelHeard = 0;
    auto modelOwned = MakeObservable<int>(5);
    modelOwned->OnValueChanged().Add(&modelHeard, HandlerKey::Of(&modelHeard),
                                     [&](const int&) { ++modelHeard; });
    std::shared_ptr<IObservableProperty<int>> field = modelOwned;

    // Takes the pointer by reference and sets it to null. The test's own pointer keeps the
    // property alive, so its state can still be read afterwards.
    vm->TearDownObservable(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(modelOwned->Value(), 0);
    modelOwned->Value(1);
    // Neither the reset from 5 to 0 nor the later write of 1 reached the listener, so it was
    // detached without hearing of the reset.
    EXPECT_EQ(modelHeard, 0);
    vm->TearDownObservable(field); // already none: nothing happens

    vm->TryPollObservable<int>(nullptr);
    bool source = true;
    auto polled = MakeObservable<bool>(Model::Observable::FromSource, [&] { return source; });
    // Flipped after the property was made, so reading false after the poll shows that the callback
    // was asked again.
    source = false;
    vm->TryPollObservable<bool>(polled.get());
    EXPECT_FALSE(polled->Value());
}

TEST_F(ViewModelBase, DestroyingTheObjectTearsDownAgainAndDropsTheListeners) {
    ProbeVM* vm = NewVM();
    ProbeVM* parent = NewVM();
    vm->Startup(parent);
    int cleaned = 0, tornDown = 0;
    vm->OnCleanedUp().Add(&cleaned, HandlerKey::Of(&cleaned), [&] { ++cleaned; });
    vm->OnTornDown().Add(&tornDown, HandlerKey::Of(&tornDown), [&] { ++tornDown; });

    vm->TearDown();
    EXPECT_EQ(vm->ParentVM(), nullptr);
    // Teardown drops the parent but keeps the controller, so code that holds it can still read it.
    EXPECT_NE(vm->LifetimeController(), nullptr);
    Engine::Destroy(&vm->gameObject());
    // Destruction is queued and carried out by the frame. From here on the view model pointer is
    // dangling.
    Engine::Runtime::Tick(0.f);
    // One from the explicit teardown and one from the destruction, which runs the teardown again
    // even though the parent is already gone.
    EXPECT_EQ(cleaned, 2);
    EXPECT_EQ(tornDown, 2);
}
