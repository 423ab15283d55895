#pragma once
// A view into the scene: a perspective or orthographic projection onto a screen of pixels.
//
// Screen points are pixels with the origin at the bottom-left corner, x to the right and y up
// (the convention of common engines; a front end whose window rows run downward flips y).
// The camera looks along its transform's +Z with +Y up; its scale is ignored.
#include "engine/core/Component.h"
#include "engine/space/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

template <class T> class TypeBuilder;

class Camera : public Component {
public:
    // Vertical field of view in degrees (perspective only).
    float FieldOfView() const { return _fieldOfView; }
    void FieldOfView(float degrees) {
        _fieldOfView = degrees;
        Changed();
    }
    float NearClipPlane() const { return _nearClipPlane; }
    void NearClipPlane(float distance) {
        _nearClipPlane = distance;
        Changed();
    }
    float FarClipPlane() const { return _farClipPlane; }
    void FarClipPlane(float distance) {
        _farClipPlane = distance;
        Changed();
    }
    bool Orthographic() const { return _orthographic; }
    void Orthographic(bool value) {
        _orthographic = value;
        Changed();
    }
    // Half the height of the orthographic view, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void OrthographicSize(float halfHeight) {
        _orthographicSize = halfHeight;
        Changed();
    }

    // The screen size every camera uses unless it has its own: set by the front end, the canvas's screen size (1080x1920)
    // by default (headless runs). Sizes below one pixel count as one.
    static glm::ivec2 DefaultPixelSize();
    static void DefaultPixelSize(const glm::ivec2& size);
    glm::ivec2 PixelSize() const;
    void PixelSize(const glm::ivec2& size);
    void ClearPixelSize() {
        _hasPixelSize = false;
        Changed();
    }
    int PixelWidth() const { return PixelSize().x; }
    int PixelHeight() const { return PixelSize().y; }
    float Aspect() const;

    // World to camera space: x right, y up, z forward (left-handed).
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space (depth -1 at the near plane, 1 at the far plane).
    glm::mat4 ProjectionMatrix() const;

    // The ray from the near plane through a screen point, in pixels from the bottom-left.
    Ray ScreenPointToRay(float x, float y) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(screen.x, screen.y); }
    // Pixels from the bottom-left; z is the distance in front of the camera along its forward
    // axis, negative for points behind it (whose x and y are then mirrored).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a screen point at depth z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    // What it shows changed: wakes whoever watches the camera's placement.
    void Changed();
    // Usable projection values, whatever the designer set.
    float TanHalfFov() const;
    float OrthoHalfHeight() const;
    glm::vec2 ToNdc(float x, float y) const;

    float _fieldOfView = 60.f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.f;
    bool _orthographic = false;
    float _orthographicSize = 5.f;
    bool _hasPixelSize = false;
    glm::ivec2 _pixelSize{1280, 720};
    // The tangent for the field of view it was last worked out for: every follower on screen
    // projects through it each frame.
    mutable float _tanHalfFovOf = 0.f;
    mutable float _tanHalfFov = 0.f;
    mutable bool _tanHalfFovValid = false;
};

} // namespace Engine
