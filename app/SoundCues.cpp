/*
 * Maps each game event to a sound effect and hands it to the output. The handlers capture this, so
 * their subscriptions are kept in _subscriptions for the destructor to dispose of. Subscribe is
 * meant to run once per broker: a second call adds a second set of handlers, and each sound plays
 * twice.
 */
#include "SoundCues.h"

#include "Guarded.h"

#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Interactions.h"

#include <engine/flow/MessageBroker.h>

namespace App {

const char* FileStem(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::Payment:
        return "payment";
    case SoundEffect::Purchase:
        return "purchase";
    case SoundEffect::RightSelection:
        return "right";
    case SoundEffect::WrongSelection:
        return "wrong";
    case SoundEffect::CustomerGaveUp:
        return "gave-up";
    case SoundEffect::ToiletInUse:
        return "toilet";
    case SoundEffect::BoosterCaught:
        return "booster";
    }
    // Reached only by a value that is no enumerator.
    return "";
}

void SoundCues::Subscribe(Engine::MessageBroker& broker) {
    // The tag carries the event type as an empty value, so no event has to be constructed to name
    // it.
    auto on = [&](auto tag, SoundEffect effect) {
        using Event = typename decltype(tag)::type;
        _subscriptions.Add(broker.Receive<Event>().Subscribe(
            Guarded("Sound cues", [this, effect](const Event&) { _output.Play(effect); })));
    };
    on(std::type_identity<Events::Economics::AddCurrencyEvent>{}, SoundEffect::Payment);
    on(std::type_identity<Events::Economics::SpendCurrencyEvent>{}, SoundEffect::Purchase);
    on(std::type_identity<Events::CustomerCycle::CustomerMissedEvent>{}, SoundEffect::CustomerGaveUp);
    on(std::type_identity<Events::CustomerCycle::ToiletUseStartedEvent>{}, SoundEffect::ToiletInUse);
    on(std::type_identity<Events::Boosters::BoosterActivatedEvent>{}, SoundEffect::BoosterCaught);
    // Subscribed apart from the others because the effect depends on the event's content, while
    // the helper fixes one effect per type.
    _subscriptions.Add(broker.Receive<Events::Interactions::AppointmentJudgedEvent>().Subscribe(
        Guarded("Sound cues", [this](const auto& e) {
            _output.Play(e.IsRight ? SoundEffect::RightSelection : SoundEffect::WrongSelection);
        })));
}

} // namespace App
