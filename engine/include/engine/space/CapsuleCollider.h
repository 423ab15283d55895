#pragma once
// A capsule around `center`: a cylinder with round ends, `height` long from tip to tip along
// one of the object's axes. The height scales with that axis of the world scale, the radius
// with the larger of the other two.
#include "engine/space/Collider.h"

namespace Engine {

template <class T> class TypeBuilder;
template <class E> struct EnumRange;

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return _radius; }
    void Radius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void Height(float height) { _height = height; }
    Axis Direction() const { return _direction; }
    void Direction(Axis axis) { _direction = axis; }

    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
    float _radius = 0.5f;
    float _height = 2.f;
    Axis _direction = Axis::Y;
};

template <> struct EnumRange<CapsuleCollider::Axis> {
    static constexpr CapsuleCollider::Axis first = CapsuleCollider::Axis::X, last = CapsuleCollider::Axis::Z;
};

} // namespace Engine
