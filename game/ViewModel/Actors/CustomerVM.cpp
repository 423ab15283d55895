#include "ViewModel/Actors/CustomerVM.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Actors {

using Model::Observable::Share;

void CustomerVM::Reflect(Engine::TypeBuilder<CustomerVM>& t) {
    ReflectBase(t);
    t.Field("_customer", &CustomerVM::_customer);
}

// The need exists once the customer is initialised; before that it is published as none.
void CustomerVM::Initialize() {
    auto& customer = Required(_customer, "_customer");
    _customerState = Share(customer.CustomerState());
    _needType = nullptr;
    if (auto* need = customer.Need()) _needType = Share<Model::Actors::Customer::ENeedType>(*need);
    PublishObservable("Customer State", _customerState);
    PublishObservable("Customer Need", _needType);
    AViewModelBase::Initialize();
}

void CustomerVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_customerState);
    TearDownObservable(_needType);
}

} // namespace ViewModel::Actors
