#pragma once
// A place that can get dirty and that a cleaner can be sent to.
#include "Model/Observable/Abstract/IObservableProperty.h"

#include <glm/vec3.hpp>

namespace Model::Abstract {

class IDirty {
public:
    virtual ~IDirty() = default;

    // Where the cleaner goes to clean it, in world space.
    virtual glm::vec3 Position() const = 0;
    // False at creation.
    virtual Observable::Abstract::IObservableProperty<bool>& IsDirty() = 0;
    virtual void MakeClean() = 0;
    virtual void MakeDirty() = 0;
};

} // namespace Model::Abstract
