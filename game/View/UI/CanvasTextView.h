#pragma once
// Shows a published text in a canvas text.
#include "View/Abstract/IViewModelSettable.h"
#include "View/UI/ATextView.h"

#include <engine/ui/Text.h>

namespace View::UI {

class CanvasTextView : public ATextView<Engine::Text>, public Abstract::IViewModelSettable {
public:
    void SetBaseVM(ViewModel::Abstract::AViewModelBase* vm) override { baseViewModel = vm; }

    static void Reflect(Engine::TypeBuilder<CanvasTextView>& t);
};

} // namespace View::UI
