/*
 * Keeps a renderer's shared materials and, on demand, its own clones of them. Material and
 * Materials create the clones, while SharedMaterial and RenderMaterials only read what is there.
 */
#include "engine/render/Renderer.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { ReflectRenderer(t); }
void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) { ReflectRenderer(t); }

const Material* Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front().get();
}

void Renderer::SharedMaterials(std::vector<SharedMaterialRef> materials) {
    _materials = std::move(materials);
    // Dropping the clones means that raw pointers handed out earlier by Material or Materials must
    // no longer be used.
    _instances.clear();
    _instancedFrom.clear();
}

void Renderer::EnsureInstances() {
    // Clones are kept only while the list they came from still equals _materials; otherwise all
    // are rebuilt and edits to the old ones are lost.
    if (!_instances.empty() && _instancedFrom == _materials) return;
    _instances.clear();
    for (const auto& shared : _materials)
        _instances.push_back(shared ? shared->Clone()
                                    : std::make_unique<Engine::Material>("Default (Instance)"));
    _instancedFrom = _materials;
}

Material* Renderer::Material() {
    if (_materials.empty()) return nullptr;
    EnsureInstances();
    return _instances.front().get();
}

std::vector<Material*> Renderer::Materials() {
    EnsureInstances();
    std::vector<Engine::Material*> out;
    out.reserve(_instances.size());
    for (auto& m : _instances)
        out.push_back(m.get());
    return out;
}

std::vector<const Material*> Renderer::RenderMaterials() const {
    std::vector<const Engine::Material*> out;
    // Clones win while they are current; otherwise the shared list is used, where an empty slot
    // gives a null entry.
    if (!_instances.empty() && _instancedFrom == _materials) {
        for (const auto& m : _instances)
            out.push_back(m.get());
    } else {
        for (const auto& m : _materials)
            out.push_back(m.get());
    }
    return out;
}

} // namespace Engine
