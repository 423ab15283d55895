// The end of a customer's road: a terminator removes whoever finishes on its slot, at the end of
// that frame, and a slot without one keeps its customers.
#include "Fixtures/SmallLevel.h"

#include "Events/Boosters.h"

#include <engine/content/Json.h>

namespace SmallLevelTest {
namespace {

// Late in every frame, after the routines that carry a customer to its last state, notes the
// frames in which the watched customer is still there and finished.
class FinishedProbe : public Engine::Component {
public:
    Engine::Ref<Customer> watched;
    int framesSeenFinished = 0;
    glm::vec3 lastPosition{0.f};

protected:
    void LateUpdate() override {
        if (!watched || watched->CurrentState() != Customer::State::Despawning) return;
        ++framesSeenFinished;
        lastPosition = watched->transform().Position();
    }
};

using Terminator = SmallLevel;

TEST_F(Terminator, ACustomerWhoFinishesAtTheExitOrTheRunAwayPointIsGoneAtTheEndOfThatFrame) {
    struct Case {
        const char* name;
        std::function<void(Customer*)> leave;
        const char* slot;
    };
    const std::vector<Case> cases = {
        {"a Vip with no toilet walks out", [](Customer* c) { c->OnNoToiletsForVip(); }, "Exit"},
        {"a customer out of time runs away", [](Customer* c) { c->MissInteraction(); }, "Run Away Point"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(Reload(/*spawnerOn=*/false));
        auto* slot = Named<Model::Slots::MultiCustomerSlot>(k.slot);
        ASSERT_NE(slot, nullptr);
        Customer* c = WaitingCustomer(ECustomerType::Vip);
        ASSERT_EQ(c->CurrentState(), Customer::State::Waiting);
        auto* probe = Engine::GameObject::Create("Probe")->AddComponent<FinishedProbe>();
        probe->watched = c;
        Engine::Ref<Engine::GameObject> object(&c->gameObject());

        k.leave(c);
        ASSERT_TRUE(UpdateUntil([&] { return !object; }, 20 * kFramesPerSecond));
        // Still there late in the frame it finished in, gone after that frame.
        EXPECT_EQ(probe->framesSeenFinished, 1);
        EXPECT_LE(HorizontalDistance(probe->lastPosition, slot->Position()),
                  CustomerMovement::kArrivalDistance);

        // Its subscriptions went with it.
        broker->Publish(Events::Boosters::BoosterActivatedEvent{});
        broker->Publish(Events::Boosters::BoosterDeactivatedEvent{});
        EXPECT_TRUE(Customers().empty());
    }
}

TEST_F(Terminator, OnlyASlotWatchedByATerminatorRemovesTheCustomersPlacedOnIt) {
    struct Case {
        const char* slot;
        bool removed;
    };
    // No terminator watches the side door.
    const std::vector<Case> cases = {{"Exit", true}, {"Run Away Point", true}, {"Side Door", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slot);
        ASSERT_TRUE(Reload(/*spawnerOn=*/false));
        Customer* c = WaitingCustomer();
        Engine::Ref<Engine::GameObject> object(&c->gameObject());
        auto* slot = Named<Model::Slots::MultiCustomerSlot>(k.slot);
        ASSERT_NE(slot, nullptr);

        slot->AcceptCustomer(c);
        slot->PlaceCustomer(c);
        ASSERT_TRUE(object); // removal waits for the end of the frame
        EXPECT_EQ(object->IsDestroyQueued(), k.removed);
        Tick(1);
        EXPECT_EQ(!object, k.removed);
        Tick(60);
        EXPECT_EQ(!object, k.removed);
    }
}

TEST_F(Terminator, ATerminatorOnAnotherObjectOutlivesItsSlotSafely) {
    // A watcher on an object of its own; its slot is destroyed first, during play.
    Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
    auto& objects = scene["objects"];
    objects.insert(objects.begin() + 1, Engine::Json::parse(R"({"name": "Side Door Watcher", "components": [
        {"type": "CustomerTerminator", "_slot": {"ref": "sideDoor"}}]})"));
    WriteContent("scenes/SmallLevel.scene.json", scene.dump(2));
    ASSERT_TRUE(Load(/*spawnerOn=*/false));

    Customer* c = WaitingCustomer();
    Engine::Ref<Engine::GameObject> object(&c->gameObject());
    auto* door = Named<Model::Slots::MultiCustomerSlot>("Side Door");
    ASSERT_NE(door, nullptr);
    door->AcceptCustomer(c);
    door->PlaceCustomer(c);
    Tick(1);
    EXPECT_FALSE(object);

    // The door goes during play, the watcher stays; then the whole level goes.
    Engine::Destroy(&door->gameObject());
    Tick(1);
    ASSERT_NE(Find("Side Door Watcher"), nullptr);
    EXPECT_TRUE(Engine::SceneManager::LoadScene("SmallLevel"));
    Engine::Runtime::Reset();
}

} // namespace
} // namespace SmallLevelTest
