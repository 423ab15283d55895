#pragma once
// A sphere around `center`. It stays round: its radius grows with the largest axis of the
// object's world scale.
#include "engine/space/Collider.h"

namespace Engine {

template <class T> class TypeBuilder;

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void Radius(float radius) { _radius = radius; }

    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    float _radius = 0.5f;
};

} // namespace Engine
