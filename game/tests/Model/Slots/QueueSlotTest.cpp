// One place of the queue: dirt on it, who may be paired with it, its selection and contracts.
#include "Fixtures/FakeActor.h"
#include "Fixtures/QueueFixture.h"

#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Slots/QueueSlot.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>

#include <string>

using namespace SlotsTest;
using Model::Slots::QueueSlot;

namespace {

// Covers a single place of the queue. MakeDirty picks the dirt object by the occupant's need,
// hangs it under the place and raises IsDirty; MakeClean takes both back. While the flag is up the
// queue passes the place over, and actors may interact with it. The remaining tests check that the
// place announces its selection and that it can be reached through any of the contracts it is held
// by.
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
        // Away from the origin, so that local and world positions differ: (4, 0, 2) plus the local
        // offset (0, 0.01, 0.25) gives (4, 0.01, 2.25).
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
        // Lets the engine finish removing objects before the children are counted.
        Engine::Runtime::Tick(0.f);
        EXPECT_EQ(place->transform().ChildCount(), 1);
        // Fetched again, since the second MakeDirty may have put a new object in place of the
        // first and left the old pointer dangling.
        dirt = place->Dirt();

        // The customer runs away; the dirty place stays out of the queue.
        place->FreeCustomer(customer);
        Customer* next = MakeCustomer();
        queue->Enqueue(next);
        // The front place is empty again but still dirty, so the newcomer gets the one behind it.
        EXPECT_EQ(next->CurrentSlot(), places[1]);

        // A Ref turns false once its object is destroyed, which a raw pointer could not show.
        Engine::Ref<Engine::GameObject> shown(dirt);
        place->MakeClean();
        EXPECT_FALSE(place->IsDirty().Value());
        // The place lets go of its dirt at once, while the object itself is only checked for after
        // the next tick.
        EXPECT_EQ(place->Dirt(), nullptr);
        Engine::Runtime::Tick(0.f);
        EXPECT_FALSE(shown) << "the dirt object outlived the cleaning";
        EXPECT_EQ(place->transform().ChildCount(), 0);

        Customer* later = MakeCustomer();
        queue->Enqueue(later);
        // Clean and empty, the front place is in service again and comes before the second one,
        // which is taken.
        EXPECT_EQ(later->CurrentSlot(), place);
    }
}

TEST_F(Queue, CleaningACleanPlaceOnlyWritesTheFlagAgain) {
    QueueSlot* place = places[0];
    std::vector<bool> seen;
    Listen(place->IsDirty().OnValueChanged(), [&](const bool& v) { seen.push_back(v); });

    place->MakeClean();

    // The flag was false before and is written false again, yet the listener runs once: it is told
    // about writes, not only about changes.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(place->Dirt(), nullptr);
    EXPECT_TRUE(place->IsUsable());
}

TEST_F(Queue, DirtWithoutAnOccupantOrATemplate) {
    QueueSlot* place = places[0];
    // Nobody stands there whose need could choose the dirt.
    EXPECT_THROW(place->MakeDirty(), Engine::InvalidOperationException);
    // The failed call must leave nothing half done: no raised flag and no dirt object.
    EXPECT_FALSE(place->IsDirty().Value());
    EXPECT_EQ(place->transform().ChildCount(), 0);

    // A level without a template for the need still takes the place out of service.
    ReadDirtSettings(R"({"Poop": {"prefab": "slots/DirtPoop.json"}})");
    // The settings now hold a template for one need only, and this customer has another.
    Customer* customer = MakeCustomer(ENeedType::Vomit);
    place->AcceptCustomer(customer);
    Engine::ScopedLogCapture log;
    place->MakeDirty();
    EXPECT_TRUE(
        log->Contains(Engine::LogLevel::Error, "[QueueSlot] No dirt template for the occupant's need"));
    // A missing template is handled differently from a missing occupant: it is logged instead of
    // thrown, and the place still turns dirty, with Dirt() null. Code that reads Dirt() on a dirty
    // place has to expect that.
    EXPECT_TRUE(place->IsDirty().Value());
    EXPECT_EQ(place->Dirt(), nullptr);
}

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
        {"cleaner", &cleaner, true},      {"customer", customer, false}, {"joker", &joker, false},
        {"paper carrier", &paper, false}, {"nobody", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Visibility depends on the actor alone and is the same before and after soiling; the
        // cleaner gets true even on a clean place.
        EXPECT_EQ(place->IsVisibleToActor(c.actor), c.visible);
        EXPECT_FALSE(place->InteractionWithActorAllowed(c.actor));
    }

    Soil(place);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on a dirty place");
        EXPECT_EQ(place->IsVisibleToActor(c.actor), c.visible);
        // Permission depends on the dirt alone, so here it is true for every row, even the null
        // actor. It takes both answers together to single out the cleaner on a dirty place.
        EXPECT_TRUE(place->InteractionWithActorAllowed(c.actor));
    }
}

TEST_F(Queue, SelectingPublishesTheTargetAndUnselectingPublishesNone) {
    // The same check runs for toilets, so both kinds of target have to announce their selection
    // alike.
    CheckSelection<QueueSlot>("queue place");
}

// The selection and the actors reach a place through whichever contract they hold it by.
TEST_F(Queue, APlaceHeldThroughOneContractAnswersForTheOthers) {
    using namespace Model::Abstract;
    QueueSlot* place = places[0];
    Engine::GameObject& go = place->gameObject();
    auto* target = go.GetComponent<IInteractable>();
    ASSERT_EQ(target, static_cast<IInteractable*>(place));
    // A cast from one contract to a sibling, which works only because both are bases of the same
    // object. It has to arrive at the pointer that the component lookup gives.
    auto* selectable = dynamic_cast<ISelectable*>(target);
    ASSERT_EQ(selectable, go.GetComponent<ISelectable>());
    selectable->IsRightSelection().Value(true);
    EXPECT_TRUE(place->IsRightSelection().Value());

    ASSERT_EQ(go.GetComponent<IUnlockable>(), static_cast<IUnlockable*>(place));
    // Written through the contract, the flag has to reach the place's own usability as well as its
    // record.
    go.GetComponent<IPurchasable>()->IsPurchased().Value(false);
    EXPECT_FALSE(place->IsUsable());
    EXPECT_FALSE(place->SlotData()->isPurchased);
    EXPECT_EQ(go.GetComponent<IDirty>(), static_cast<IDirty*>(place));
    EXPECT_EQ(go.GetComponent<IActor>(), nullptr) << "a place is no actor";
}

} // namespace
