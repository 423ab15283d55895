/*
 * Shares a toilet model's right-selection and occupied flags with the view side under two
 * published names, once the required toilet reference has been resolved.
 */
#include "ViewModel/Toilets/ToiletVM.h"

#include "Model/Toilets/Toilet.h"

#include <engine/content/ComponentRegistry.h>

namespace ViewModel::Toilets {

using Model::Observable::Share;

void ToiletVM::Reflect(Engine::TypeBuilder<ToiletVM>& t) {
    ReflectBase(t);
    t.Field("_toilet", &ToiletVM::_toilet);
}

void ToiletVM::Initialize() {
    auto& toilet = Required(_toilet, "_toilet");
    _isRightSelection = Share(toilet.IsRightSelection());
    _isUnderInteraction = Share(toilet.IsOccupied());
    PublishObservable("Is Right Selection", _isRightSelection);
    PublishObservable("Is Under Interaction", _isUnderInteraction);
    // Both flags are published before the base initialisation runs; Cleanup goes the other way
    // round, base first.
    AViewModelBase::Initialize();
}

void ToiletVM::Cleanup() {
    AViewModelBase::Cleanup();
    TearDownObservable(_isRightSelection);
    TearDownObservable(_isUnderInteraction);
}

} // namespace ViewModel::Toilets
