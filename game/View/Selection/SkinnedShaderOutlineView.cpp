/*
 * Walks the object tree below a body to find the renderers to outline, anew at each binding, so an
 * object activated later joins only when the view binds again.
 */
#include "View/Selection/SkinnedShaderOutlineView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/render/Renderer.h>

namespace View::Selection {

namespace {
// Depth first, in child order; an inactive child is skipped with everything below it.
void CollectSkinned(const Engine::Transform& at, std::vector<Engine::Renderer*>& out) {
    for (auto* renderer : at.gameObject().GetComponents<Engine::SkinnedMeshRenderer>())
        out.push_back(renderer);
    // Only children are tested: the body itself is searched even when inactive.
    for (const Engine::Transform* child : at.Children())
        if (child->gameObject().ActiveSelf()) CollectSkinned(*child, out);
}
} // namespace

void SkinnedShaderOutlineView::Reflect(Engine::TypeBuilder<SkinnedShaderOutlineView>& t) {
    ReflectOutline(t);
    t.Field("_body", &SkinnedShaderOutlineView::_body);
}

std::vector<Engine::Renderer*> SkinnedShaderOutlineView::OutlinedRenderers() const {
    std::vector<Engine::Renderer*> renderers;
    // Without a body the list is empty.
    if (_body) CollectSkinned(*_body, renderers);
    return renderers;
}

} // namespace View::Selection
