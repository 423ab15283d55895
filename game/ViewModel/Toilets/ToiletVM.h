#pragma once
// A toilet's reactions for its animator: whether the last pairing with it was right, and whether
// a customer is using it.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace Model::Toilets {
class Toilet;
}

namespace ViewModel::Toilets {

class ToiletVM : public Abstract::AViewModelBase {
public:
    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<ToiletVM>& t);

private:
    std::shared_ptr<IObservableProperty<bool>> _isRightSelection;
    std::shared_ptr<IObservableProperty<bool>> _isUnderInteraction;
    Engine::Ref<Model::Toilets::Toilet> _toilet;
};

} // namespace ViewModel::Toilets
