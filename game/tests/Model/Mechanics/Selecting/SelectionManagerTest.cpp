// The selection protocol as presses play it out: who is selected, who the manager holds, and
// every publication of the deciding press in order.
#include "Fixtures/HandLevel.h"

#include <map>
#include <set>

namespace HandTest {
namespace {

// The order of the enumerators is the key order of the map and sets below, so it also fixes the
// order in which Describe lists the marked objects.
enum class T { C1, C2, Vip, ToiletA, DirtyToilet, LockedToilet, FreePlace, Cleaner, Joker };

const char* Name(T t) {
    switch (t) {
    case T::C1:
        return "first customer";
    case T::C2:
        return "second customer";
    case T::Vip:
        return "Vip";
    case T::ToiletA:
        return "Toilet A";
    case T::DirtyToilet:
        return "dirty Toilet B";
    case T::LockedToilet:
        return "locked toilet";
    case T::FreePlace:
        return "free queue place";
    case T::Cleaner:
        return "Cleaner";
    case T::Joker:
        return "Joker";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "?";
}

// Builds the same scene for each table row and reads the selection from two sides: Marked asks the
// objects themselves, Held asks the manager. The two can differ, and several rows depend on that.
// Rows name objects by T because the pointers are known only once StartScene has run.
class Selection : public HandLevel {
protected:
    // Two common customers and a Vip waiting on the first three places, a free fourth place, a
    // dirty Toilet B, and a cleaner and a joker waiting on the floor.
    bool StartScene() {
        if (!Restart()) return false;
        // The returned order matches the requested types, so index 0 is C1, 1 is C2 and 2 is the
        // Vip.
        std::vector<Customer*> customers =
            WaitingCustomers({ECustomerType::Common, ECustomerType::Common, ECustomerType::Vip});
        ToiletNamed("Toilet B")->MakeDirty();
        FakeStaff* cleaner = MakeStaff("Cleaner", EActorKind::Cleaner, {-3.f, 0.f, -1.f});
        FakeStaff* joker = MakeStaff("Joker", EActorKind::Joker, {0.f, 0.f, -1.f});
        Tick(1);
        // Assigning the whole map drops the pointers of the previous scene. The free place is
        // index 3, the first one behind the three customers.
        things = {{T::C1, customers[0]},
                  {T::C2, customers[1]},
                  {T::Vip, customers[2]},
                  {T::ToiletA, ToiletNamed("Toilet A")},
                  {T::DirtyToilet, ToiletNamed("Toilet B")},
                  {T::LockedToilet, ToiletNamed("Toilet Locked")},
                  {T::FreePlace, queue->QueueSlots()[3]},
                  {T::Cleaner, cleaner},
                  {T::Joker, joker}};
        // The Vip is the last in line; if it is not waiting yet, the scene is not ready and the
        // caller's ASSERT ends the test.
        return customers[2]->CurrentState() == Customer::State::Waiting;
    }

    // Throws std::out_of_range when StartScene has not filled the map.
    Engine::Component* Thing(T t) { return things.at(t); }
    // A cast across from the component to its interface, null if it has none. Marked dereferences
    // the result unchecked, so whatever is put into things must be an ISelectable.
    Model::Abstract::ISelectable* Selectable(T t) {
        return dynamic_cast<Model::Abstract::ISelectable*>(Thing(t));
    }

    // Collects by each object's own flag, so it can hold several objects at once, including ones
    // the manager does not hold.
    std::set<T> Marked() {
        std::set<T> out;
        for (auto& [t, c] : things)
            if (Selectable(t)->IsSelected().Value()) out.insert(t);
        return out;
    }
    // Compares as IActor. For an object that is no actor the cast gives null, and without the
    // first test an empty selection would equal that null and report such an object as held.
    std::optional<T> Held() {
        for (auto& [t, c] : things)
            if (selection->SelectedActor() &&
                selection->SelectedActor() == dynamic_cast<Model::Abstract::IActor*>(c))
                return t;
        return std::nullopt;
    }

    std::map<T, Engine::Component*> things;
};

// For C1 and the cleaner this gives "{first customer, Cleaner}", for an empty set "{}".
std::string Describe(const std::set<T>& marked) {
    std::string out;
    for (T t : marked)
        out += std::string(out.empty() ? "" : ", ") + Name(t);
    return "{" + out + "}";
}

// The presses in before set the stage, then a single press is judged by three results: the exact
// list of publications, the held actor and the full set of marked objects. All three are needed,
// since a press can leave the held actor unchanged and still mark or unmark something.
TEST_F(Selection, EachPressPlaysTheProtocolAndPublishesItsChainInOrder) {
    struct Case {
        const char* name;
        std::vector<T> before;
        T press;
        Journal published;
        std::optional<T> held;
        std::set<T> marked;
    };
    // The customer is released first and the toilet after it, so at the end nothing is held or
    // marked.
    const Journal kSentToToilet = {"PurchaseRequest",        "SelectionRequest", "InteractableSelected",
                                   "InteractableSet",        "ActorUnSelected",  "ActorUnset",
                                   "InteractableUnSelected", "InteractableUnset"};
    // Presses on toilets and queue places publish PurchaseRequest ahead of SelectionRequest;
    // presses on customers and staff do not. When one customer replaces another, the new one is
    // selected before the old one is unselected, and ActorSet comes last. A dirty toilet is
    // unmarked again at once, whereas the queue place the customer cannot see stays marked.
    const Case cases[] = {
        {"nothing, then a customer",
         {},
         T::C1,
         {"SelectionRequest", "ActorSelected", "ActorSet"},
         T::C1,
         {T::C1}},
        {"a customer, then a toilet that admits it", {T::C1}, T::ToiletA, kSentToToilet, std::nullopt, {}},
        {"a customer, then a dirty toilet",
         {T::C1},
         T::DirtyToilet,
         {"PurchaseRequest", "SelectionRequest", "InteractableSelected", "InteractableSet",
          "InteractableUnSelected", "InteractableUnset"},
         T::C1,
         {T::C1}},
        {"a customer, then a queue place it cannot see",
         {T::C1},
         T::FreePlace,
         {"PurchaseRequest", "SelectionRequest", "InteractableSelected", "InteractableSet"},
         T::C1,
         {T::C1, T::FreePlace}},
        {"a customer, then the same customer",
         {T::C1},
         T::C1,
         {"SelectionRequest", "ActorUnSelected", "ActorUnset"},
         std::nullopt,
         {}},
        {"a customer, then another",
         {T::C1},
         T::C2,
         {"SelectionRequest", "ActorSelected", "ActorUnSelected", "ActorUnset", "ActorSet"},
         T::C2,
         {T::C2}},
        {"a customer, then a Vip, who is sent to the first toilet that admits it",
         {T::C1},
         T::Vip,
         {"SelectionRequest", "VipCustomerSelected", "ActorUnSelected", "ActorUnset", "ActorSet",
          "RandomInteractableSet", "ActorUnSelected", "ActorUnset", "InteractableUnSelected",
          "InteractableUnset"},
         std::nullopt,
         {}},
        {"nothing, then a staff member",
         {},
         T::Cleaner,
         {"SelectionRequest", "ActorSelected", "ActorSet"},
         T::Cleaner,
         {T::Cleaner}},
        {"a customer, then a staff member: the customer stays marked",
         {T::C1},
         T::Cleaner,
         {"SelectionRequest", "ActorSelected", "ActorSet"},
         T::Cleaner,
         {T::C1, T::Cleaner}},
        {"the cleaner, then a customer it cannot see",
         {T::Cleaner},
         T::C1,
         {"SelectionRequest", "ActorSelected", "InteractableSet"},
         T::Cleaner,
         {T::Cleaner, T::C1}},
        {"the joker, then a customer, who is its target",
         {T::Joker},
         T::C1,
         {"SelectionRequest", "ActorSelected", "InteractableSet", "Joker appointed"},
         T::Joker,
         {T::Joker, T::C1}},
        {"the cleaner, then a toilet",
         {T::Cleaner},
         T::ToiletA,
         {"PurchaseRequest", "SelectionRequest", "InteractableSelected", "InteractableSet",
          "Cleaner appointed"},
         T::Cleaner,
         {T::Cleaner, T::ToiletA}},
        {"the cleaner, then the joker",
         {T::Cleaner},
         T::Joker,
         {"SelectionRequest", "ActorSelected", "ActorUnSelected", "ActorUnset", "ActorSet"},
         T::Joker,
         {T::Joker}},
        {"the cleaner, then the cleaner again",
         {T::Cleaner},
         T::Cleaner,
         {"SelectionRequest", "ActorUnSelected", "ActorUnset"},
         std::nullopt,
         {}},
        {"the cleaner and a customer offered to it, then that customer again: the cleaner is dropped but "
         "marked",
         {T::Cleaner, T::C1},
         T::C1,
         {"SelectionRequest", "ActorUnSelected", "ActorUnset"},
         std::nullopt,
         {T::Cleaner}},
        {"nothing, then a toilet",
         {},
         T::ToiletA,
         {"PurchaseRequest", "SelectionRequest", "InteractableSelected"},
         std::nullopt,
         {T::ToiletA}},
        {"a toilet, then the same toilet",
         {T::ToiletA},
         T::ToiletA,
         {"PurchaseRequest", "SelectionRequest", "InteractableUnSelected", "InteractableUnset"},
         std::nullopt,
         {}},
        {"a toilet, a customer, then the toilet still marked: nothing is offered",
         {T::ToiletA, T::C1},
         T::ToiletA,
         {"PurchaseRequest", "SelectionRequest", "InteractableUnSelected", "InteractableUnset"},
         T::C1,
         {T::C1}},
        {"a customer, then a locked toilet",
         {T::C1},
         T::LockedToilet,
         {"PurchaseRequest", "SelectionRequest"},
         T::C1,
         {T::C1}},
        {"a customer sent away, then that customer, who cannot be selected now",
         {T::C1, T::ToiletA, T::C2},
         T::C1,
         {"SelectionRequest"},
         T::C2,
         {T::C2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selections left by one row would change the meaning of the next one's presses, so the
        // scene is rebuilt.
        ASSERT_TRUE(StartScene());
        for (T t : c.before)
            Press(Thing(t));
        // The hand is switched off and on here: what it holds survives that.
        KeepJournal();

        Press(Thing(c.press));
        EXPECT_EQ(TakeJournal(), c.published);
        // The message tests Held() before dereferencing it, because an empty optional is a valid
        // outcome here.
        EXPECT_EQ(Held(), c.held) << (Held() ? Name(*Held()) : "none");
        EXPECT_EQ(Marked(), c.marked) << Describe(Marked());
    }
}

// Select is called directly because a press would not do: pressing the held customer unselects it,
// as the table above shows. The object announces itself with ActorSelected, but no ActorSet
// follows, and both the manager and the pairing keep the same actor.
TEST_F(Selection, TheHeldActorSelectedAgainIsNotAnnouncedTwice) {
    ASSERT_TRUE(StartScene());
    // The downcast holds because StartScene stores a Customer under T::C1.
    auto* customer = static_cast<Customer*>(Thing(T::C1));
    Press(customer);
    KeepJournal();

    customer->Select();
    EXPECT_EQ(TakeJournal(), Journal{"ActorSelected"});
    EXPECT_EQ(Held(), T::C1);
    EXPECT_TRUE(customer->IsSelected().Value());
    EXPECT_EQ(pairing->Actor(), customer);
}

// The first customer is the one that gives up in each row. CustomerMissed is published every time;
// the unselect and unset follow only if the manager holds that very customer.
TEST_F(Selection, ACustomerThatGivesUpIsDroppedOnlyWhenItIsTheHeldActor) {
    struct Case {
        const char* name;
        std::vector<T> before;
        Journal published;
        std::optional<T> held;
    };
    // In the second row the customer is still marked after the cleaner is pressed, which shows
    // that the mark alone does not lead to a drop.
    const Case cases[] = {
        {"held", {T::C1}, {"CustomerMissed", "ActorUnSelected", "ActorUnset"}, std::nullopt},
        {"marked, but the cleaner is held", {T::C1, T::Cleaner}, {"CustomerMissed"}, T::Cleaner},
        {"another customer is held", {T::C2}, {"CustomerMissed"}, T::C2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartScene());
        for (T t : c.before)
            Press(Thing(t));
        KeepJournal();

        // What the waiting routine does when the customer's time is up.
        static_cast<Customer*>(Thing(T::C1))->MissInteraction();
        EXPECT_EQ(TakeJournal(), c.published);
        EXPECT_EQ(Held(), c.held);
    }
}

} // namespace
} // namespace HandTest
