#pragma once
// What the three staff members share: purchased and unlocked flags built from their save record,
// selection, a price, the place where they wait, the navigation agent they walk with, and the
// timed work that IsInteracting and InteractingTimer show. Only a bought member may be selected.
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/PersistentCalls.h>
#include <engine/core/Component.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class MessageBroker;
class NavMeshAgent;
class Transform;
template <class T> class TypeBuilder;
} // namespace Engine

namespace Model::Actors {

class Staff : public Engine::Component,
              public Abstract::IUnlockable,
              public Abstract::IPurchasable,
              public Abstract::IActor,
              public Abstract::ISelectable {
public:
    // How near a walk must come to its point, heights ignored.
    static constexpr float kArrivalDistance = 0.1f;
    // How far from a place the walkable point nearest to it may lie.
    static constexpr float kReachRange = 1.5f;

    enum class EWalkEnd { Arrived, Unreachable, Cancelled };

    void Inject(Engine::DiContainer& container) override;

    Observable::Abstract::IObservableProperty<bool>& IsUnlocked() override { return *_isUnlocked; }
    void Unlock() override { _isUnlocked->Value(true); }

    Observable::Abstract::IObservableProperty<bool>& IsPurchased() override { return *_isPurchased; }
    int32_t Price() const override { return _price; }
    void Price(int32_t price) override { _price = price; }
    // A second purchase changes nothing.
    void Purchase() override;
    bool CanPurchase() const override { return *_unlockedField && !*_purchasedField; }

    Observable::Abstract::IObservableProperty<bool>& IsSelected() override { return *_isSelected; }
    Observable::Abstract::IObservableProperty<bool>& IsRightSelection() override {
        return *_isRightSelection;
    }
    // Only while it waits, and only once bought: an unbought member could do nothing when sent.
    bool CanSelect() const override { return _canBeSelected && *_purchasedField; }
    void Select() override;
    void UnSelect() override;

    Observable::Abstract::IObservableProperty<bool>& IsInteracting() override { return *_isInteracting; }
    Observable::Abstract::IObservableProperty<float>& InteractingTimer() override {
        return *_interactingTimer;
    }
    // The record is the level save's own, so this is the level save's flag.
    bool ActingAllowed() const override { return *_purchasedField; }
    // The shape every member shares: a refused target is marked wrong; an accepted one, when the
    // member's machine can take its step, is marked right, both are unselected and the work starts.
    void AppointToInteractable(Abstract::IInteractable* target) final;

    bool CanBeSelected() const { return _canBeSelected; }
    // Where it waits between jobs: its waiting place, or where it stood when the level began.
    glm::vec3 StaffPlace() const;

    // The designer fields and hooks every member has, for each kind's Reflect.
    template <class Self> static void ReflectStaff(Engine::TypeBuilder<Self>& t) {
        t.Field("Price", &Staff::_price)
            .Field("_staffPlace", &Staff::_staffPlace)
            .Field("_onInitialize", &Staff::_onInitialize)
            .Method("Unlock", &Staff::Unlock)
            .Method("Purchase", &Staff::Purchase);
    }

protected:
    // Builds the flags from the record's own fields; each write lands in the record.
    template <class Record> void CreateFlags(const std::shared_ptr<Record>& record) {
        CreateFlags(std::shared_ptr<bool>(record, &record->isUnlocked),
                    std::shared_ptr<bool>(record, &record->isPurchased));
    }
    // Finds the agent, notes the starting place and runs the designer's hooks; each kind calls it
    // after creating its flags.
    void Awake() override;

    void SetCanBeSelected(bool value) { _canBeSelected = value; }
    // The step of the member's machine on an accepted appointment; false when it cannot be taken now.
    virtual bool TakeAppointmentStep() = 0;
    // The work on an accepted target, once the step is taken and both sides are unselected.
    virtual void StartWork(Abstract::IInteractable* target) = 0;

    // Walks to the walkable point nearest `place`. Ends as Cancelled as soon as keepGoing (when
    // given) says no, as Unreachable when no path leads there; onEnd is told either way.
    Engine::Routine WalkTo(glm::vec3 place, std::function<bool()> keepGoing,
                           std::function<void(EWalkEnd)> onEnd);
    // Counts InteractingTimer up to `interactionTime` in game time, then runs `endInteraction`.
    Engine::Routine InteractionRoutine(float interactionTime, std::function<void()> endInteraction);
    Engine::Routine RestTimer(float timer, std::function<void()> onRested);

    Engine::MessageBroker* _messageBroker = nullptr;

private:
    using Flag = Observable::ObservableProperty<bool>;
    void CreateFlags(std::shared_ptr<bool> unlocked, std::shared_ptr<bool> purchased);
    bool Reached(const glm::vec3& point) const;

    Engine::Transform* _staffPlace = nullptr;
    glm::vec3 _startPosition{0.f};
    int32_t _price = 0;
    Engine::PersistentCalls _onInitialize;
    Engine::NavMeshAgent* _agent = nullptr;
    bool _canBeSelected = false;
    std::shared_ptr<bool> _unlockedField = std::make_shared<bool>(false);
    std::shared_ptr<bool> _purchasedField = std::make_shared<bool>(false);
    std::shared_ptr<Flag> _isUnlocked = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isPurchased = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isSelected = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isRightSelection = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isInteracting = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Observable::ObservableProperty<float>> _interactingTimer =
        Observable::MakeObservable<float>(0.f);
};

} // namespace Model::Actors
