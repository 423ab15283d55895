#pragma once
// Binds the level's own objects: the ledger, the exit and run-away slots, the camera, the UI
// canvas, the queue, and a fresh set of booster multipliers.
#include "Model/DataManaging/DataManager.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"

#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/content/ComponentRegistry.h>
#include <engine/flow/MonoInstaller.h>

namespace CompositionRoot::Installers {

class BaseInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<BaseInstaller>& t) {
        t.Field("_exitSlot", &BaseInstaller::_exitSlot)
            .Field("_runAwaySlot", &BaseInstaller::_runAwaySlot)
            .Field("_mainCamera", &BaseInstaller::_mainCamera)
            .Field("_mainCanvas", &BaseInstaller::_mainCanvas)
            .Field("_queueOfCustomers", &BaseInstaller::_queueOfCustomers)
            .Field("_dataManager", &BaseInstaller::_dataManager);
    }

private:
    Model::Slots::MultiCustomerSlot* _exitSlot = nullptr;
    Model::Slots::MultiCustomerSlot* _runAwaySlot = nullptr;
    Engine::Camera* _mainCamera = nullptr;
    Engine::Canvas* _mainCanvas = nullptr;
    Model::Slots::QueueOfCustomers* _queueOfCustomers = nullptr;
    Model::DataManaging::DataManager* _dataManager = nullptr;
};

} // namespace CompositionRoot::Installers
