/*
 * Binds one bool property and, on each value it handles, walks both object lists, passing the
 * value to the first and its opposite to the second.
 */
#include "View/General/SetActiveView.h"

#include <engine/content/ComponentRegistry.h>

namespace View::General {

void SetActiveView::Reflect(Engine::TypeBuilder<SetActiveView>& t) {
    ReflectBase(t);
    t.Field("_propertyID", &SetActiveView::_propertyID)
        .Field("_valueIsTrueObjects", &SetActiveView::_valueIsTrueObjects)
        .Field("_valueIsFalseObjects", &SetActiveView::_valueIsFalseObjects)
        .Field("_invokeOnInitialize", &SetActiveView::_invokeOnInitialize);
}

void SetActiveView::OnInitialized() {
    BindProperty(_propertyID, _boolProperty, &SetActiveView::OnBoolChanged);
    // With the option off, the objects keep their present state until the flag next changes.
    if (_boolProperty && _invokeOnInitialize) OnBoolChanged(_boolProperty->Value());
    initialized = true;
}

void SetActiveView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_boolProperty, &SetActiveView::OnBoolChanged);
}

// Objects destroyed since the designer listed them are skipped.
void SetActiveView::OnBoolChanged(const bool& value) {
    for (const auto& object : _valueIsTrueObjects)
        if (object) object->SetActive(value);
    // Runs second, so an object listed in both ends up with the opposite of the flag.
    for (const auto& object : _valueIsFalseObjects)
        if (object) object->SetActive(!value);
}

} // namespace View::General
