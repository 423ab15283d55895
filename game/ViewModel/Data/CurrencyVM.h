#pragma once
// The level's balance as text, following every change of the data manager's amount. The amount
// itself stays the data manager's: cleanup only takes this view model's handler off it.
#include "ViewModel/Abstract/AViewModelBase.h"

#include <cstdint>

namespace Model::DataManaging {
class DataManager;
}

namespace ViewModel::Data {

class CurrencyVM : public Abstract::AViewModelBase {
public:
    CurrencyVM();

    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<CurrencyVM>& t);

private:
    void OnCurrencyChanged(const int32_t& currency);

    std::shared_ptr<IObservableProperty<std::string>> _currency;
    Engine::Ref<Model::DataManaging::DataManager> _dataManager;
};

} // namespace ViewModel::Data
