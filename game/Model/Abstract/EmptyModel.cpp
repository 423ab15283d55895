/*
 * Creates both properties in Awake, so Bool() and Int() return null until it has run.
 */
#include "Model/Abstract/EmptyModel.h"

#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>

namespace Model::Abstract {

void EmptyModel::Reflect(Engine::TypeBuilder<EmptyModel>& t) {
    t.Field("_onInitialize", &EmptyModel::_onInitialize).Method("Initialize", &EmptyModel::Initialize);
}

void EmptyModel::Awake() {
    _bool = Observable::MakeObservable<bool>(false);
    _int = Observable::MakeObservable<int32_t>(0);
    // Raised last, so that the hook's targets find both properties in place.
    _onInitialize.Invoke();
}

} // namespace Model::Abstract
