#pragma once
// Draws the UI canvases over the scene: canvases by sorting order, and below each canvas every
// active object in hierarchy order (a parent before its children, children in order), its
// Image and its Text laid out in its RectTransform's screen rectangle and faded by the canvas
// groups above it. A canvas below another canvas is drawn in its own turn.
#include "frontend/image/TextureCache.h"
#include "frontend/ui/Painter.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class Text;
struct Rect;
} // namespace Engine

namespace Frontend::Ui {

class UiPass {
public:
    UiPass(Painter& painter, Image::TextureCache& textures) : _painter(painter), _textures(textures) {}

    void Draw(glm::ivec2 screen);
    // How many images and texts the last Draw drew.
    int DrawnCount() const { return _drawn; }

private:
    void DrawTree(const Engine::GameObject& object, const Engine::Canvas& canvas);
    void DrawImage(const Engine::Image& image, const Engine::Rect& rect, float alpha);
    void DrawText(const Engine::Text& text, const Engine::Rect& rect, float alpha, float scale);

    Painter& _painter;
    Image::TextureCache& _textures;
    int _drawn = 0;
};

} // namespace Frontend::Ui
