/*
 * Adds dirt, selection and cleaning to a single-customer place. MakeDirty creates the dirt object
 * for the occupant's need and raises the dirty flag, which makes IsUsable false and allows
 * interaction until MakeClean lowers it. Inject has to run before MakeDirty, Select and UnSelect,
 * which use its pointers without a test.
 */
#include "Model/Slots/QueueSlot.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "Events/Selection.h"
#include "Model/Abstract/IActor.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/CustomerSlotData.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Slots {

QueueSlot::QueueSlot() = default;

void QueueSlot::Reflect(Engine::TypeBuilder<QueueSlot>& t) { ReflectSlot(t); }

void QueueSlot::Inject(Engine::DiContainer& container) {
    CustomerSlot::Inject(container);
    _objectsFactory = &container.Resolve<CompositionRoot::Factories::ObjectsFactory>();
    _dirtSettings = &container.Resolve<const CompositionRoot::Settings::DirtSettings>();
}

// Listens to its own acceptance, so FinishConfiguration runs once the customer's CurrentSlot
// already points here.
void QueueSlot::Start() { OnCustomerAccepted().Add(this, &QueueSlot::AcceptedToQueueSlot); }

void QueueSlot::AcceptedToQueueSlot(Actors::Customer* customer) { customer->FinishConfiguration(); }

// An empty place whose last customer left dirt behind stays unusable until MakeClean.
bool QueueSlot::IsUsable() const { return SlotData()->isPurchased && !_isDirty->Value() && !_customer; }

void QueueSlot::MakeDirty() {
    // The need is read from the occupant, so dirt has to be made before FreeCustomer clears it.
    if (!_customer) throw Engine::InvalidOperationException("A queue place gets dirty only with its occupant on it");
    const Engine::PrefabRef* dirt = nullptr;
    switch (_customer->NeedType()) {
    case CompositionRoot::Settings::ENeedType::Poo: dirt = &_dirtSettings->Poop(); break;
    case CompositionRoot::Settings::ENeedType::Pee: dirt = &_dirtSettings->Pee(); break;
    case CompositionRoot::Settings::ENeedType::Vomit: dirt = &_dirtSettings->Vomit(); break;
    }
    // Dirt made twice shows once: the new object replaces the old one.
    Engine::Destroy(_dirt.Get());
    if (dirt && *dirt) _dirt = _objectsFactory->Create(*dirt, &transform());
    else Engine::Log::Error("[QueueSlot] No dirt template for the occupant's need");
    // Raised even when no template was found: the place then shows no new dirt but still needs
    // MakeClean.
    _isDirty->Value(true);
}

void QueueSlot::MakeClean() {
    Engine::Destroy(_dirt.Get());
    _dirt = nullptr;
    // Lowered last, so listeners of IsDirty find Dirt() already empty.
    _isDirty->Value(false);
}

bool QueueSlot::CanSelect() const { return SlotData()->isUnlocked; }

void QueueSlot::Select() {
    _isSelected->Value(true);
    _messageBroker->Publish(Events::Selection::InteractableSelectedEvent{this});
}

void QueueSlot::UnSelect() {
    _isSelected->Value(false);
    _messageBroker->Publish(Events::Selection::InteractableUnSelectedEvent{});
}

bool QueueSlot::IsVisibleToActor(const Abstract::IActor* actor) const {
    return actor && actor->ActorKind() == Abstract::EActorKind::Cleaner;
}

// Tests the dirt and not the actor, while IsVisibleToActor tests the actor and not the dirt;
// limiting work to a Cleaner at a dirty place takes both.
bool QueueSlot::InteractionWithActorAllowed(const Abstract::IActor*) const { return _isDirty->Value(); }

} // namespace Model::Slots
