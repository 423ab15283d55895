#include "engine/space/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/space/TransformWatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine {

Transform::~Transform() {
    // Its watches forget it; the counts above are left alone, as a teardown may have freed the
    // parents already (a count too high only costs a walk that wakes nobody).
    for (TransformWatch* w = _watches; w;) {
        TransformWatch* next = w->_next;
        w->_transform = nullptr;
        w->_previous = w->_next = nullptr;
        w = next;
    }
}

void Transform::WakeWatchers() {
    for (TransformWatch* w = _watches; w; w = w->_next) w->_owner->Wake();
    for (Transform* child : _children)
        if (child->_watchedBelow > 0) child->WakeWatchers();
}

void Transform::CountWatches(int delta) {
    for (Transform* t = this; t; t = t->_parent) t->_watchedBelow += delta;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    if (_watchedBelow > 0) _parent->CountWatches(-_watchedBelow);
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    HierarchyVersion::Advance();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) throw InvalidOperationException("A transform cannot become a child of itself or its children");
    bool wasActive = _owner->ActiveInHierarchy();
    glm::mat4 world = LocalToWorldMatrix();
    glm::quat worldRot = Rotation();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (parent && _watchedBelow > 0) parent->CountWatches(_watchedBelow);
    HierarchyVersion::Advance();
    MarkChanged();
    if (worldPositionStays) {
        glm::mat4 parentWorld = parent ? parent->LocalToWorldMatrix() : glm::mat4(1.f);
        // A parent scaled to zero on some axis cannot hold the placement; keep the local one then.
        if (std::abs(glm::determinant(glm::mat3(parentWorld))) > 1e-12f) {
            glm::mat4 local = glm::inverse(parentWorld) * world;
            Store(_localPosition, glm::vec3(local[3]));
            Store(_localRotation, glm::normalize(parent ? glm::inverse(parent->Rotation()) * worldRot : worldRot));
            // What is left of the local matrix once its rotation is taken out is the scale (exact
            // unless a non-uniform parent scale skews the child; then the nearest scale).
            glm::mat3 scale = glm::mat3_cast(glm::inverse(_localRotation)) * glm::mat3(local);
            Store(_localScale, glm::vec3(scale[0][0], scale[1][1], scale[2][2]));
        }
    }
    _owner->OnParentChanged(wasActive);
}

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

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::LocalEulerAngles(const glm::vec3& degrees) { Store(_localRotation, Euler(degrees)); }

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
    Store(_localPosition, _parent ? _parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::Rotation(const glm::quat& world) {
    Store(_localRotation, glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world));
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::EulerAngles(const glm::vec3& degrees) { Rotation(Euler(degrees)); }

glm::vec3 Transform::LossyScale() const {
    if (!_parent) return _localScale;
    // The world matrix seen along the object's own turned axes; its diagonal is the scale.
    glm::mat3 m = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(LocalToWorldMatrix());
    return {m[0][0], m[1][1], m[2][2]};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
void Transform::Forward(const glm::vec3& direction) { Rotation(LookRotation(direction)); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - Position();
    // A target on the object itself gives no direction: keep the current facing.
    if (glm::dot(direction, direction) < 1e-12f) return;
    Rotation(LookRotation(direction, worldUp));
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz; m[col][row].
    glm::mat3 m = glm::toMat3(glm::normalize(q));
    float sx = -m[2][1];
    float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    // atan2 keeps the pitch exact near the poles, where asin loses precision.
    float x = std::atan2(sx, cx);
    float y, z;
    if (cx > 2e-4f) { // below this float noise in the matrix outweighs the error of the pole form
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    auto wrap = [](float a) {
        a = std::fmod(a, 360.f);
        if (a < 0.f) a += 360.f;
        return a >= 360.f ? 0.f : a;
    };
    return {wrap(deg.x), wrap(deg.y), wrap(deg.z)};
}

glm::quat Transform::LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    float len = glm::length(direction);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = direction / len;
    glm::vec3 u = glm::length(up) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(up);
    // Up along the direction leaves the roll open: take any axis across it.
    if (std::abs(glm::dot(u, f)) > 0.9999f) u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtLH(f, u));
}

} // namespace Engine
