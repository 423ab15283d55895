/*
 * Gives the base class the renderers to outline; the base asks for them each time it binds.
 */
#include "View/Selection/ShaderOutlineView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/render/Renderer.h>

namespace View::Selection {

void ShaderOutlineView::Reflect(Engine::TypeBuilder<ShaderOutlineView>& t) {
    ReflectOutline(t);
    t.Field("_meshRenderers", &ShaderOutlineView::_meshRenderers);
}

std::vector<Engine::Renderer*> ShaderOutlineView::OutlinedRenderers() const {
    std::vector<Engine::Renderer*> renderers;
    // Unset entries are left out, so the result holds no null and keeps the list's order.
    for (const auto& renderer : _meshRenderers)
        if (renderer) renderers.push_back(renderer.Get());
    return renderers;
}

} // namespace View::Selection
