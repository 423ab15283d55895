/*
 * Registers the world text view by passing its type builder to ReflectText.
 */
#include "View/UI/WorldTextView.h"

#include <engine/content/ComponentRegistry.h>

namespace View::UI {

void WorldTextView::Reflect(Engine::TypeBuilder<WorldTextView>& t) {
    ReflectText(t);
}

} // namespace View::UI
