#pragma once
// Requests to make a place dirty.

namespace Model::Abstract {
class IDirty;
}

namespace Events::Dirtyness {

// Empty when the place cannot get dirty; receivers ignore it then.
struct DirtRequestEvent {
    Model::Abstract::IDirty* Dirtyble = nullptr;
};

} // namespace Events::Dirtyness
