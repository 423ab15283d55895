/*
 * Formats the data manager's integer amount into a text property of its own. Initialize subscribes
 * and publishes; OnCurrencyChanged then rewrites the text on each change until Cleanup
 * unsubscribes.
 */
#include "ViewModel/Data/CurrencyVM.h"

#include "Model/DataManaging/DataManager.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Data {

using Model::Observable::MakeObservable;

CurrencyVM::CurrencyVM() : _currency(MakeObservable<std::string>()) {}

void CurrencyVM::Reflect(Engine::TypeBuilder<CurrencyVM>& t) {
    ReflectBase(t);
    t.Field("_dataManager", &CurrencyVM::_dataManager);
}

// The text property is torn down by a cleanup; a later Initialize makes a new one.
void CurrencyVM::Initialize() {
    auto& dataManager = Required(_dataManager, "_dataManager");
    if (!_currency) _currency = MakeObservable<std::string>();
    auto& amount = dataManager.CurrencyAmount();
    amount.OnValueChanged().Add(this, &CurrencyVM::OnCurrencyChanged);
    // The handler only hears later changes, so the current amount is pushed through it once: 250
    // gives "250" before anything is published.
    OnCurrencyChanged(amount.Value());
    PublishObservable("Currency", _currency);
    AViewModelBase::Initialize();
}

void CurrencyVM::Cleanup() {
    AViewModelBase::Cleanup();
    // The data manager may be gone by now, and then there is no list to leave.
    if (auto* dataManager = _dataManager.Get())
        dataManager->CurrencyAmount().OnValueChanged().Remove(this, &CurrencyVM::OnCurrencyChanged);
    TearDownObservable(_currency);
}

void CurrencyVM::OnCurrencyChanged(const int32_t& currency) {
    if (_currency) _currency->Value(std::to_string(currency));
}

} // namespace ViewModel::Data
