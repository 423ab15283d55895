#pragma once
// Draws every active renderer through a camera: the built-in shapes, lit by the scene's light
// (one directional light and ambient light), each with its material's colour "_Color" and
// texture "_MainTex", depth-tested; then an outline around every renderer whose material has
// an "_OutlineWidth" above zero in a visible "_OutlineColor" (an inverted hull, as wide on
// screen wherever the object stands; a flat shape's grown copy under it).
#include "frontend/gl/GlMesh.h"
#include "frontend/gl/GlProgram.h"
#include "frontend/image/TextureCache.h"
#include "frontend/scene/Motion.h"

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Renderer;
class Material;
} // namespace Engine

namespace Frontend::Scene {

// Outline widths are screen pixels at this window height, and scale with the window.
constexpr float kOutlineReferenceHeight = 400.f;

// What a renderer's materials ask for, read once per frame.
struct SurfaceLook {
    glm::vec4 color{1.f};
    std::string texture; // content path, "" for none
    float outlineWidth = 0.f;
    glm::vec4 outlineColor{0.f};
};

// The first material with a colour gives the colour (and texture); the widest outline wins.
SurfaceLook LookOf(const std::vector<const Engine::Material*>& materials);

class ScenePass {
public:
    explicit ScenePass(Image::TextureCache& textures);
    ~ScenePass();

    glm::vec4 ClearColor() const { return _clearColor; }
    // Clears the bound framebuffer and draws the scene as `camera` sees it on `screen` pixels.
    void Draw(const Engine::Camera& camera, glm::ivec2 screen);
    // How many renderers the last Draw drew, and how many outlines.
    int DrawnCount() const { return _drawn; }
    int OutlineCount() const { return _outlined; }

private:
    struct Item {
        const Engine::Renderer* renderer;
        glm::mat4 model;
        SurfaceLook look;
    };
    std::vector<Item> Collect() const;
    void DrawSurfaces(const std::vector<Item>& items, const glm::mat4& viewProjection, bool flat);
    void DrawOutlines(const std::vector<Item>& items, const glm::mat4& viewProjection, glm::ivec2 screen, bool flat);
    const Gl::GlMesh* MeshFor(Engine::PrimitiveType shape) const;

    Image::TextureCache& _textures;
    Gl::GlProgram _lit;
    Gl::GlProgram _outline;
    std::array<std::unique_ptr<Gl::GlMesh>, 7> _meshes;
    // Pale, so that the dark text of a HUD reads over it as well as over the floor.
    glm::vec4 _clearColor{0.80f, 0.85f, 0.90f, 1.f};
    int _drawn = 0;
    int _outlined = 0;
};

} // namespace Frontend::Scene
