#pragma once
// The outline on the materials of a designer-set list of renderers.
#include "View/Selection/AShaderOutlineView.h"

namespace View::Selection {

class ShaderOutlineView : public AShaderOutlineView {
public:
    static void Reflect(Engine::TypeBuilder<ShaderOutlineView>& t);

protected:
    std::vector<Engine::Renderer*> OutlinedRenderers() const override;

private:
    std::vector<Engine::Ref<Engine::Renderer>> _meshRenderers;
};

} // namespace View::Selection
