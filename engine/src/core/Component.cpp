/*
 * Numbers component types for lookup by slot, and passes a component's calls on to Lifecycle or to
 * its object. A slot is an index into one growing table, so it stays valid once given.
 */
#include "engine/core/Component.h"

#include "core/Lifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

namespace Engine {

namespace {
// By number; never freed, as component types outlive every object.
std::vector<const std::type_info*>& SlotTypes() {
    static auto& types = *new std::vector<const std::type_info*>{nullptr}; // 0: not added by type
    return types;
}
} // namespace

uint32_t detail::NextComponentTypeSlot(const std::type_info& type) {
    auto& types = SlotTypes();
    types.push_back(&type);
    // The first type gets 1, after the null entry. Nothing looks for a type already there: a
    // second call would give it a second number.
    return static_cast<uint32_t>(types.size() - 1);
}

const std::type_info* detail::ComponentTypeOfSlot(uint32_t slot) {
    const auto& types = SlotTypes();
    return slot < types.size() ? types[slot] : nullptr;
}

Component::~Component() {
    // It has left its object's list by now; whoever cached it must look again.
    HierarchyVersion::Advance();
    // The entry is found through the object's creation index, so the object must still exist here.
    if (_listed) Lifecycle::Unlist(*this);
    if (_ranRoutines) Routines::StopAll(this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::Name() const {
    const std::string& own = Object::Name();
    // A nameless component answers with its object's name, or with the empty name while it has no
    // object.
    return own.empty() && _gameObject ? _gameObject->Name() : own;
}

void Component::Rest() const { Lifecycle::Rest(*this); }
void Component::Wake() const { Lifecycle::Wake(*this); }

void Component::Enabled(bool value) { Lifecycle::SetEnabled(*this, value); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

const ComponentList& Component::SiblingComponents() const { return _gameObject->Components(); }

const std::vector<uint32_t>& Component::SiblingTypeSlots() const { return _gameObject->ComponentTypeSlots(); }

} // namespace Engine
