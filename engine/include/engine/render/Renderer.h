#pragma once
// What the front end draws for an object: a mesh shape and its materials.
//
// The materials a renderer is given are shared assets and are never changed through it.
// Material() and Materials() make the renderer's own copies on first use and return those, so
// that changing them affects only this object; the copies live as long as the renderer.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace Engine {

template <class T> class TypeBuilder;

class Renderer : public Component {
public:
    const Engine::Mesh& Mesh() const { return _mesh; }
    void Mesh(const Engine::Mesh& mesh) { _mesh = mesh; }

    // The first shared asset, or null when the renderer has none.
    const Engine::Material* SharedMaterial() const;
    const std::vector<SharedMaterialRef>& SharedMaterials() const { return _materials; }
    // Replaces the assets and drops any copies made from the old ones.
    void SharedMaterials(std::vector<SharedMaterialRef> materials);

    // This renderer's copy of its first material (null when it has none).
    Engine::Material* Material();
    // This renderer's copies, one per shared material, in order.
    std::vector<Engine::Material*> Materials();
    bool HasMaterialInstances() const { return !_instances.empty(); }

    // What to draw: the copies where made, else the shared assets.
    std::vector<const Engine::Material*> RenderMaterials() const;

    // The designer fields every renderer shares.
    template <class T> static void ReflectRenderer(TypeBuilder<T>& t) {
        t.Field("_mesh", &Renderer::_mesh).Field("_materials", &Renderer::_materials);
    }

protected:
    Renderer() = default;

private:
    void EnsureInstances();

    Engine::Mesh _mesh;
    std::vector<SharedMaterialRef> _materials;
    std::vector<std::unique_ptr<Engine::Material>> _instances;
    // The assets the copies were made from; a field write or a new list makes fresh copies.
    std::vector<SharedMaterialRef> _instancedFrom;
};

class MeshRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& t);
};

// A renderer whose mesh is deformed by a skeleton; the engine treats it like a mesh renderer.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);
};

} // namespace Engine
