/*
 * Keeps two shared properties from Initialize to Cleanup. The need is looked up once per
 * Initialize, so one that appears later is not picked up until the next Initialize.
 */
#pragma once
// A customer's state and need, for its animator.
#include "Model/Actors/Customer.h"
#include "ViewModel/Abstract/AViewModelBase.h"

namespace ViewModel::Actors {

class CustomerVM : public Abstract::AViewModelBase {
public:
    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<CustomerVM>& t);

private:
    std::shared_ptr<IObservableProperty<Model::Actors::Customer::State>> _customerState;
    std::shared_ptr<IObservableProperty<Model::Actors::Customer::ENeedType>> _needType;
    Engine::Ref<Model::Actors::Customer> _customer;
};

} // namespace ViewModel::Actors
