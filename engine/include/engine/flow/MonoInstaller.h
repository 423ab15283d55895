#pragma once
// A component of a scene or of the project context that adds bindings to its context's
// container while the context is built, before the scene's objects are injected.
#include "engine/core/Component.h"

namespace Engine {

class DiContainer;

class MonoInstaller : public Component {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace Engine
