// Which actors a toilet admits, how it announces its selection, and the contracts it answers through.
#include "Fixtures/FakeActor.h"
#include "Fixtures/SlotsFixture.h"

#include "CompositionRoot/Settings/ToiletSettings.h"
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Toilets/Toilet.h"

#include <string>
#include <vector>

using namespace SlotsTest;
using CompositionRoot::Settings::ToiletSettings;
using Model::Toilets::Toilet;

namespace {

// Checks which actors can see a toilet and which of them may interact with it, two questions asked
// separately. Customers and the cleaner see any unlocked toilet; a customer may use it only when
// it is bought, free, clean and serves that customer, and the cleaner only when it is bought and
// dirty. MakeToilet builds a toilet from its flags and hands it the fixture's settings by address;
// the tests then reserve, soil or clean it. The rest covers the dirt flag, the selection and the
// contracts.
class Toilets : public SlotsFixture {
protected:
    // Serves women who are common or handicapped and need to poo or pee.
    const ToiletSettings settings{{ENeedType::Poo, ENeedType::Pee},
                                  {ECustomerSex::Female},
                                  {ECustomerType::Common, ECustomerType::Handicapped}};

    Toilet* MakeToilet(bool unlocked, bool purchased, bool dirty = false) {
        // The record takes purchased before unlocked, the reverse of this method's parameters.
        auto* toilet = MakeSlot<Toilet>("Toilet", {8, purchased, unlocked});
        toilet->ToiletSettings(&settings);
        // Works with nobody inside, unlike a queue place, which needs an occupant to choose its
        // dirt and throws without one.
        if (dirty) toilet->MakeDirty();
        return toilet;
    }
};

TEST_F(Toilets, ACustomerIsAdmittedOnlyToABoughtFreeCleanToiletThatServesIt) {
    struct Case {
        const char* name;
        bool unlocked, purchased, dirty;
        bool reserved;  // another customer was sent there and is still on its way
        bool inUseFlag; // IsOccupied, which only views read
        ECustomerType type;
        ECustomerSex sex;
        ENeedType need;
        bool visible, allowed;
    };
    using T = ECustomerType;
    using S = ECustomerSex;
    using N = ENeedType;
    // Apart from the locked row, each refusing row differs from the "served" row in a single
    // value, so a failure points at one condition. Vomit, Male and Vip are the values missing from
    // the settings' three lists.
    const Case cases[] = {
        {"locked", false, false, false, false, false, T::Common, S::Female, N::Pee, false, false},
        {"unlocked, not bought", true, false, false, false, false, T::Common, S::Female, N::Pee, true, false},
        {"reserved by another customer", true, true, false, true, false, T::Common, S::Female, N::Pee, true,
         false},
        {"dirty", true, true, true, false, false, T::Common, S::Female, N::Pee, true, false},
        {"need not served", true, true, false, false, false, T::Common, S::Female, N::Vomit, true, false},
        {"sex not served", true, true, false, false, false, T::Common, S::Male, N::Pee, true, false},
        {"type not served", true, true, false, false, false, T::Vip, S::Female, N::Pee, true, false},
        {"served", true, true, false, false, false, T::Common, S::Female, N::Pee, true, true},
        {"served, other traits", true, true, false, false, false, T::Handicapped, S::Female, N::Poo, true,
         true},
        // The last user has left but its use flag is not cleared yet: the occupant decides.
        {"use flag without occupant", true, true, false, false, true, T::Common, S::Female, N::Pee, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toilet* toilet = MakeToilet(c.unlocked, c.purchased, c.dirty);
        // The one who reserves has traits the toilet serves, as does the customer asked about in
        // that row, so only the reservation can cause the refusal.
        if (c.reserved) toilet->AcceptCustomer(MakeCustomer(N::Pee, S::Female));
        // Set apart from the occupant on purpose: in the last row it is true with nobody accepted,
        // and the customer must still be let in.
        toilet->IsOccupied().Value(c.inUseFlag);
        Customer* customer = MakeCustomer(c.need, c.sex, c.type);

        // For a customer only the lock decides this: a toilet that is dirty, taken or unsuitable
        // still shows, and the second answer refuses.
        EXPECT_EQ(toilet->IsVisibleToActor(customer), c.visible);
        EXPECT_EQ(toilet->InteractionWithActorAllowed(customer), c.allowed);
    }
}

TEST_F(Toilets, AToiletWithoutSettingsServesNobody) {
    Toilet* toilet = MakeToilet(true, true);
    // Takes away what MakeToilet has just set. The toilet is otherwise bought, free and clean, so
    // the refusal below comes from the missing settings alone, and null must not crash the check.
    toilet->ToiletSettings(nullptr);
    Customer* customer = MakeCustomer(ENeedType::Pee, ECustomerSex::Female);
    EXPECT_TRUE(toilet->IsVisibleToActor(customer));
    EXPECT_FALSE(toilet->InteractionWithActorAllowed(customer));
}

TEST_F(Toilets, ACustomerIsAdmittedAgainOnceTheReservingOneHasLeft) {
    Toilet* toilet = MakeToilet(true, true);
    Customer* first = MakeCustomer(ENeedType::Pee, ECustomerSex::Female);
    Customer* second = MakeCustomer(ENeedType::Poo, ECustomerSex::Female);
    // Both customers are served by these settings; without this check a later refusal might come
    // from the traits instead of the reservation.
    ASSERT_TRUE(toilet->InteractionWithActorAllowed(first));
    toilet->AcceptCustomer(first);
    EXPECT_FALSE(toilet->InteractionWithActorAllowed(second));
    // Accepting reserves the toilet without raising the use flag, so admission cannot be decided
    // by IsOccupied.
    EXPECT_FALSE(toilet->IsOccupied().Value());

    toilet->FreeCustomer(first);
    EXPECT_TRUE(toilet->InteractionWithActorAllowed(second));
    toilet->MakeDirty();
    // Nobody holds the toilet at this point, so dirt on its own is enough to refuse.
    EXPECT_FALSE(toilet->InteractionWithActorAllowed(second));
    toilet->MakeClean();
    EXPECT_TRUE(toilet->InteractionWithActorAllowed(second));
}

TEST_F(Toilets, StaffOtherThanTheCleanerNeverSeeAToilet) {
    FakeActor cleaner(EActorKind::Cleaner), joker(EActorKind::Joker), paper(EActorKind::Paper);
    struct Case {
        const char* name;
        const Model::Abstract::IActor* actor;
        bool unlocked, purchased, dirty;
        bool visible, allowed;
    };
    // The cleaner's answers change step by step: locked gives neither, unlocked only sight, bought
    // and clean still only sight, bought and dirty both. The joker and the paper carrier get
    // neither answer, clean or dirty, and a null actor is treated the same way.
    const Case cases[] = {
        {"cleaner, locked", &cleaner, false, false, false, false, false},
        {"cleaner, not bought", &cleaner, true, false, false, true, false},
        {"cleaner, clean", &cleaner, true, true, false, true, false},
        {"cleaner, dirty", &cleaner, true, true, true, true, true},
        {"joker, clean", &joker, true, true, false, false, false},
        {"joker, dirty", &joker, true, true, true, false, false},
        {"paper carrier, clean", &paper, true, true, false, false, false},
        {"paper carrier, dirty", &paper, true, true, true, false, false},
        {"nobody, dirty", nullptr, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh toilet for each row, since flags and dirt would otherwise carry over to the
        // next.
        Toilet* toilet = MakeToilet(c.unlocked, c.purchased, c.dirty);
        EXPECT_EQ(toilet->IsVisibleToActor(c.actor), c.visible);
        EXPECT_EQ(toilet->InteractionWithActorAllowed(c.actor), c.allowed);
    }
}

TEST_F(Toilets, DirtIsOnlyAFlag) {
    Toilet* toilet = MakeToilet(true, true);
    std::vector<bool> seen;
    Listen(toilet->IsDirty().OnValueChanged(), [&](const bool& v) { seen.push_back(v); });
    toilet->MakeDirty();
    EXPECT_TRUE(toilet->IsDirty().Value());
    // A queue place gets a dirt object as its child; a toilet gets none, so whatever shows its
    // dirt has to follow the flag.
    EXPECT_EQ(toilet->transform().ChildCount(), 0);
    toilet->MakeClean();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(Toilets, SelectingPublishesTheTargetAndUnselectingPublishesNone) {
    CheckSelection<Toilet>("toilet");
}

// The selection and the actors reach a toilet through whichever contract they hold it by.
TEST_F(Toilets, AToiletHeldThroughOneContractAnswersForTheOthers) {
    using namespace Model::Abstract;
    // Unlocked but not bought, the one state in which CanPurchase is true further down.
    Toilet* toilet = MakeToilet(true, false);
    Engine::GameObject& go = toilet->gameObject();
    auto* target = go.GetComponent<IInteractable>();
    ASSERT_EQ(target, static_cast<IInteractable*>(toilet));
    // Crosses from one contract to another on the same object, and must give the same pointer as
    // asking the game object directly.
    auto* selectable = dynamic_cast<ISelectable*>(target);
    ASSERT_EQ(selectable, go.GetComponent<ISelectable>());
    selectable->IsRightSelection().Value(true);
    EXPECT_TRUE(toilet->IsRightSelection().Value());

    // Soiling does not depend on the purchase: the toilet is not bought yet.
    go.GetComponent<IDirty>()->MakeDirty();
    EXPECT_TRUE(toilet->IsDirty().Value());
    ASSERT_TRUE(go.GetComponent<IPurchasable>()->CanPurchase());
    go.GetComponent<IPurchasable>()->IsPurchased().Value(true);
    // The flag was written through the contract, and the value has to land in the toilet's own
    // record, the one that CanPurchase reads.
    EXPECT_TRUE(toilet->SlotData()->isPurchased);
    EXPECT_EQ(go.GetComponent<IUnlockable>(), static_cast<IUnlockable*>(toilet));
    EXPECT_EQ(go.GetComponent<IActor>(), nullptr) << "a toilet is no actor";
}

} // namespace
