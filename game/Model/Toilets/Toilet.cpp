/*
 * Decides which actors see a toilet and which may use it, and publishes its selection. Being
 * unlocked makes it visible, being purchased opens it to interaction. The dirty flag then divides
 * it between the two kinds of actor: a customer needs it clean and empty, a Cleaner needs it
 * dirty.
 */
#include "Model/Toilets/Toilet.h"

#include "CompositionRoot/Settings/ToiletSettings.h"
#include "Events/Selection.h"
#include "Model/Abstract/IActor.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/CustomerSlotData.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Toilets {

using Abstract::EActorKind;

Toilet::Toilet() = default;

void Toilet::Reflect(Engine::TypeBuilder<Toilet>& t) {
    ReflectSlot(t);
    t.Field("ToiletSettings", &Toilet::_toiletSettings);
}

bool Toilet::CanSelect() const { return SlotData()->isUnlocked; }

void Toilet::Select() {
    // Set before publishing, so a receiver of the event finds IsSelected already true.
    _isSelected->Value(true);
    _messageBroker->Publish(Events::Selection::InteractableSelectedEvent{this});
}

void Toilet::UnSelect() {
    _isSelected->Value(false);
    _messageBroker->Publish(Events::Selection::InteractableUnSelectedEvent{});
}

bool Toilet::IsVisibleToActor(const Abstract::IActor* actor) const {
    if (!SlotData()->isUnlocked || !actor) return false;
    return actor->ActorKind() == EActorKind::Cleaner || actor->ActorKind() == EActorKind::Customer;
}

bool Toilet::InteractionWithActorAllowed(const Abstract::IActor* actor) const {
    // An unlocked toilet that is not yet purchased can be seen and selected, but refuses every
    // actor here.
    if (!SlotData()->isPurchased || !actor) return false;
    switch (actor->ActorKind()) {
    case EActorKind::Customer: {
        const auto* customer = dynamic_cast<const Actors::Customer*>(actor);
        // A toilet without settings serves nobody rather than everybody.
        return customer && !_customer && !_isDirty->Value() && _toiletSettings &&
               _toiletSettings->AppropriateFor(*customer);
    }
    // Dirt alone decides for a Cleaner; an occupant does not matter.
    case EActorKind::Cleaner: return _isDirty->Value();
    default: return false;
    }
}

} // namespace Model::Toilets
