/*
 * Converts between screen pixels, camera space and world space, for perspective and orthographic
 * views. Pixels first become normalized coordinates from -1 to 1, then camera-space offsets
 * through the field of view or the orthographic half height, then world space through the
 * transform's rotation and position. The projection matrix uses the same clamped helpers as the
 * point conversions. Without a pixel size of its own, a camera uses the canvas screen size.
 */
#include "engine/space/Camera.h"

#include "engine/ui/Canvas.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/space/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

namespace {
// A zero size would make Aspect and ToNdc divide by zero.
glm::ivec2 AtLeastOnePixel(const glm::ivec2& size) { return glm::max(size, glm::ivec2(1)); }

// Keeps a depth away from zero so that points in the camera's plane do not divide by it.
float NonZero(float z) {
    constexpr float tiny = 1e-6f;
    if (std::abs(z) >= tiny) return z;
    return z < 0.f ? -tiny : tiny;
}
} // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("orthographic", &Camera::_orthographic)
        .Field("orthographicSize", &Camera::_orthographicSize);
}

// One screen size for cameras and canvases: the canvas keeps it (and resets it between runs).
glm::ivec2 Camera::DefaultPixelSize() { return AtLeastOnePixel(glm::ivec2(glm::round(Canvas::ScreenSize()))); }

void Camera::DefaultPixelSize(const glm::ivec2& size) { Canvas::ScreenSize(glm::vec2(AtLeastOnePixel(size))); }

glm::ivec2 Camera::PixelSize() const { return _hasPixelSize ? _pixelSize : DefaultPixelSize(); }

void Camera::PixelSize(const glm::ivec2& size) {
    const glm::ivec2 pixels = AtLeastOnePixel(size);
    // The flag is tested too: the first explicit size must be stored even if it equals the value
    // already in _pixelSize.
    if (_hasPixelSize && pixels == _pixelSize) return;
    _pixelSize = pixels;
    _hasPixelSize = true;
    Changed();
}

void Camera::Changed() { transform().MarkChanged(); }

float Camera::Aspect() const {
    glm::ivec2 size = PixelSize();
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

float Camera::TanHalfFov() const {
    // The cache is keyed on the raw field, so a new _fieldOfView is noticed here however it was
    // set.
    if (_tanHalfFovValid && _tanHalfFovOf == _fieldOfView) return _tanHalfFov;
    _tanHalfFovOf = _fieldOfView;
    _tanHalfFovValid = true;
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value; a
    // field of 90 gives tan(45) = 1.
    _tanHalfFov = std::tan(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.f)) * 0.5f);
    return _tanHalfFov;
}

float Camera::OrthoHalfHeight() const { return std::max(std::abs(_orthographicSize), 1e-6f); }

glm::vec2 Camera::ToNdc(float x, float y) const {
    glm::vec2 size = PixelSize();
    // On a screen 800 pixels wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5; y = 0 is the bottom
    // edge.
    return {2.f * x / size.x - 1.f, 2.f * y / size.y - 1.f};
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not stretch the view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float nearPlane = _nearClipPlane;
    // A far plane at or before the near one would give an empty or reversed depth range.
    float farPlane = _farClipPlane > nearPlane ? _farClipPlane : nearPlane + 1e-3f;
    if (_orthographic) {
        float h = OrthoHalfHeight();
        float w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(2.f * std::atan(TanHalfFov()), Aspect(), nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(float x, float y) const {
    const Transform& t = transform();
    glm::vec2 ndc = ToNdc(x, y);
    glm::quat rotation = t.Rotation();
    if (_orthographic) {
        float h = OrthoHalfHeight();
        // Orthographic rays are parallel; the pixel moves the origin instead.
        glm::vec3 local(ndc.x * h * Aspect(), ndc.y * h, _nearClipPlane);
        return Ray(t.Position() + rotation * local, rotation * glm::vec3(0, 0, 1));
    }
    float tanHalf = TanHalfFov();
    // A point at depth 1 on the line through the pixel; scaled to the near plane for the origin.
    glm::vec3 local(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.f);
    return Ray(t.Position() + rotation * (local * _nearClipPlane), rotation * local);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    glm::vec2 ndc;
    if (_orthographic) {
        float h = OrthoHalfHeight();
        ndc = {local.x / (h * Aspect()), local.y / h};
    } else {
        float tanHalf = TanHalfFov();
        float z = NonZero(local.z);
        ndc = {local.x / (z * tanHalf * Aspect()), local.y / (z * tanHalf)};
    }
    glm::vec2 size = PixelSize();
    // The z returned is the signed depth along the view, so a negative z is what marks a point
    // behind the camera.
    return {(ndc.x + 1.f) * 0.5f * size.x, (ndc.y + 1.f) * 0.5f * size.y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    glm::vec2 ndc = ToNdc(screen.x, screen.y);
    glm::vec3 local;
    if (_orthographic) {
        float h = OrthoHalfHeight();
        local = {ndc.x * h * Aspect(), ndc.y * h, screen.z};
    } else {
        float tanHalf = TanHalfFov();
        // With a field of 90, 800 by 600 pixels and screen (800, 300, 10), ndc is (1, 0) and local
        // is about (13.33, 0, 10).
        local = {ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z};
    }
    return t.Position() + t.Rotation() * local;
}

} // namespace Engine
