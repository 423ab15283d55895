#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <cstring>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class TransformWatch;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *_owner; }

    Transform* Parent() const { return _parent; }
    // Keeps the world placement by default, like engines do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    Transform* Find(const std::string& name) const;
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void LocalPosition(const glm::vec3& p) { Store(_localPosition, p); }
    glm::quat LocalRotation() const { return _localRotation; }
    void LocalRotation(const glm::quat& q) { Store(_localRotation, glm::normalize(q)); }
    glm::vec3 LocalScale() const { return _localScale; }
    void LocalScale(const glm::vec3& s) { Store(_localScale, s); }
    glm::vec3 LocalEulerAngles() const;
    void LocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void Position(const glm::vec3& world);
    glm::quat Rotation() const;
    void Rotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void EulerAngles(const glm::vec3& degrees);
    // World scale along the object's own axes; approximate only where a non-uniformly scaled
    // parent skews a rotated child.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Axes in world space; forward is +Z, up +Y and right +X, as in a left-handed engine.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void Forward(const glm::vec3& direction);

    // Turns forward toward the target; a target at the object's own position changes nothing.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { Position(Position() + worldDelta); }

    // Rotation from Euler angles in degrees, applied z, then x, then y.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);
    // Rotation whose forward looks along direction; identity for a zero direction.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0});

    // Wakes whoever watches this transform or one below it: its placement changed, or the
    // settings of a component placing things from this object (a rectangle, a canvas, a camera).
    void MarkChanged() {
        if (_watchedBelow > 0) WakeWatchers();
    }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class TransformWatch;
    void DetachFromParent();
    // Writes only a real change, bit for bit, and tells the watchers of it.
    template <class V> void Store(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        MarkChanged();
    }
    void WakeWatchers();
    // Adds to the count of watches on this transform and below it, here and above.
    void CountWatches(int delta);

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    TransformWatch* _watches = nullptr; // the watches of this transform, newest first
    int _watchedBelow = 0;              // watches of this transform and of every one below it
};

} // namespace Engine
