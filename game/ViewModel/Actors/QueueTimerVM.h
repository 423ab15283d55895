#pragma once
// A waiting customer's patience for its queue-timer views: whether it waits, how long it has
// waited, and the customer, which the timer follows on screen.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Actors {
class Customer;
}

namespace ViewModel::Actors {

class QueueTimerVM : public Abstract::AViewModelBase {
public:
    QueueTimerVM();

    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<QueueTimerVM>& t);

private:
    Engine::Ref<Model::Actors::Customer> _customer;
    std::shared_ptr<IObservableProperty<float>> _timerProgress;
    std::shared_ptr<IObservableProperty<bool>> _timerEnabled;
    // Held weakly, so a follower never reads a destroyed object.
    std::shared_ptr<IObservableProperty<Engine::Ref<Engine::GameObject>>> _customerTransform;
};

} // namespace ViewModel::Actors
