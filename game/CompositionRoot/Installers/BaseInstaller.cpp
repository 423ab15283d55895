/*
 * Takes references to the level's objects from scene data and binds them in the level's container.
 * The ledger, both slots and the queue pass through Required, so a missing one stops the
 * installation; the camera and the canvas are skipped when unset. The multipliers are the one
 * binding the container constructs itself.
 */
#include "CompositionRoot/Installers/BaseInstaller.h"

#include "CompositionRoot/BindingIds.h"
#include "Model/DataManaging/DataManager.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/DiContainer.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>

namespace CompositionRoot::Installers {

void BaseInstaller::Reflect(Engine::TypeBuilder<BaseInstaller>& t) {
    t.Field("_exitSlot", &BaseInstaller::_exitSlot)
        .Field("_runAwaySlot", &BaseInstaller::_runAwaySlot)
        .Field("_mainCamera", &BaseInstaller::_mainCamera)
        .Field("_mainCanvas", &BaseInstaller::_mainCanvas)
        .Field("_queueOfCustomers", &BaseInstaller::_queueOfCustomers)
        .Field("_dataManager", &BaseInstaller::_dataManager);
}

namespace {
// Returns the pointer unchanged so that the check fits inside a binding expression. The field name
// goes into the message, as in "BaseInstaller: _exitSlot is not set".
template <class T> T* Required(T* value, const char* field) {
    if (!value) throw Engine::DiException(std::string("BaseInstaller: ") + field + " is not set");
    return value;
}
} // namespace

void BaseInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Model::DataManaging::DataManager>()
        .FromInstance(Required(_dataManager, "_dataManager"))
        .AsSingle();
    // Two bindings share the type ISlot, so a consumer must ask by id to get the right one. They
    // are cached, unlike the types bound once here, which are single.
    container.Bind<Model::Slots::ISlot>().WithId(CompositionRoot::BindingIds::ExitSlot).FromInstance(Required(_exitSlot, "_exitSlot")).AsCached();
    container.Bind<Model::Slots::ISlot>()
        .WithId(CompositionRoot::BindingIds::RunAwaySlot)
        .FromInstance(Required(_runAwaySlot, "_runAwaySlot"))
        .AsCached();
    if (_mainCamera) container.Bind<Engine::Camera>().FromInstance(_mainCamera).AsSingle();
    // UISpawner resolves this canvas in its Inject.
    if (_mainCanvas) container.Bind<Engine::Canvas>().FromInstance(_mainCanvas).AsSingle();
    container.Bind<Model::Slots::QueueOfCustomers>()
        .FromInstance(Required(_queueOfCustomers, "_queueOfCustomers"))
        .AsSingle();
    // New with every level: a boost running when the last level was left does not carry over.
    container.Bind<Model::Mechanics::Boosters::ValuesMultiplier>().FromNew().AsSingle();
}

} // namespace CompositionRoot::Installers
