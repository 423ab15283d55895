/*
 * Builds small fake components that carry several of the model's contracts at once, attaches them
 * to engine objects and checks that code holding one contract can reach the others. The place
 * keeps a separate observable flag for each state, so a write through one interface can be read
 * back through another. The actor keeps its kind and the last target it was given. One test looks
 * contracts up with GetComponent and dynamic_cast; the other passes actors to the place's
 * visibility rule and the place to an actor. Each test creates its own objects between two resets
 * of the engine runtime.
 */
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

using namespace Model::Abstract;
using Model::Observable::MakeObservable;
using Model::Observable::Abstract::IObservableProperty;

namespace {

// A place with the contracts of a queue place: selectable, a target, dirty, purchasable, unlockable.
class FakePlace : public Engine::Component,
                  public ISelectable,
                  public IInteractable,
                  public IDirty,
                  public IPurchasable,
                  public IUnlockable {
public:
    IObservableProperty<bool>& IsSelected() override { return *_selected; }
    IObservableProperty<bool>& IsRightSelection() override { return *_right; }
    bool CanSelect() const override { return true; }
    void Select() override { _selected->Value(true); }
    void UnSelect() override { _selected->Value(false); }

    // The null check comes first because ActorKind is called through the pointer; no actor at all
    // counts as one that cannot see the place.
    bool IsVisibleToActor(const IActor* actor) const override {
        return actor && actor->ActorKind() == EActorKind::Cleaner;
    }
    // The dirty flag alone decides, whoever asks: allowed after MakeDirty, refused after
    // MakeClean.
    bool InteractionWithActorAllowed(const IActor*) const override { return _dirty->Value(); }

    glm::vec3 Position() const override { return transform().Position(); }
    IObservableProperty<bool>& IsDirty() override { return *_dirty; }
    void MakeClean() override { _dirty->Value(false); }
    void MakeDirty() override { _dirty->Value(true); }

    IObservableProperty<bool>& IsPurchased() override { return *_purchased; }
    int32_t Price() const override { return _price; }
    void Price(int32_t price) override { _price = price; }
    // Sets the flag without asking CanPurchase or looking at the price, so a caller that cares
    // must check first.
    void Purchase() override { _purchased->Value(true); }
    bool CanPurchase() const override { return _unlocked->Value() && !_purchased->Value(); }

    IObservableProperty<bool>& IsUnlocked() override { return *_unlocked; }
    void Unlock() override { _unlocked->Value(true); }

private:
    // The accessors dereference these pointers unchecked, so each one must be filled here, before
    // any call.
    std::shared_ptr<IObservableProperty<bool>> _selected = MakeObservable<bool>();
    std::shared_ptr<IObservableProperty<bool>> _right = MakeObservable<bool>();
    std::shared_ptr<IObservableProperty<bool>> _dirty = MakeObservable<bool>();
    std::shared_ptr<IObservableProperty<bool>> _purchased = MakeObservable<bool>();
    std::shared_ptr<IObservableProperty<bool>> _unlocked = MakeObservable<bool>();
    int32_t _price = 10;
};

// One flag answers for selected, right selection and interacting, so a write through any of them
// shows in all three. Select and UnSelect leave it alone.
class FakeActor : public Engine::Component, public ISelectable, public IActor {
public:
    explicit FakeActor(EActorKind kind) : _kind(kind) {}
    IObservableProperty<bool>& IsSelected() override { return *_selected; }
    IObservableProperty<bool>& IsRightSelection() override { return *_selected; }
    bool CanSelect() const override { return true; }
    void Select() override {}
    void UnSelect() override {}
    IObservableProperty<bool>& IsInteracting() override { return *_selected; }
    IObservableProperty<float>& InteractingTimer() override { return *_timer; }
    bool ActingAllowed() const override { return true; }
    // Passes the target on at once, with no walk between, so appointed is set when the call
    // returns.
    void AppointToInteractable(IInteractable* target) override { Interact(target); }
    void Interact(IInteractable* target) override { appointed = target; }
    EActorKind ActorKind() const override { return _kind; }
    IInteractable* appointed = nullptr;

private:
    EActorKind _kind;
    std::shared_ptr<IObservableProperty<bool>> _selected = MakeObservable<bool>();
    std::shared_ptr<IObservableProperty<float>> _timer = MakeObservable<float>();
};

class Contracts : public ::testing::Test {
protected:
    // The runtime is shared by the whole process, so it is reset before a test too, whatever ran
    // earlier.
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }
};

} // namespace

TEST_F(Contracts, AnObjectHeldThroughOneContractAnswersForTheOthersOfItsClass) {
    auto* go = Engine::GameObject::Create("Place");
    go->AddComponent<FakePlace>();

    IInteractable* target = go->GetComponent<IInteractable>();
    ASSERT_NE(target, nullptr);
    auto* selectable = dynamic_cast<ISelectable*>(target);
    ASSERT_NE(selectable, nullptr);
    // Written through the cast pointer and read through a fresh lookup: this shows that both reach
    // the same object, which a non-null pointer would not.
    selectable->IsRightSelection().Value(true);
    EXPECT_TRUE(go->GetComponent<ISelectable>()->IsRightSelection().Value());
    EXPECT_NE(go->GetComponent<IPurchasable>(), nullptr);
    EXPECT_EQ(dynamic_cast<IActor*>(target), nullptr) << "a place is no actor";
}

TEST_F(Contracts, TargetsTellActorsApartByKind) {
    auto* go = Engine::GameObject::Create("Place");
    auto* place = go->AddComponent<FakePlace>();
    auto* cleaner = Engine::GameObject::Create("Cleaner")->AddComponent<FakeActor>(EActorKind::Cleaner);
    auto* customer = Engine::GameObject::Create("Customer")->AddComponent<FakeActor>(EActorKind::Customer);

    EXPECT_TRUE(place->IsVisibleToActor(cleaner));
    EXPECT_FALSE(place->IsVisibleToActor(customer));
    EXPECT_TRUE(IsStaff(cleaner->ActorKind()));
    // Both actors are of the same class, so only the kind can make the answers differ.
    EXPECT_FALSE(IsStaff(customer->ActorKind()));
    IActor* actor = cleaner;
    actor->AppointToInteractable(place);
    // The comparison converts place to its IInteractable base, so it holds even where that base
    // lies at another address than the whole object.
    EXPECT_EQ(cleaner->appointed, place);
}
