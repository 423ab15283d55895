#pragma once
// Fires the customer's animator trigger for each state it enters, chosen by the state and, for
// walking, waiting, using and failing, by its need.
#include "Model/Actors/Customer.h"
#include "View/Abstract/AViewBase.h"

namespace Engine {
class Animator;
}

namespace View::Animators {

class CustomerAnimatorView : public Abstract::AViewBase {
public:
    static void Reflect(Engine::TypeBuilder<CustomerAnimatorView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    using State = Model::Actors::Customer::State;
    using ENeedType = Model::Actors::Customer::ENeedType;
    void OnStateChange(const State& state);
    // The trigger for the customer's need; none without a need property.
    const std::string* ByNeed(const std::string& poo, const std::string& pee, const std::string& vomit) const;

    std::string _needPropertyId;
    std::string _statePropertyId;
    Engine::Ref<Engine::Animator> _animator;
    std::string _movePooTrigger;
    std::string _movePeeTrigger;
    std::string _moveVomitTrigger;
    std::string _waitPooTrigger;
    std::string _waitPeeTrigger;
    std::string _waitVomitTrigger;
    std::string _failPooTrigger;
    std::string _failPeeTrigger;
    std::string _failVomitTrigger;
    std::string _pooTrigger;
    std::string _peeTrigger;
    std::string _vomitTrigger;
    std::string _moveTrigger;
    std::string _failWalkTrigger;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<ENeedType>> _need;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<State>> _state;
};

} // namespace View::Animators
