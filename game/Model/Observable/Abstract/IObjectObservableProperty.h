#pragma once
// Untyped read, write and listen access to an observable property; values travel as std::any.
#include "Model/Observable/ListenerList.h"

#include <any>

namespace Model::Observable::Abstract {

class IObjectObservableProperty {
public:
    using ObjectListeners = ListenerList<const std::any&>;

    virtual ~IObjectObservableProperty() = default;

    // An empty std::any stands for "none".
    virtual std::any ObjectValue() const = 0;
    // Throws Engine::InvalidCastException for a value of another type and
    // Engine::NullReferenceException for none where a plain value is required.
    virtual void ObjectValue(std::any value) = 0;
    virtual ObjectListeners& OnObjectValueChanged() = 0;
    virtual const ObjectListeners& OnObjectValueChanged() const = 0;
    virtual void OnObjectValueChanged(ObjectListeners listeners) = 0;
    virtual void RemoveAllListeners() = 0;
};

} // namespace Model::Observable::Abstract
