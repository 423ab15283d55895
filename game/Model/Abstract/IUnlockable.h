#pragma once
// Something that starts locked and is opened by an earlier purchase. IsUnlocked is created from
// the object's save record with a model write-back.
#include "Model/Observable/Abstract/IObservableProperty.h"

namespace Model::Abstract {

class IUnlockable {
public:
    virtual ~IUnlockable() = default;

    virtual Observable::Abstract::IObservableProperty<bool>& IsUnlocked() = 0;
    // Make the object available for purchase (and, for slots, for selection).
    virtual void Unlock() = 0;
};

} // namespace Model::Abstract
