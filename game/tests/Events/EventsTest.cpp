// The event records travel over the shared broker to receivers that follow the subscription
// discipline: a fresh group when enabled, disposed when disabled.
#include "support/RuntimeFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Dirtyness.h"
#include "Events/Economics.h"
#include "Events/Interactions.h"
#include "Events/LevelUnlocking.h"
#include "Events/Levels.h"
#include "Events/Rules.h"
#include "Events/Selection.h"
#include "Events/Slots.h"
#include "Events/ToiletPaper.h"

#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>

#include <array>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>

using namespace Events;

namespace {

using AllEvents = std::tuple<
    Boosters::BoosterRequestEvent, Boosters::BoosterActivatedEvent, Boosters::BoosterDeactivatedEvent,
    CustomerCycle::CustomerSpawnedEvent, CustomerCycle::CustomerMissedEvent, Dirtyness::DirtRequestEvent, Economics::AddCurrencyEvent,
    Economics::SpendCurrencyEvent, Economics::CurrencyAmountChangedEvent,
    Economics::EveryObjectPurchasedEvent, Economics::PurchaseRequestEvent, Interactions::ActorSetEvent,
    Interactions::ActorUnsetEvent, Interactions::InteractableSetEvent, Interactions::InteractableUnsetEvent,
    Interactions::RandomInteractableSetEvent, LevelUnlocking::NextLevelUnlockableEvent,
    LevelUnlocking::NextLevelPurchasedEvent, Levels::LoadNextLevelEvent, Rules::WCForHandicappedUnlockEvent,
    Selection::SelectionRequestEvent, Selection::ActorSelectedEvent, Selection::ActorUnSelectedEvent,
    Selection::VipCustomerSelectedEvent, Selection::CustomerUnSelectedEvent,
    Selection::InteractableSelectedEvent, Selection::InteractableUnSelectedEvent,
    Selection::DestinationUnSelectedEvent, Slots::SlotUnlockableEvent, Slots::SlotPurchasedEvent,
    ToiletPaper::PaperRequestEvent>;
// A record's position in the tuple is also its slot in the receiver's counters. The assertion
// makes a change in the list's length a compile error until the number is updated too.
constexpr size_t kEventCount = std::tuple_size_v<AllEvents>;
static_assert(kEventCount == 31);

// Walks the tuple at compile time until the type matches; AddCurrencyEvent, for example, is found
// at index 6. A type missing from the list runs past the end and does not compile.
template <class T, size_t I = 0> constexpr size_t IndexOf() {
    if constexpr (std::is_same_v<T, std::tuple_element_t<I, AllEvents>>)
        return I;
    else
        return IndexOf<T, I + 1>();
}
constexpr size_t kAddCurrency = IndexOf<Economics::AddCurrencyEvent>();

// Counts what reaches it, per record type, and keeps the last amount it was paid.
class EveryEventReceiver : public Engine::Component {
public:
    std::array<int, kEventCount> received{};
    int32_t lastAmount = 0;

    // Has to run before OnEnable, which uses the broker pointer without checking it.
    void Inject(Engine::DiContainer& container) override {
        _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    }

protected:
    // Disabling disposes the group, so each enable builds a new one and subscribes everything
    // again.
    void OnEnable() override {
        _disposables = std::make_shared<Engine::CompositeDisposable>();
        SubscribeAll(std::make_index_sequence<kEventCount>{});
        // A second subscription for the same record: one AddCurrencyEvent runs two handlers, yet
        // its counter rises by one because this handler only stores the amount.
        _disposables->Add(_messageBroker->Receive<Economics::AddCurrencyEvent>().Subscribe(
            [this](const Economics::AddCurrencyEvent& e) { lastAmount = e.Amount; }));
    }
    void OnDisable() override { _disposables->Dispose(); }

private:
    template <size_t... I> void SubscribeAll(std::index_sequence<I...>) {
        (_disposables->Add(_messageBroker->Receive<std::tuple_element_t<I, AllEvents>>().Subscribe(
             [this](const std::tuple_element_t<I, AllEvents>&) { ++received[I]; })),
         ...);
    }

