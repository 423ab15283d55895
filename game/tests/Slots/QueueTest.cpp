// The waiting queue: which place a new customer gets, dirt on a place, and who may be paired with it.
#include "SlotsTestSupport.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/LevelSettings.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>

#include <array>

using namespace SlotsTest;
using Model::Slots::QueueOfCustomers;
using Model::Slots::QueueSlot;

namespace {

// Every test starts with its own row, and the table tests call BuildQueue again for each case, so
// that no customer or dirt carries over from one case to the next.
class Queue : public SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        BuildQueue();
    }

    // A fresh row of three purchased, clean, empty places A, B, C.
    void BuildQueue() {
        Engine::GameObject* root = Instantiate("slots/Queue.json");
        ASSERT_NE(root, nullptr);
        queue = root->GetComponent<QueueOfCustomers>();
        // The order of the children in the template is the order of the queue, so places[0] is the
        // front. The comparison below fails if QueueSlots lists them differently.
        for (size_t i = 0; i < places.size(); ++i)
            places[i] = root->transform().GetChild(static_cast<int>(i))->gameObject().GetComponent<QueueSlot>();
        ASSERT_EQ(queue->QueueSlots(), std::vector<QueueSlot*>(places.begin(), places.end()));
        // The places' first frame; the traits-only customers never take part in one.
        Engine::Runtime::Tick(0.f);
    }

    // A customer who gave up leaves the place dirty and free.
    void Soil(QueueSlot* place) {
        // The order matters: MakeDirty throws on an empty place because the occupant's need
        // chooses the dirt, so the customer is seated first and freed last. MakeCustomer without
        // arguments gives the need Poo.
        Customer* leaving = MakeCustomer();
        place->AcceptCustomer(leaving);
        place->MakeDirty();
        place->FreeCustomer(leaving);
    }

    // These point into the row built last. A pointer copied from them before another BuildQueue
    // still refers to the older row.
    QueueOfCustomers* queue = nullptr;
    std::array<QueueSlot*, 3> places{};
};

// Two newcomers fill A and B. After A is freed the third gets A and not C, while the second stays
// on B: places are filled from the front and the customers in them do not shift.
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
    EXPECT_FALSE(queue->HasCustomer(first));
    Customer* third = MakeCustomer();
    queue->Enqueue(third);
    EXPECT_EQ(third->CurrentSlot(), a);
    EXPECT_EQ(b->Customer(), second);
    EXPECT_EQ(second->CurrentSlot(), b);
    EXPECT_EQ(c->Customer(), nullptr);
    EXPECT_TRUE(queue->SlotAvailable());
    // A and B are both taken again, so the search from the front ends at C.
    EXPECT_EQ(queue->GetFirstEmptySlot(), c);
}

TEST_F(Queue, DequeueFreesTheCustomersPlaceOnce) {
    QueueSlot* b = places[1];
    Customer* customer = MakeCustomer();
    Customer* outsider = MakeCustomer();
    // Somebody has to hold A, so that the customer under test lands on B and its place can be told
    // from the front one.
    queue->Enqueue(MakeCustomer());
    queue->Enqueue(customer);
    int freed = 0;
    // The listener sits on B and stays there for both Dequeue calls, so a count of 1 means the
    // outsider raised nothing and the real customer raised the callback a single time.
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
    // Looking up somebody who is not queued throws instead of returning null, so HasCustomer has
    // to be asked first when that is in doubt.
    EXPECT_THROW(queue->GetSlotWithCustomer(customer), Engine::InvalidOperationException);
    EXPECT_EQ(queue->GetFirstEmptySlot(), b);
}

enum class Place { Usable, Occupied, Dirty, NotPurchased };

// Each row prepares three places and gives the index Enqueue should choose. For dirty, usable,
// usable that is 1: the dirty front is passed over and the search stops before reaching C.
TEST_F(Queue, OnlyPurchasedCleanEmptyPlacesAreHandedOut) {
    struct Case {
        const char* name;
        std::array<Place, 3> state;
        int expected; // index of the place the newcomer gets, -1 for none
    };
    using P = Place;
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
        BuildQueue();
        for (size_t i = 0; i < places.size(); ++i) {
            // Each state is set on the place directly and not through Enqueue, so that the row
            // decides which place is affected. Soil leaves its place empty and the purchase flag
            // is switched off on a clean, empty one, so a single reason keeps each of them out of
            // use.
            switch (c.state[i]) {
            case P::Usable: break;
            case P::Occupied: places[i]->AcceptCustomer(MakeCustomer()); break;
            case P::Dirty: Soil(places[i]); break;
            case P::NotPurchased: places[i]->IsPurchased().Value(false); break;
            }
        }
        Customer* newcomer = MakeCustomer();
        queue->Enqueue(newcomer);

        // A full queue does not make Enqueue throw; the newcomer simply stays without a slot.
        // GetFirstEmptySlot does throw, so SlotAvailable is the question to ask before calling it.
        if (c.expected < 0) {
            EXPECT_FALSE(queue->SlotAvailable());
            EXPECT_EQ(newcomer->CurrentSlot(), nullptr);
            EXPECT_FALSE(queue->HasCustomer(newcomer));
            EXPECT_THROW(queue->GetFirstEmptySlot(), Engine::InvalidOperationException);
        } else {
            EXPECT_EQ(newcomer->CurrentSlot(), places[static_cast<size_t>(c.expected)]);
            EXPECT_EQ(places[static_cast<size_t>(c.expected)]->Customer(), newcomer);
        }
        for (size_t i = 0; i < places.size(); ++i) {
            // Occupied places keep the customer put there above, and the expected one has already
            // been checked. With -1 no index is exempt, so each place that was not occupied must
            // still be empty.
            if (c.state[i] != P::Occupied && static_cast<int>(i) != c.expected) {
                EXPECT_EQ(places[i]->Customer(), nullptr) << "place " << i;
            }
        }
    }
}

