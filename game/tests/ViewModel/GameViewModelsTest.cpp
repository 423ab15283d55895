// The game's view models on a fake model: what each publishes, how the derived values follow the
// model, and how a view model without its model fails.
#include "Fixtures/ViewScene.h"

#include "Events/Economics.h"
#include "Model/Abstract/EmptyModel.h"
#include "ViewModel/Abstract/EmptyViewModel.h"
#include "ViewModel/Actors/InteractionTimerVM.h"
#include "ViewModel/Mechanics/DirtynessVM.h"
#include "ViewModel/Mechanics/PurchasableVM.h"
#include "ViewModel/Mechanics/SelectableVM.h"
#include "ViewModel/Mechanics/UnlockableVM.h"
#include "ViewModel/UI/PriceIndicatorVM.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Log.h>

using namespace ViewTests;
using ViewModel::Abstract::AViewModelBase;

namespace {

// The fake model and the view models sit on one object, and each reference points back to it by
// its id. The price of 100 is the threshold that the purchase tests count from.
const char* kModel = R"({"name": "Slot", "id": "m", "components": [
  {"type": "FakeModel", "price": 100},
  {"type": "PriceIndicatorVM", "_modelRoot": {"ref": "m"}},
  {"type": "DirtynessVM", "_modelRoot": {"ref": "m"}},
  {"type": "PurchasableVM", "_modelRoot": {"ref": "m"}},
  {"type": "SelectableVM", "_modelRoot": {"ref": "m"}},
  {"type": "UnlockableVM", "_modelRoot": {"ref": "m"}},
  {"type": "InteractionTimerVM", "_actorRoot": {"ref": "m"}, "_transform": {"ref": "m"}}]})";

// Set-up builds the slot but initialises no view model, so a test can first put the model and the
// save into the state it needs.
class GameViewModels : public ViewScene {
public:
    // Does nothing; it gives a test a member function to subscribe, so that the listener count can
    // be checked.
    void OnFlag(const bool&) {}

protected:
    void SetUp() override {
        ViewScene::SetUp();
        slot = Build(kModel);
        model = slot->GetComponent<FakeModel>();
    }
    // Initialises on every call, so a second call for the same type needs a Cleanup in between, or
    // the repeated keys throw. The type must be one of those in the slot's description.
    template <class VM> VM* Init() {
        auto* vm = slot->GetComponent<VM>();
        vm->Initialize();
        return vm;
    }
    // The type must match the published one, as a wrong type throws. A missing key fails the test
    // but does not stop it, and the result is then null.
    template <class T>
    static std::shared_ptr<Model::Observable::Abstract::IObservableProperty<T>> Get(AViewModelBase* vm,
                                                                                    const std::string& id) {
        std::shared_ptr<Model::Observable::Abstract::IObservableProperty<T>> out;
        EXPECT_TRUE(vm->TryGetObservable<T>(id, out, typeid(GameViewModels))) << id;
        return out;
    }

    Engine::GameObject* slot = nullptr;
    FakeModel* model = nullptr;
};

} // namespace

