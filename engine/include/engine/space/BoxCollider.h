#pragma once
// A box of `size` around `center` in its object's space.
#include "engine/space/Collider.h"

namespace Engine {

template <class T> class TypeBuilder;

class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return _size; }
    void Size(const glm::vec3& size) { _size = size; }

    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    glm::vec3 _size{1.f};
};

} // namespace Engine
