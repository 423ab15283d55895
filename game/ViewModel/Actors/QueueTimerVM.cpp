/*
 * Publishes a customer's waiting flag and waiting time, both shared from the model, together with
 * a reference to the customer's own object. Initialize fills and publishes all three before
 * calling the base, and Cleanup tears them down after it.
 */
#include "ViewModel/Actors/QueueTimerVM.h"

#include "Model/Actors/Customer.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Actors {

using Model::Observable::MakeObservable;
using Model::Observable::Share;

// Until the first Initialize the flag is a local property reading false, not a null pointer.
QueueTimerVM::QueueTimerVM() : _timerEnabled(MakeObservable<bool>(false)) {}

void QueueTimerVM::Reflect(Engine::TypeBuilder<QueueTimerVM>& t) {
    ReflectBase(t);
    t.Field("_customer", &QueueTimerVM::_customer);
}

void QueueTimerVM::Initialize() {
    auto& customer = Required(_customer, "_customer");
    _customerTransform = MakeObservable<Engine::Ref<Engine::GameObject>>(&customer.gameObject());
    _timerEnabled = Share(customer.IsWaitingInQueue());
    _timerProgress = Share(customer.WaitingTimer());
    PublishObservable("Needs Timer Enabled", _timerEnabled);
    PublishObservable("Needs Timer Progress", _timerProgress);
    PublishObservable("Customer Transform", _customerTransform);
    AViewModelBase::Initialize();
}

void QueueTimerVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_timerEnabled);
    TearDownObservable(_timerProgress);
    TearDownObservable(_customerTransform);
}

} // namespace ViewModel::Actors