TEST_F(GameViewModels, ModelFlagsArePublishedAsTheModelsOwnProperties) {
    // These comparisons are between shared pointers: the view model hands out the model's own
    // property, not a copy. Views see model changes directly, and a view model's cleanup reaches
    // the model.
    EXPECT_EQ(Get<bool>(Init<ViewModel::Mechanics::DirtynessVM>(), "Is Dirty"), model->dirty);
    auto* selectable = Init<ViewModel::Mechanics::SelectableVM>();
    EXPECT_EQ(Get<bool>(selectable, "Is Selected"), model->selected);
    EXPECT_EQ(Get<bool>(selectable, "Is Right Selection"), model->rightSelection);
    EXPECT_EQ(Get<bool>(Init<ViewModel::Mechanics::UnlockableVM>(), "Is Unlocked"), model->unlocked);
    EXPECT_EQ(Get<bool>(Init<ViewModel::Mechanics::PurchasableVM>(), "Is Purchased"), model->purchased);
    auto* timer = Init<ViewModel::Actors::InteractionTimerVM>();
    EXPECT_EQ(Get<bool>(timer, "Interaction Timer Enabled"), model->interacting);
    EXPECT_EQ(Get<float>(timer, "Interaction Timer Progress"), model->timer);
    EXPECT_EQ(Get<Engine::Ref<Engine::GameObject>>(timer, "Transform")->Value().Get(), slot);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(GameViewModels, ThePriceIndicatorShowsWhileUnlockedAndNotBought) {
    struct Case {
        bool unlocked, purchased, shown;
    };
    // The full truth table: of the four combinations, only unlocked and not purchased shows the
    // indicator.
    for (Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, true},
                   Case{true, true, false}}) {
        // Both flags are set before Initialize, so this loop checks the derived value as first
        // computed. The steps after the loop check that it follows later changes.
        model->unlocked->Value(c.unlocked);
        model->purchased->Value(c.purchased);
        auto* vm = Init<ViewModel::UI::PriceIndicatorVM>();
        EXPECT_EQ(Get<bool>(vm, "Indicator Enabled")->Value(), c.shown) << c.unlocked << c.purchased;
        // Also frees the keys; otherwise the next pass would initialise the same component again
        // and throw on a duplicate.
        vm->Cleanup(); // resets the model's flags too
    }
    auto* vm = Init<ViewModel::UI::PriceIndicatorVM>();
    auto shown = Get<bool>(vm, "Indicator Enabled");
    model->Unlock();
    EXPECT_TRUE(shown->Value());
    model->Purchase();
    EXPECT_FALSE(shown->Value());
    model->unlocked->Value(false);
    // The last change raised is the purchase flag going false while the lock is closed, so not
    // being bought is not enough by itself to show the indicator.
    model->purchased->Value(false);
    EXPECT_FALSE(shown->Value()) << "locked again, whatever its purchase";
}

TEST_F(GameViewModels, CanPurchaseComparesEachNewBalanceWithThePriceOfThatMoment) {
    // One short of the price of 100, and set before Initialize because the first answer is worked
    // out there from the saved balance.
    levelSave.currencyAmount = 99;
    auto* vm = Init<ViewModel::Mechanics::PurchasableVM>();
    auto canPurchase = Get<bool>(vm, "Can Purchase");
    EXPECT_FALSE(canPurchase->Value());
    EXPECT_EQ(Get<std::string>(vm, "Price")->Value(), "100");
    // Exactly the price is enough: 100 against 100 can purchase.
    broker.Publish(Events::Economics::CurrencyAmountChangedEvent{100});
    EXPECT_TRUE(canPurchase->Value());
    // The new price has no effect until the next balance event. There 1499 falls short of 1500,
    // whereas the old price of 100 would have allowed the purchase.
    model->price = 1500;
    broker.Publish(Events::Economics::CurrencyAmountChangedEvent{1499});
    EXPECT_FALSE(canPurchase->Value());
    EXPECT_EQ(Get<std::string>(vm, "Price")->Value(), "100") << "the price text is written once";

    vm->Cleanup();
    // 5000 would cover the price of 1500, so a subscription still in place would turn the flag
    // true. The test's own pointer keeps the property readable after the cleanup.
    broker.Publish(Events::Economics::CurrencyAmountChangedEvent{5000});
    EXPECT_FALSE(canPurchase->Value()) << "torn down, and no longer subscribed";
}

TEST_F(GameViewModels, PricesAreWrittenAsPlainDecimalIntegers) {
    // Covers a value that could attract a thousands separator, one with a sign, and zero, which
    // must not become empty text.
    for (auto [price, text] : {std::pair{1500, "1500"}, std::pair{-20, "-20"}, std::pair{0, "0"}}) {
        model->price = price;
        auto* vm = Init<ViewModel::Mechanics::PurchasableVM>();
        EXPECT_EQ(Get<std::string>(vm, "Price")->Value(), text);
        vm->Cleanup();
    }
}

TEST_F(GameViewModels, ACleanupTearsTheModelsPropertyDownListenersIncluded) {
    auto* vm = Init<ViewModel::Mechanics::DirtynessVM>();
    // Moves the flag off its default, so that reading false after the cleanup proves a reset.
    model->dirty->Value(true);
    model->dirty->OnValueChanged().Add(this, &GameViewModels::OnFlag);
    vm->Cleanup();
    EXPECT_FALSE(model->dirty->Value());
    EXPECT_EQ(model->dirty->OnValueChanged().Count(), 0u);
}

