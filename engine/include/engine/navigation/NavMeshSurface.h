#pragma once
// Marks walkable floor for the navigation mesh: the top of a box of `size` around `center` in
// its object's space (following the object's position, rotation and scale).
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

template <class T> class TypeBuilder;

class NavMeshSurface final : public Component {
public:
    glm::vec3 Center() const { return _center; }
    void Center(const glm::vec3& center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    void Size(const glm::vec3& size) { _size = size; }

    static void Reflect(TypeBuilder<NavMeshSurface>& t);

protected:
    void Awake() override;

private:
    glm::vec3 _center{0.f};
    glm::vec3 _size{1.f};
};

} // namespace Engine
