#pragma once
// The outline on the materials of every skinned mesh renderer of a body: the body object and its
// active descendants.
#include "View/Selection/AShaderOutlineView.h"

namespace View::Selection {

class SkinnedShaderOutlineView : public AShaderOutlineView {
public:
    static void Reflect(Engine::TypeBuilder<SkinnedShaderOutlineView>& t);

protected:
    std::vector<Engine::Renderer*> OutlinedRenderers() const override;

private:
    Engine::Transform* _body = nullptr;
};

} // namespace View::Selection
