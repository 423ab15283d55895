/*
 * Registers the canvas text view by passing its type builder to ReflectText.
 */
#include "View/UI/CanvasTextView.h"

#include <engine/content/ComponentRegistry.h>

namespace View::UI {

void CanvasTextView::Reflect(Engine::TypeBuilder<CanvasTextView>& t) {
    ReflectText(t);
}

} // namespace View::UI
