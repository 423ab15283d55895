// The waiting queue: which place a new customer gets, and who moves up when one leaves.
#include "Fixtures/QueueFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"

#include <engine/core/Exceptions.h>

#include <array>

using namespace SlotsTest;
using Model::Slots::QueueOfCustomers;
using Model::Slots::QueueSlot;

namespace {

// Checks a queue of three places. Enqueue puts a customer on the first place that is purchased,
// clean and empty, and Dequeue frees the place that holds the given customer. Those already
// standing do not shift forward, so a gap at the front goes to the next newcomer. The tests work
// on the fixture's `queue` and `places` and compare the place's side with the customer's. The last
// one runs a customer with its services, which asks the queue for a place by itself.
TEST_F(Queue, NewCustomersTakeTheFirstFreePlaceAndNobodyMovesUp) {
    auto [a, b, c] = places;
    Customer* first = MakeCustomer();
    Customer* second = MakeCustomer();
    queue->Enqueue(first);
    queue->Enqueue(second);
    EXPECT_EQ(first->CurrentSlot(), a);
    EXPECT_EQ(second->CurrentSlot(), b);
    EXPECT_EQ(queue->GetSlotWithCustomer(second), b);

    // The front customer is sent away: the place it leaves goes to the next newcomer.
    a->FreeCustomer(first);
    // The customer was freed on the place directly, not through Dequeue, and the queue still
    // knows: membership follows from who stands on the places.
    EXPECT_FALSE(queue->HasCustomer(first));
    Customer* third = MakeCustomer();
    queue->Enqueue(third);
    EXPECT_EQ(third->CurrentSlot(), a);
    EXPECT_EQ(b->Customer(), second);
    EXPECT_EQ(second->CurrentSlot(), b);
    EXPECT_EQ(c->Customer(), nullptr);
    EXPECT_TRUE(queue->SlotAvailable());
    EXPECT_EQ(queue->GetFirstEmptySlot(), c);
}

TEST_F(Queue, DequeueFreesTheCustomersPlaceOnce) {
    QueueSlot* b = places[1];
    Customer* customer = MakeCustomer();
    Customer* outsider = MakeCustomer();
    queue->Enqueue(MakeCustomer());
    queue->Enqueue(customer);
    int freed = 0;
    Listen(b->OnCustomerFreed(), [&](Customer* leaving) {
        ++freed;
        EXPECT_EQ(leaving, customer);
    });

    queue->Dequeue(outsider); // not in the queue: nothing to do
    queue->Dequeue(customer);

    EXPECT_EQ(freed, 1);
    EXPECT_EQ(b->Customer(), nullptr);
    EXPECT_EQ(customer->CurrentSlot(), nullptr);
    EXPECT_FALSE(queue->HasCustomer(customer));
    // Looking up a customer who is not queued throws instead of returning null, so callers need to
    // ask HasCustomer first.
    EXPECT_THROW(queue->GetSlotWithCustomer(customer), Engine::InvalidOperationException);
    // The front place is still held by the customer queued first, so the freed middle place is now
    // the first empty one.
    EXPECT_EQ(queue->GetFirstEmptySlot(), b);
}

// How a place is prepared for one table row. Usable needs no step, since BuildQueue hands out
// places that are purchased, clean and empty.
enum class PlaceState { Usable, Occupied, Dirty, NotPurchased };

TEST_F(Queue, OnlyPurchasedCleanEmptyPlacesAreHandedOut) {
    struct Case {
        const char* name;
        std::array<PlaceState, 3> state;
        int expected; // index of the place the newcomer gets, -1 for none
    };
    using P = PlaceState;
    // The first usable place counted from the front wins: {Dirty, Usable, Usable} gives index 1,
    // not 2, and {NotPurchased, Occupied, Usable} gives 2.
    const Case cases[] = {
        {"only the last is usable", {P::NotPurchased, P::Dirty, P::Usable}, 2},
        {"a dirty front place is skipped", {P::Dirty, P::Usable, P::Usable}, 1},
        {"an unpurchased front place is skipped", {P::NotPurchased, P::Occupied, P::Usable}, 2},
        {"every place occupied", {P::Occupied, P::Occupied, P::Occupied}, -1},
        {"every place dirty", {P::Dirty, P::Dirty, P::Dirty}, -1},
        {"none purchased", {P::NotPurchased, P::NotPurchased, P::NotPurchased}, -1},
        {"one of each", {P::Dirty, P::NotPurchased, P::Occupied}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the queue anew for each row, so that dirt, customers and cleared purchase flags
        // do not carry over.
        BuildQueue();
        for (size_t i = 0; i < places.size(); ++i) {
            switch (c.state[i]) {
            case P::Usable:
                break;
            case P::Occupied:
                // Accepts on the place itself, because Enqueue would pick the place on its own and
                // could not fill a chosen index.
                places[i]->AcceptCustomer(MakeCustomer());
                break;
            case P::Dirty:
                Soil(places[i]);
                break;
            case P::NotPurchased:
                places[i]->IsPurchased().Value(false);
                break;
            }
        }
        Customer* newcomer = MakeCustomer();
        queue->Enqueue(newcomer);

        if (c.expected < 0) {
            EXPECT_FALSE(queue->SlotAvailable());
            // With no usable place Enqueue leaves the newcomer without a slot and does not throw;
            // GetFirstEmptySlot is the call that throws.
            EXPECT_EQ(newcomer->CurrentSlot(), nullptr);
            EXPECT_FALSE(queue->HasCustomer(newcomer));
            EXPECT_THROW(queue->GetFirstEmptySlot(), Engine::InvalidOperationException);
        } else {
            EXPECT_EQ(newcomer->CurrentSlot(), places[static_cast<size_t>(c.expected)]);
            EXPECT_EQ(places[static_cast<size_t>(c.expected)]->Customer(), newcomer);
        }
        for (size_t i = 0; i < places.size(); ++i) {
            // Places occupied during setup hold their own customers and are skipped. Each other
            // place, apart from the expected one, must still be empty, so the newcomer got one
            // place at most.
            if (c.state[i] != P::Occupied && static_cast<int>(i) != c.expected) {
                EXPECT_EQ(places[i]->Customer(), nullptr) << "place " << i;
            }
        }
    }
}

TEST_F(Queue, AnAcceptedNewcomerSetsOffToItsPlace) {
    QueueSlot* b = places[1];
    // Takes the front place, so the newcomer has to end up on the second.
    places[0]->AcceptCustomer(MakeCustomer());
    // A customer with the services of a level, so that its visit runs.
    auto* exit = MakeSlot<Model::Slots::MultiCustomerSlot>("Exit");
    auto* runAway = MakeSlot<Model::Slots::MultiCustomerSlot>("Run Away");
    // Bound by address further down, so it has to live until the tick below has run.
    CompositionRoot::Settings::LevelSettings levelSettings;
    container.Bind<Model::Slots::ISlot>().WithId(CompositionRoot::BindingIds::ExitSlot).FromInstance(exit);
    container.Bind<Model::Slots::ISlot>()
        .WithId(CompositionRoot::BindingIds::RunAwaySlot)
        .FromInstance(runAway);
    container.Bind<QueueOfCustomers>().FromInstance(queue);
    container.Bind<CompositionRoot::Settings::LevelSettings>().FromInstance(&levelSettings);
    container.Bind<Model::Mechanics::Boosters::ValuesMultiplier>().AsSingle();
    Engine::GameObject* go = Engine::GameObject::Create("Customer");
    // Kept inactive while it is put together and injected, so that its components do not start
    // before their services are there.
    go->SetActive(false);
    go->transform().Position({-8.f, 0.f, -8.f});
    go->AddComponent<Engine::NavMeshAgent>();
    auto* movement = go->AddComponent<Model::Actors::CustomerMovement>();
    auto* customer = go->AddComponent<Customer>();
    container.Inject(*go);
    go->SetActive(true);

    // A tick of zero length lets the customer start without giving it time to walk, so the checks
    // see it still on its way.
    Engine::Runtime::Tick(0.f); // spawning: the customer asks the queue for a place

    // The place is taken as soon as the queue hands it out, not on arrival; a second newcomer
    // could not be sent there meanwhile.
    EXPECT_EQ(customer->CurrentSlot(), b);
    EXPECT_EQ(b->Customer(), customer);
    EXPECT_EQ(customer->CurrentState(), Customer::State::WalkingToQueue);
    EXPECT_EQ(movement->CurrentState(), Model::Actors::CustomerMovement::State::Walking);
}

} // namespace
