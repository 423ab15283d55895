#pragma once
// Creates the one message broker of the run and binds it under "General" (game-wide context).
#include <engine/flow/MessageBroker.h>
#include <engine/flow/MonoInstaller.h>

#include <memory>

namespace CompositionRoot::Installers {

class MessageBrokerInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

private:
    std::unique_ptr<Engine::MessageBroker> _customerMessageBroker;
};

} // namespace CompositionRoot::Installers
