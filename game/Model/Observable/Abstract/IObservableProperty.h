#pragma once
// Typed read, write and listen access to an observable property.
#include "Model/Observable/ListenerList.h"

namespace Model::Observable::Abstract {

template <class T> class IObservableProperty {
public:
    using Listeners = ListenerList<const T&>;

    virtual ~IObservableProperty() = default;

    virtual const T& Value() const = 0;
    virtual void Value(T value) = 0;
    // The list itself: add or remove an entry in place, or replace it as a whole.
    virtual Listeners& OnValueChanged() = 0;
    virtual const Listeners& OnValueChanged() const = 0;
    virtual void OnValueChanged(Listeners listeners) = 0;
    virtual void RemoveAllListeners() = 0;
};

} // namespace Model::Observable::Abstract
