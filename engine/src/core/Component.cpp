#include "engine/core/Component.h"

#include "core/Lifecycle.h"
#include "engine/core/GameObject.h"

namespace Engine {

Component::~Component() { Routines::StopAll(this); }

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::Enabled(bool value) { Lifecycle::SetEnabled(*this, value); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

const ComponentList& Component::SiblingComponents() const { return _gameObject->Components(); }

} // namespace Engine