// Takes the front place through a full cycle for each need: occupied, soiled, soiled again,
// abandoned, cleaned and used once more.
TEST_F(Queue, DirtShowsTheOccupantsNeedUntilCleaned) {
    struct Case {
        ENeedType need;
        const char* dirtName;
    };
    const Case cases[] = {
        {ENeedType::Poo, "Poop Dirt"},
        {ENeedType::Pee, "Pee Dirt"},
        {ENeedType::Vomit, "Vomit Dirt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirtName);
        BuildQueue();
        QueueSlot* place = places[0];
        // Moved off the origin so that local and world positions differ: (4, 0, 2) plus the offset
        // (0, 0.01, 0.25) gives (4, 0.01, 2.25).
        place->transform().Position({4.f, 0.f, 2.f});
        Customer* customer = MakeCustomer(c.need);
        queue->Enqueue(customer);
        ASSERT_EQ(customer->CurrentSlot(), place);

        place->MakeDirty();

        ASSERT_NE(place->Dirt(), nullptr);
        Engine::GameObject* dirt = place->Dirt();
        EXPECT_EQ(dirt->Name(), c.dirtName);
        EXPECT_EQ(dirt->transform().Parent(), &place->transform());
        EXPECT_EQ(dirt->transform().LocalPosition(), glm::vec3(0.f, 0.01f, 0.25f));
        EXPECT_EQ(dirt->transform().Position(), glm::vec3(4.f, 0.01f, 2.25f));
        ASSERT_NE(dirt->GetComponent<SlotDirtProbe>(), nullptr);
        EXPECT_TRUE(dirt->GetComponent<SlotDirtProbe>()->servicesAtAwake) << "not made through the factory";
        EXPECT_TRUE(place->IsDirty().Value());
        // Made dirty again: still one dirt object on the place.
        place->MakeDirty();
        // Destroyed objects leave at a Tick, so the children are counted only after one has run.
        Engine::Runtime::Tick(0.f);
        EXPECT_EQ(place->transform().ChildCount(), 1);
        // Read again, because the second MakeDirty may have put a different object in place of the
        // first.
        dirt = place->Dirt();

        // The customer runs away; the dirty place stays out of the queue.
        place->FreeCustomer(customer);
        Customer* next = MakeCustomer();
        queue->Enqueue(next);
        EXPECT_EQ(next->CurrentSlot(), places[1]);

        // A Ref turns false once its object is destroyed, which a raw pointer could not show. It
        // is taken before MakeClean because Dirt() returns null straight afterwards, while the
        // object itself need only be gone after the next Tick.
        Engine::Ref<Engine::GameObject> shown(dirt);
        place->MakeClean();
        EXPECT_FALSE(place->IsDirty().Value());
        EXPECT_EQ(place->Dirt(), nullptr);
        Engine::Runtime::Tick(0.f);
        EXPECT_FALSE(shown) << "the dirt object outlived the cleaning";
        EXPECT_EQ(place->transform().ChildCount(), 0);

        // B is still held by the previous newcomer, so getting the front place again shows that
        // cleaning alone returned it to the queue.
        Customer* later = MakeCustomer();
        queue->Enqueue(later);
        EXPECT_EQ(later->CurrentSlot(), place);
    }
}

TEST_F(Queue, CleaningACleanPlaceOnlyWritesTheFlagAgain) {
    QueueSlot* place = places[0];
    // Collects every notification and not just the final value. The single false shows that
    // writing the same value still notifies, so listeners must cope with a repeat.
    std::vector<bool> seen;
    Listen(place->IsDirty().OnValueChanged(), [&](const bool& v) { seen.push_back(v); });

    place->MakeClean();

    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(place->Dirt(), nullptr);
    EXPECT_TRUE(place->IsUsable());
}

TEST_F(Queue, DirtWithoutAnOccupantOrATemplate) {
    QueueSlot* place = places[0];
    // Nobody stands there whose need could choose the dirt.
    EXPECT_THROW(place->MakeDirty(), Engine::InvalidOperationException);
    // The refusal leaves the place as it was: no flag set and no child added.
    EXPECT_FALSE(place->IsDirty().Value());
    EXPECT_EQ(place->transform().ChildCount(), 0);

    // A level without a template for the need still takes the place out of service.
    dirtSettings = {};
    // The container was given the address of dirtSettings, so places that already exist see this
    // change. Only Poop has a template now, while the occupant below has the need Vomit.
    from_json(Engine::Json::parse(R"({"Poop": {"prefab": "slots/DirtPoop.json"}})"), dirtSettings);
    Customer* customer = MakeCustomer(ENeedType::Vomit);
    place->AcceptCustomer(customer);
    Engine::ScopedLogCapture log;
    place->MakeDirty();
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[QueueSlot] No dirt template for the occupant's need"));
    // A dirty place can therefore lack a dirt object. IsDirty tells the state; Dirt() may be null
    // while it is true.
    EXPECT_TRUE(place->IsDirty().Value());
    EXPECT_EQ(place->Dirt(), nullptr);
}

// Two separate questions are asked. Visibility depends on who is asking and is the same before and
// after the soiling; permission to interact depends on the dirt and is the same for all five rows,
// including the null actor.
TEST_F(Queue, OnlyTheCleanerSeesAPlaceAndOnlyWhileItIsDirty) {
    QueueSlot* place = places[0];
    Customer* customer = MakeCustomer();
    FakeActor cleaner(EActorKind::Cleaner), joker(EActorKind::Joker), paper(EActorKind::Paper);
    struct Case {
        const char* name;
        const Model::Abstract::IActor* actor;
        bool visible;
    };
    const Case cases[] = {
        {"cleaner", &cleaner, true},
        {"customer", customer, false},
        {"joker", &joker, false},
        {"paper carrier", &paper, false},
        {"nobody", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(place->IsVisibleToActor(c.actor), c.visible);
        EXPECT_FALSE(place->InteractionWithActorAllowed(c.actor));
    }

    Soil(place);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on a dirty place");
        EXPECT_EQ(place->IsVisibleToActor(c.actor), c.visible);
        EXPECT_TRUE(place->InteractionWithActorAllowed(c.actor));
    }
}

TEST_F(Queue, AnAcceptedNewcomerSetsOffToItsPlace) {
    QueueSlot* b = places[1];
    // With A taken the newcomer has to be sent to B, so the result also shows that the queue was
    // searched.
    places[0]->AcceptCustomer(MakeCustomer());
    // A customer with the services of a level, so that its visit runs.
    auto* exit = MakeSlot<Model::Slots::MultiCustomerSlot>("Exit");
    auto* runAway = MakeSlot<Model::Slots::MultiCustomerSlot>("Run Away");
    CompositionRoot::Settings::LevelSettings levelSettings;
    // Both slots are bound under the same interface, so the id is what tells the way out from the
    // run-away place.
    container.Bind<Model::Slots::ISlot>().WithId(CompositionRoot::BindingIds::ExitSlot).FromInstance(exit);
    container.Bind<Model::Slots::ISlot>().WithId(CompositionRoot::BindingIds::RunAwaySlot).FromInstance(runAway);
    container.Bind<QueueOfCustomers>().FromInstance(queue);
    container.Bind<CompositionRoot::Settings::LevelSettings>().FromInstance(&levelSettings);
    container.Bind<Model::Mechanics::Boosters::ValuesMultiplier>().AsSingle();
    Engine::GameObject* go = Engine::GameObject::Create("Customer");
    // Kept inactive until Inject has run, in the same order as MakeSlot. Activated earlier, the
    // components would wake without their services.
    go->SetActive(false);
    go->transform().Position({-8.f, 0.f, -8.f});
    go->AddComponent<Engine::NavMeshAgent>();
    auto* movement = go->AddComponent<Model::Actors::CustomerMovement>();
    auto* customer = go->AddComponent<Customer>();
    container.Inject(*go);
    go->SetActive(true);

    Engine::Runtime::Tick(0.f); // spawning: the customer asks the queue for a place

    EXPECT_EQ(customer->CurrentSlot(), b);
    EXPECT_EQ(b->Customer(), customer);
    // The place is booked as soon as the customer is accepted: B already counts as occupied while
    // the customer is still walking there.
    EXPECT_EQ(customer->CurrentState(), Customer::State::WalkingToQueue);
    EXPECT_EQ(movement->CurrentState(), Model::Actors::CustomerMovement::State::Walking);
}

} // namespace
