#pragma once
// Write-only access to a typed property: store a value and tell its listeners.

namespace Model::Observable::Abstract {

template <class T> class IPropertyModifiedNotifiable {
public:
    virtual ~IPropertyModifiedNotifiable() = default;
    virtual void NotifyPropertyChanged(T value) = 0;
};

} // namespace Model::Observable::Abstract