TEST_F(GameViewModels, AViewModelWithoutItsModelPublishesNothingAndStaysUninitialised) {
    Engine::GameObject* lonely = Build(R"({"name": "Lonely", "id": "l", "components": [
      {"type": "PriceIndicatorVM", "_modelRoot": {"ref": "l"}}, {"type": "SelectableVM"},
      {"type": "PurchasableVM", "_modelRoot": {"ref": "l"}}, {"type": "CurrencyVM"}, {"type": "ToiletVM"},
      {"type": "CleanerVM"}, {"type": "QueueTimerVM"}, {"type": "CustomerVM"},
      {"type": "InteractionTimerVM"}, {"type": "DirtynessVM"}, {"type": "UnlockableVM"}]})");
    // Some of these have no root reference and others point at an object that carries no model.
    // Both cases must end in the same exception.
    for (AViewModelBase* vm : lonely->GetComponents<AViewModelBase>()) {
        EXPECT_THROW(vm->Initialize(), Engine::NullReferenceException) << typeid(*vm).name();
        EXPECT_FALSE(vm->Initialized());
    }
    ClearLog();
    // The purchasable's cleanup finds no subscription group: a failed Initialize made none.
    Engine::Destroy(lonely);
    // Carries out the queued destruction, so that the clean-up of view models that never
    // initialised runs before the log is checked.
    Tick(1);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(GameViewModels, ASecondInitializeStopsAtTheFirstDuplicateKey) {
    auto* vm = Init<ViewModel::Mechanics::PurchasableVM>();
    ClearLog();
    // Publishing comes first here and throws at its first key, so the message about being already
    // initialised is never reached and just one error is logged.
    EXPECT_THROW(vm->Initialize(), Engine::ArgumentException);
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error,
               "[ViewModelBase] Exposed observables list already has a key \"Can Purchase\": PurchasableVM"));
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Error), 1u);
    // The one subscription group it holds is ended by the cleanup; nothing leaks on the broker.
    vm->Cleanup();
    EXPECT_EQ(broker.SubscriberCount<Events::Economics::CurrencyAmountChangedEvent>(), 0u);
}

TEST_F(GameViewModels, TheSelectablesUnSelectCommandGoesThroughTheModel) {
    auto* vm = Init<ViewModel::Mechanics::SelectableVM>();
    auto unselect = vm->TryGetCommand("UnSelect");
    // Stops the test if the command is missing, because it is called next.
    ASSERT_TRUE(unselect);
    unselect();
    EXPECT_EQ(model->unselects, 0) << "an unselected model is left alone";
    model->Select();
    unselect();
    // Two calls but one unselect: the command asks the model's flag each time and passes the call
    // on only while it is selected.
    EXPECT_EQ(model->unselects, 1);
    EXPECT_FALSE(model->selected->Value());
}

TEST_F(GameViewModels, TheEmptyModelRaisesItsHookAtCreationAndAtEachInitialize) {
    // The model's hook names the view model's Initialize by object id, component and method, so
    // the test never calls that method itself.
    Engine::GameObject* o = Build(R"({"name": "Empty", "id": "e", "components": [
      {"type": "EmptyViewModel"},
      {"type": "EmptyModel", "_onInitialize": [{"target": "e", "component": "EmptyViewModel", "method": "Initialize"}]}]})");
    auto* vm = o->GetComponent<ViewModel::Abstract::EmptyViewModel>();
    auto* emptyModel = o->GetComponent<Model::Abstract::EmptyModel>();
    EXPECT_TRUE(vm->Initialized()) << "raised at creation";
    EXPECT_EQ(emptyModel->Int()->Value(), 0);
    // Starts out non-null, so that null afterwards shows the look-up wrote the published none into
    // it.
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> flag = MakeObservable<bool>(true);
    EXPECT_TRUE(vm->TryGetObservable<bool>("Bool", flag, typeid(GameViewModels)));
    EXPECT_EQ(flag, nullptr) << "published as none";
    EXPECT_EQ(vm->TryGetCommand("Command"), nullptr);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));

    // Needed before the hook is raised again: it clears the initialised flag that is checked below
    // and frees the published keys.
    vm->Cleanup();
    emptyModel->Initialize();
    EXPECT_TRUE(vm->Initialized()) << "raised again";
}
