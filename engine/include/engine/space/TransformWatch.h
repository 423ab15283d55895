#pragma once
// Wakes a resting component whenever the watched transform changes its placement, or anything
// above it does, or a component laying out on one of those objects (a rectangle, a canvas, a
// camera) changes its settings. A watch forgets a transform that is destroyed.
namespace Engine {

class Component;
class Transform;

class TransformWatch {
public:
    explicit TransformWatch(const Component& owner) : _owner(&owner) {}
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    ~TransformWatch() { Watch(nullptr); }

    // Watches this transform instead of the one before; null watches none.
    void Watch(Transform* transform);
    Transform* Watched() const { return _transform; }

private:
    friend class Transform;

    const Component* _owner;
    Transform* _transform = nullptr;
    TransformWatch* _previous = nullptr; // among the watches of one transform
    TransformWatch* _next = nullptr;
};

} // namespace Engine
