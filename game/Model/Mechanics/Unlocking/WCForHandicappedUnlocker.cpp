/*
 * Turns a call to Unlock into a broker event; Inject must run first, as the broker pointer is null
 * until then.
 */
#include "Model/Mechanics/Unlocking/WCForHandicappedUnlocker.h"

#include "Events/Rules.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/DiContainer.h>

namespace Model::Mechanics::Unlocking {

void WCForHandicappedUnlocker::Reflect(Engine::TypeBuilder<WCForHandicappedUnlocker>& t) {
    // Callers that look the method up by name depend on this string, even if the method is
    // renamed.
    t.Method("Unlock", &WCForHandicappedUnlocker::Unlock);
}

void WCForHandicappedUnlocker::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void WCForHandicappedUnlocker::Unlock() {
    _messageBroker->Publish(Events::Rules::WCForHandicappedUnlockEvent{});
}

} // namespace Model::Mechanics::Unlocking
