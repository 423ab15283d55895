#include "CompositionRoot/Installers/BaseInstaller.h"

#include "Bootstrappers/UISpawner.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"

#include <engine/flow/DiContainer.h>

namespace CompositionRoot::Installers {

namespace {
template <class T> T* Required(T* value, const char* field) {
    if (!value) throw Engine::DiException(std::string("BaseInstaller: ") + field + " is not set");
    return value;
}
} // namespace

void BaseInstaller::InstallBindings(Engine::DiContainer& container) {
    if (_dataManager)
        container.Bind<Model::DataManaging::DataManager>().FromInstance(_dataManager).AsSingle();
    container.Bind<Model::Slots::ISlot>().WithId("ExitSlot").FromInstance(Required(_exitSlot, "_exitSlot")).AsCached();
    container.Bind<Model::Slots::ISlot>()
        .WithId("RunAwaySlot")
        .FromInstance(Required(_runAwaySlot, "_runAwaySlot"))
        .AsCached();
    if (_mainCamera) container.Bind<Engine::Camera>().FromInstance(_mainCamera).AsSingle();
    if (_mainCanvas) {
        container.Bind<Engine::Canvas>().FromInstance(_mainCanvas).AsSingle();
        container.Bind<Engine::Transform>()
            .WithId(Bootstrappers::UISpawner::MainCanvasId)
            .FromInstance(&_mainCanvas->transform())
            .AsCached();
    }
    container.Bind<Model::Slots::QueueOfCustomers>()
        .FromInstance(Required(_queueOfCustomers, "_queueOfCustomers"))
        .AsSingle();
    // New with every level: a boost running when the last level was left does not carry over.
    container.Bind<Model::Mechanics::Boosters::ValuesMultiplier>().FromNew().AsSingle();
}

} // namespace CompositionRoot::Installers
