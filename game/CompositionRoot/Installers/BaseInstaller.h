#pragma once
// Binds the level's own objects: the ledger, the exit and run-away slots, the camera, the UI
// canvas, the queue, and a fresh set of booster multipliers. The slots and the queue are required;
// the ledger, the camera and the canvas are bound when the level sets them (small test levels run
// without), and what needs one fails to resolve it in a level that does not.
#include <engine/flow/MonoInstaller.h>

namespace Engine {
class Camera;
class Canvas;
template <class T> class TypeBuilder;
} // namespace Engine
namespace Model::Slots {
class MultiCustomerSlot;
class QueueOfCustomers;
} // namespace Model::Slots
namespace Model::DataManaging {
class DataManager;
} // namespace Model::DataManaging

namespace CompositionRoot::Installers {

class BaseInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<BaseInstaller>& t);

private:
    Model::Slots::MultiCustomerSlot* _exitSlot = nullptr;
    Model::Slots::MultiCustomerSlot* _runAwaySlot = nullptr;
    Engine::Camera* _mainCamera = nullptr;
    Engine::Canvas* _mainCanvas = nullptr;
    Model::Slots::QueueOfCustomers* _queueOfCustomers = nullptr;
    Model::DataManaging::DataManager* _dataManager = nullptr;
};

} // namespace CompositionRoot::Installers
