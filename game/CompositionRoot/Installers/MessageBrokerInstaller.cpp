/*
 * Owns the broker and binds a raw pointer to it.
 */
#include "CompositionRoot/Installers/MessageBrokerInstaller.h"

#include "CompositionRoot/BindingIds.h"

#include <engine/flow/DiContainer.h>

namespace CompositionRoot::Installers {

void MessageBrokerInstaller::InstallBindings(Engine::DiContainer& container) {
    // Created before the pointer is taken; a second run would destroy the broker bound earlier.
    _customerMessageBroker = std::make_unique<Engine::MessageBroker>();
    container.Bind<Engine::MessageBroker>()
        .WithId(CompositionRoot::BindingIds::General)
        .FromInstance(_customerMessageBroker.get())
        .AsCached();
}

} // namespace CompositionRoot::Installers
