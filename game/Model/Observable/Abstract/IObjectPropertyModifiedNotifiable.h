#pragma once
// Write-only access to a property with an untyped value; conversion rules as for ObjectValue.
#include <any>

namespace Model::Observable::Abstract {

class IObjectPropertyModifiedNotifiable {
public:
    virtual ~IObjectPropertyModifiedNotifiable() = default;
    virtual void NotifyPropertyChanged(std::any value) = 0;
};

} // namespace Model::Observable::Abstract