    Engine::MessageBroker* _messageBroker = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
};

// Publishes one default-constructed record of each type, in tuple order.
template <size_t... I> void PublishEach(Engine::MessageBroker& broker, std::index_sequence<I...>) {
    (broker.Publish(std::tuple_element_t<I, AllEvents>{}), ...);
}

class EventTraffic : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The container hands out the fixture's own broker, so what a test publishes on _broker
        // reaches the receiver directly.
        _container.Bind<Engine::MessageBroker>()
            .WithId(CompositionRoot::BindingIds::General)
            .FromInstance(&_broker)
            .AsCached();
        _container.Bind<EveryEventReceiver>()
            .FromNewComponentOnNewGameObject<EveryEventReceiver>()
            .AsSingle();
    }

    // The first call creates the component, which injects and subscribes it; later calls return
    // the same one. When a test makes that first call therefore decides which records are seen.
    EveryEventReceiver& Receiver() { return _container.Resolve<EveryEventReceiver>(); }

    // Declared before the container that points to it, so it is destroyed after it.
    Engine::MessageBroker _broker;
    Engine::DiContainer _container;
};

TEST_F(EventTraffic, AReEnabledReceiverGetsEachRecordOnceAndOnlyOnItsOwnHandler) {
    EveryEventReceiver& receiver = Receiver();
    // Creation left the receiver subscribed, so this must remove every handler before the
    // publishing starts.
    receiver.Enabled(false);
    PublishEach(_broker, std::make_index_sequence<kEventCount>{});
    EXPECT_EQ(receiver.received, (std::array<int, kEventCount>{}));

    receiver.Enabled(true);
    for (size_t i = 0; i < kEventCount; ++i) {
        std::array<int, kEventCount> before = receiver.received;
        // Publish only the i-th record type.
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((I == i ? _broker.Publish(std::tuple_element_t<I, AllEvents>{}) : void()), ...);
        }
        (std::make_index_sequence<kEventCount>{});
        // The whole array is compared, which catches a missed record, a double delivery and a
        // record counted in a foreign slot.
        std::array<int, kEventCount> expected = before;
        ++expected[i];
        EXPECT_EQ(receiver.received, expected) << "record type #" << i;
    }
}

TEST_F(EventTraffic, ARecordPublishedWithNobodySubscribedIsDropped) {
    // Published before Receiver() has created anything. The broker does not replay it, so the 7
    // never arrives and the later 11 is the first amount seen.
    _broker.Publish(Economics::AddCurrencyEvent{7});
    EveryEventReceiver& receiver = Receiver();
    EXPECT_EQ(receiver.received[kAddCurrency], 0);
    EXPECT_EQ(receiver.lastAmount, 0);

    _broker.Publish(Economics::AddCurrencyEvent{11});
    EXPECT_EQ(receiver.received[kAddCurrency], 1);
    EXPECT_EQ(receiver.lastAmount, 11);
}

TEST_F(EventTraffic, ADestroyedReceiverLeavesNoHandlerOnTheBroker) {
    EveryEventReceiver& receiver = Receiver();
    EXPECT_EQ(_broker.SubscriberCount<Levels::LoadNextLevelEvent>(), 1u);
    Engine::Destroy(&receiver.gameObject());
    // Destruction is given one frame to take effect before the subscribers are counted.
    Engine::Runtime::Tick(1.f / 60.f);
    EXPECT_EQ(_broker.SubscriberCount<Levels::LoadNextLevelEvent>(), 0u);
    // This record had two handlers, so zero shows that the additional one left with the group as
    // well.
    EXPECT_EQ(_broker.SubscriberCount<Economics::AddCurrencyEvent>(), 0u);
}

} // namespace
