#pragma once
// Something the player can buy. IsPurchased is created from the object's save record with a
// model write-back, so every change lands in the record at once.
#include "Model/Observable/Abstract/IObservableProperty.h"

#include <cstdint>

namespace Model::Abstract {

class IPurchasable {
public:
    virtual ~IPurchasable() = default;

    virtual Observable::Abstract::IObservableProperty<bool>& IsPurchased() = 0;
    // In currency units.
    virtual int32_t Price() const = 0;
    virtual void Price(int32_t price) = 0;
    // Mark the object bought and run its own purchase effects.
    virtual void Purchase() = 0;
    virtual bool CanPurchase() const = 0;
};

} // namespace Model::Abstract
