#pragma once
// A box of `size` around `center` in its object's space that the navigation mesh leaves out,
// together with a margin of the agent radius around it. Floor under the box, and up to an
// agent height below it, is not walkable.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

template <class T> class TypeBuilder;

class NavMeshObstacle final : public Component {
public:
    glm::vec3 Center() const { return _center; }
    void Center(const glm::vec3& center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    void Size(const glm::vec3& size) { _size = size; }

    static void Reflect(TypeBuilder<NavMeshObstacle>& t);

private:
    glm::vec3 _center{0.f};
    glm::vec3 _size{1.f};
};

} // namespace Engine
