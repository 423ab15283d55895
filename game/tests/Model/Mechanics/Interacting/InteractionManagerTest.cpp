// The pairing: the toilet a Vip is sent to, the no-toilet path, and the offers it drops without a
// word.
#include "Fixtures/HandLevel.h"

namespace HandTest {
namespace {

using CState = Customer::State;

// Adds nothing to the level fixture; it gives these tests a suite name of their own.
class Pairing : public HandLevel {};

// One press on the Vip is enough to send it off. The cases vary the toilets beforehand and check
// where it ends up.
TEST_F(Pairing, AVipGoesToTheFirstToiletThatFitsAndAdmitsItOrLeavesWhenThereIsNone) {
    enum class Change { None, DirtyA, OccupiedA, UnboughtA, DirtyBoth, NoneFit };
    struct Case {
        const char* name;
        Change change;
        const char* toilet; // null: the no-toilet path
    };
    const Case cases[] = {
        {"two that admit it: the first in scene order", Change::None, "Toilet A"},
        {"the first is dirty", Change::DirtyA, "Toilet B"},
        {"the first is taken", Change::OccupiedA, "Toilet B"},
        {"the first is not bought", Change::UnboughtA, "Toilet B"},
        {"both are dirty", Change::DirtyBoth, nullptr},
        {"no toilet's settings fit a Vip", Change::NoneFit, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is restarted per case, because the changes below alter the toilets and would
        // otherwise carry over.
        ASSERT_TRUE(Restart());
        // The order matters: index 0 is the common customer, who is used to occupy a toilet, and
        // index 1 is the Vip under test.
        std::vector<Customer*> customers = WaitingCustomers({ECustomerType::Common, ECustomerType::Vip});
        Toilet* a = ToiletNamed("Toilet A");
        Toilet* b = ToiletNamed("Toilet B");
        switch (c.change) {
        case Change::None:
            break;
        case Change::DirtyA:
            a->MakeDirty();
            break;
        case Change::OccupiedA:
            // Takes the toilet by the ordinary route, customer first and toilet second. The
            // assertion makes sure it really is taken before the Vip is pressed.
            Press(customers[0]);
            Press(a);
            ASSERT_EQ(a->Customer(), customers[0]);
            break;
        case Change::UnboughtA:
            a->IsPurchased().Value(false);
            break;
        case Change::DirtyBoth:
            // The level also has "Toilet Accessible", which is left untouched here. The expected
            // walk to the exit thus relies on its settings not fitting a Vip.
            a->MakeDirty();
            b->MakeDirty();
            break;
        case Change::NoneFit:
            // Both toilets get the settings of the one that does not fit a Vip, so they are
            // refused by kind while nothing else about them is changed.
            a->ToiletSettings(ToiletNamed("Toilet Accessible")->ToiletSettings());
            b->ToiletSettings(ToiletNamed("Toilet Accessible")->ToiletSettings());
            break;
        }
        Customer* vip = customers[1];

        Press(vip);
        if (c.toilet) {
            EXPECT_EQ(vip->CurrentState(), CState::WalkingToInteractable);
            // The toilet is already the Vip's slot while it is still walking there, and the Vip is
            // no longer marked as selected.
            EXPECT_EQ(vip->CurrentSlot(), ToiletNamed(c.toilet));
            EXPECT_FALSE(vip->IsSelected().Value());
            EXPECT_TRUE(ToiletNamed(c.toilet)->IsRightSelection().Value());
        } else {
            // It walks out to pay at the exit, still marked selected, and no toilet is kept.
            EXPECT_EQ(vip->CurrentState(), CState::WalkingToExit);
            EXPECT_TRUE(vip->IsSelected().Value());
            EXPECT_EQ(pairing->Interactable(), nullptr);
        }
        // Holds on both paths: the selection is emptied whether or not a toilet was found, and
        // running out of toilets is not worth a warning.
        EXPECT_EQ(selection->SelectedActor(), nullptr);
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    }
}

// Presses an actor and then a target, and checks whether the actor was appointed. Two things
// decide it: the actor must be purchased and its kind must see that kind of target.
TEST_F(Pairing, AnOfferIsMadeOnlyToAnActorThatMayActAndSeesTheTarget) {
    enum class Target { Toilet, QueuePlace, Customer };
    struct Case {
        const char* name;
        EActorKind kind;
        bool purchased;
        Target target;
        bool appointed;
    };
    // The refused rows matter as much as the accepted ones. The two "not bought" rows repeat an
    // accepted pair with the purchase alone taken away.
    const Case cases[] = {
        {"cleaner to a toilet", EActorKind::Cleaner, true, Target::Toilet, true},
        {"cleaner to a queue place", EActorKind::Cleaner, true, Target::QueuePlace, true},
        {"cleaner to a customer", EActorKind::Cleaner, true, Target::Customer, false},
        {"cleaner not bought, to a toilet", EActorKind::Cleaner, false, Target::Toilet, false},
        {"joker to a customer", EActorKind::Joker, true, Target::Customer, true},
        {"joker not bought, to a customer", EActorKind::Joker, false, Target::Customer, false},
        {"joker to a toilet", EActorKind::Joker, true, Target::Toilet, false},
        {"joker to a queue place", EActorKind::Joker, true, Target::QueuePlace, false},
        {"paper carrier to a toilet", EActorKind::Paper, true, Target::Toilet, false},
        {"paper carrier to a customer", EActorKind::Paper, true, Target::Customer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Restart());
        Customer* customer = WaitingCustomers({ECustomerType::Common})[0];
        FakeStaff* staff = MakeStaff("Staff", c.kind, {-3.f, 0.f, -1.f});
        staff->purchased = c.purchased;
        // Kept as a component because the three targets have different types. The casts below
        // reach the interactable and selectable sides of the same object.
        Engine::Component* pressed = customer;
        if (c.target == Target::Toilet) pressed = ToiletNamed("Toilet A");
        if (c.target == Target::QueuePlace) pressed = queue->QueueSlots()[3];
        auto* target = dynamic_cast<Model::Abstract::IInteractable*>(pressed);
        Model::Abstract::IInteractable* appointedTo = nullptr;
        // Stores the target handed over, so the check covers which object was offered and not
        // merely that a call came. It stays null when the offer is dropped.
        staff->onAppointed = [&](Model::Abstract::IInteractable* t) { appointedTo = t; };
        Tick(1);

        Press(staff);
        Press(pressed);
        EXPECT_EQ(appointedTo, c.appointed ? target : nullptr);
        // A dropped offer leaves the target marked and stored.
        EXPECT_TRUE(dynamic_cast<Model::Abstract::ISelectable*>(pressed)->IsSelected().Value());
        // Expected in all rows, so a stored target does not by itself mean that an appointment was
        // made.
        EXPECT_EQ(pairing->Interactable(), target);
    }
}

TEST_F(Pairing, ANewActorIsNotPairedWithATargetStoredEarlier) {
    ASSERT_TRUE(Start());
    FakeStaff* joker = MakeStaff("Joker", EActorKind::Joker, {0.f, 0.f, -1.f});
    FakeStaff* cleaner = MakeStaff("Cleaner", EActorKind::Cleaner, {-3.f, 0.f, -1.f});
    int appointments = 0;
    // Both staff share one counter, so zero at the end rules out an appointment of either.
    joker->onAppointed = cleaner->onAppointed = [&](Model::Abstract::IInteractable*) { ++appointments; };
    Tick(1);
    Toilet* toilet = ToiletNamed("Toilet A");

    Press(joker);
    Press(toilet); // the joker does not see toilets: dropped, and kept
    ASSERT_EQ(pairing->Interactable(), toilet);
    // The cleaner does see toilets, as the table above shows, so with the press order reversed
    // this pair would match. Choosing an actor must not trigger an offer; that takes a press on
    // the target afterwards.
    Press(cleaner);
    EXPECT_EQ(pairing->Actor(), cleaner);
    // Actor and target are now both stored and would fit each other, yet no appointment follows.
    EXPECT_EQ(pairing->Interactable(), toilet);
    EXPECT_EQ(appointments, 0);
}

} // namespace
} // namespace HandTest
