#pragma once
// Something a press can select.
//
// Contracts are asked for one another with dynamic_cast (a target held as IInteractable is cast
// to ISelectable) or, from a game object, with GetComponent<I>(); every class derives from
// exactly the contracts it answers for.
#include "Model/Observable/Abstract/IObservableProperty.h"

namespace Model::Abstract {

class ISelectable {
public:
    virtual ~ISelectable() = default;

    // True while the object is selected.
    virtual Observable::Abstract::IObservableProperty<bool>& IsSelected() = 0;
    // Written by appointments: true when a pairing succeeded, false when it was refused.
    virtual Observable::Abstract::IObservableProperty<bool>& IsRightSelection() = 0;
    // Whether a press may change this object's selection now.
    virtual bool CanSelect() const = 0;
    // Set IsSelected, then announce the change on the message broker.
    virtual void Select() = 0;
    virtual void UnSelect() = 0;
};

} // namespace Model::Abstract
