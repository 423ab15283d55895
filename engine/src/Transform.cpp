/*
 * Keeps the parent and child links of the object tree and converts between local and world space.
 * Only local position, rotation and scale are stored; world values are worked out by walking up
 * the parents on each call, so a moved parent needs no update of its children. World setters
 * convert back into the parent's space. Angles are in degrees, and forward is +Z.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine {

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // Erasing in place keeps the remaining siblings in order.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Checked before anything changes, so a refused parent leaves the tree as it was. A null
    // parent skips the loop and makes this a root.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) throw InvalidOperationException("A transform cannot become a child of itself or its children");
    bool wasActive = _owner->ActiveInHierarchy();
    // The world pose must be read while the old parent is still linked; after detaching, the same
    // calls would give local values.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        Position(worldPos);
        Rotation(worldRot);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.f);
        // World scale 2 under a parent of scale 4 becomes local 0.5. A parent axis of scale 0
        // cannot be divided out, so the world value is kept.
        auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
        _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Runs last, so the owner sees the new parent and can compare its activity with the state
    // before the move.
    _owner->OnParentChanged(wasActive);
}

// Looks at direct children only and returns the first match, or null.
Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : _children)
        if (c->gameObject().Name() == name) return c;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::LocalEulerAngles(const glm::vec3& degrees) { _localRotation = Euler(degrees); }

// Scales first, then rotates, then translates. With scale 2, a 90 degree turn about Y and position
// (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and finally (5, 0, -2).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), _localPosition);
    m *= glm::toMat4(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::Position(const glm::vec3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::Rotation(const glm::quat& world) {
    // Takes the parent's turn out again: a world yaw of 120 under a parent yaw of 90 is stored as
    // 30.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::EulerAngles(const glm::vec3& degrees) { Rotation(Euler(degrees)); }

// Multiplies scales axis by axis and ignores rotations, so it is inexact when a rotated object
// sits under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}

// Applies rotation alone, so position and scale do not affect the result.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
void Transform::Forward(const glm::vec3& direction) { Rotation(LookRotation(direction)); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    Rotation(LookRotation(worldTarget - Position(), worldUp));
}

// Turns about Z first, then X, then Y. ToEuler relies on this order, so the two must change
// together.
glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::toMat3(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, Y and Z turn about the same axis and cannot be told
        // apart, so all of it goes to Y: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up a full turn: -30 becomes 330.
    auto wrap = [](float a) { return a < 0.f ? a + 360.f : a; };
    return {wrap(deg.x), wrap(deg.y), wrap(deg.z)};
}

glm::quat Transform::LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    float len = glm::length(direction);
    // Too short to have a direction, as when LookAt targets its own position: returns the identity
    // rotation.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = direction / len;
    glm::vec3 u = up;
    // An up vector parallel to the view leaves the roll undefined, so another axis stands in.
    // Looking along (0, 1, 0) with the same up uses (0, 0, 1); a view close to Z uses X.
    if (std::abs(glm::dot(glm::normalize(u), f)) > 0.9999f) u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtLH(f, u));
}

} // namespace Engine
