/*
 * Draws the active canvases in sorting order, walking each one's object tree and turning images
 * and texts into calls on the painter. Draw brackets the walk with the painter's Begin and End;
 * DrawTree draws an object before its children, so children lie on top. DrawImage and DrawText
 * count what they hand over in _drawn, which Draw resets.
 */
#include "frontend/ui/UiPass.h"

#include "frontend/ui/ImageShape.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <algorithm>

namespace Frontend::Ui {

void UiPass::Draw(glm::ivec2 screen) {
    _drawn = 0;
    std::vector<Engine::Canvas*> canvases;
    for (Engine::Canvas* c : Engine::Runtime::FindObjectsOfType<Engine::Canvas>())
        if (c->IsActiveAndEnabled()) canvases.push_back(c);
    // Stable, so canvases of one order keep the order they were made in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Engine::Canvas* a, const Engine::Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    _painter.Begin(screen);
    for (const Engine::Canvas* canvas : canvases) DrawTree(canvas->gameObject(), *canvas);
    _painter.End();
}

void UiPass::DrawTree(const Engine::GameObject& object, const Engine::Canvas& canvas) {
    // An inactive object hides its whole subtree, while an active one without an enabled
    // RectTransform still has its children visited.
    if (!object.ActiveInHierarchy()) return;
    if (const auto* rect = object.GetComponent<Engine::RectTransform>(); rect && rect->IsActiveAndEnabled()) {
        float alpha = Engine::CanvasGroup::AlphaInHierarchy(object);
        Engine::Rect screenRect = rect->ScreenRect();
        if (const auto* image = object.GetComponent<Engine::Image>(); image && image->IsActiveAndEnabled())
            DrawImage(*image, screenRect, alpha);
        if (const auto* text = object.GetComponent<Engine::Text>(); text && text->IsActiveAndEnabled())
            DrawText(*text, screenRect, alpha, rect->ScaleFactor());
    }
    for (const Engine::Transform* child : object.transform().Children()) {
        const Engine::GameObject& go = child->gameObject();
        const auto* nested = go.GetComponent<Engine::Canvas>();
        // An active nested canvas has its own place in Draw's sorted list, and going in here would
        // draw it twice. A disabled one is left out of that list, so its objects are drawn as part
        // of this canvas.
        if (nested && nested != &canvas && nested->IsActiveAndEnabled()) continue;
        DrawTree(go, canvas);
    }
}

void UiPass::DrawImage(const Engine::Image& image, const Engine::Rect& rect, float alpha) {
    glm::vec4 color = image.Color();
    color.w *= alpha;
    if (color.w <= 0.f) return;
    const Gl::GlTexture* texture = image.Sprite() ? _textures.Sprite(image.Sprite()->Name()) : nullptr;
    // Without a texture there is no size to take the proportions from, so the image keeps its
    // whole rectangle.
    Engine::Rect area = image.PreserveAspect() && texture ? FitAspect(rect, texture->Size()) : rect;
    std::vector<Gl::BatchVertex> triangles = ImageTriangles(image, area, color);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        _painter.Triangle(triangles[i], triangles[i + 1], triangles[i + 2], texture);
    // A filled image at amount 0 gives no triangles and is not counted.
    if (!triangles.empty()) ++_drawn;
}

void UiPass::DrawText(const Engine::Text& text, const Engine::Rect& rect, float alpha, float scale) {
    glm::vec4 color = text.Color();
    color.w *= alpha;
    if (color.w <= 0.f || text.GetText().empty() || text.FontSize() == 0) return;
    // A font size of 20 at a scale factor of 1.5 is laid out 30 pixels high.
    float pixels = static_cast<float>(text.FontSize()) * scale;
    _painter.Glyphs(Text::LayOut(_painter.Atlas(), text.GetText(), pixels, rect, text.Alignment(),
                                 Text::LineAlignmentOf(text.Alignment())),
                    color);
    ++_drawn;
}

} // namespace Frontend::Ui
