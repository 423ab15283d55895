#pragma once
// Shows a published text in a text component; none shows as empty text. The canvas and the
// world text views differ only in their component.
#include "View/Abstract/AViewBase.h"

namespace View::UI {

template <class TextComponent> class ATextView : public Abstract::AViewBase {
public:
    // For each kind's Reflect; the unit that calls it includes the registry.
    template <class Self> static void ReflectText(Engine::TypeBuilder<Self>& t) {
        ReflectBase(t);
        t.Field("_propertyID", &ATextView::_propertyID).Field("_textComponent", &ATextView::_textComponent);
    }

protected:
    void OnInitialized() override {
        BindProperty(_propertyID, _textProperty, &ATextView::OnTextChanged);
        if (_textProperty) OnTextChanged(_textProperty->Value());
        initialized = true;
    }
    void OnCleanedUp() override {
        initialized = false;
        UnbindProperty(_textProperty, &ATextView::OnTextChanged);
    }

private:
    void OnTextChanged(const std::string& text) {
        if (auto* component = _textComponent.Get()) component->SetText(text);
    }

    std::string _propertyID;
    Engine::Ref<TextComponent> _textComponent;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<std::string>> _textProperty;
};

} // namespace View::UI
