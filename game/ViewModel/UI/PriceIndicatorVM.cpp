/*
 * Boils two model flags down to one published flag that is true while the object is unlocked and
 * not purchased. Initialize finds both interfaces through the same model root, subscribes to both
 * flags and works out the starting value. After that, each handler recomputes the result from the
 * value it is handed and the current value of the other flag.
 */
#include "ViewModel/UI/PriceIndicatorVM.h"

#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::UI {

using Model::Observable::MakeObservable;
using Model::Observable::Share;

void PriceIndicatorVM::Reflect(Engine::TypeBuilder<PriceIndicatorVM>& t) {
    ReflectBase(t);
    t.Field("_modelRoot", &PriceIndicatorVM::_modelRoot);
}

void PriceIndicatorVM::Initialize() {
    auto& unlockable = ModelOn<Model::Abstract::IUnlockable>(_modelRoot, "_modelRoot");
    auto& purchasable = ModelOn<Model::Abstract::IPurchasable>(_modelRoot, "_modelRoot");
    _unlockable = &unlockable;
    _purchasable = &purchasable;
    _isUnlocked = Share(unlockable.IsUnlocked());
    _isPurchased = Share(purchasable.IsPurchased());
    _isUnlocked->OnValueChanged().Add(this, &PriceIndicatorVM::OnUnlockedChanged);
    _isPurchased->OnValueChanged().Add(this, &PriceIndicatorVM::OnPurchasedChanged);
    // The handlers return early while this property is null, so the starting value has to be
    // computed here: unlocked true and purchased false gives true.
    _indicatorEnabled = MakeObservable<bool>(_isUnlocked->Value() && !_isPurchased->Value());
    PublishObservable("Indicator Enabled", _indicatorEnabled);
    AViewModelBase::Initialize();
}

void PriceIndicatorVM::Cleanup() {
    AViewModelBase::Cleanup();
    // The null checks let Cleanup run when the flags were not shared. Removal goes through the
    // handles, so it must come before they are torn down.
    if (_isUnlocked) _isUnlocked->OnValueChanged().Remove(this, &PriceIndicatorVM::OnUnlockedChanged);
    if (_isPurchased) _isPurchased->OnValueChanged().Remove(this, &PriceIndicatorVM::OnPurchasedChanged);
    TearDownObservable(_isPurchased);
    TearDownObservable(_isUnlocked);
    TearDownObservable(_indicatorEnabled);
}

// Both handlers run inside a model write; the other flag may already be torn down.
void PriceIndicatorVM::OnPurchasedChanged(const bool& purchased) {
    if (!_indicatorEnabled) return;
    // A missing unlock flag counts as locked, which turns the indicator off.
    _indicatorEnabled->Value(_isUnlocked && _isUnlocked->Value() && !purchased);
}

void PriceIndicatorVM::OnUnlockedChanged(const bool& unlocked) {
    if (!_indicatorEnabled) return;
    // A missing purchase flag counts as not purchased, so the result is then simply the new unlock
    // value.
    _indicatorEnabled->Value(unlocked && !(_isPurchased && _isPurchased->Value()));
}

} // namespace ViewModel::UI
