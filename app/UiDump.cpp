/*
 * Walks the live scene and gathers its visible state into one JSON object, keeping nothing between
 * calls. Canvas elements come from a recursive walk below each outermost canvas, and world texts
 * are projected through the level's camera and appended to the same list. Both kinds get their
 * rectangle from TopLeftRect, so they share one coordinate system. Outlines and animators are
 * separate lists that name their objects by the same kind of path. WriteUiDump takes a fresh dump
 * and writes it to a file.
 */
#include "UiDump.h"

#include "View/UI/FollowObjectView.h"

#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/render/Animator.h>
#include <engine/render/Renderer.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/TextMesh.h>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace App {

namespace {

constexpr const char* kOutlineWidth = "_OutlineWidth";
constexpr const char* kOutlineColor = "_OutlineColor";

std::string Hex(const Engine::Color& c) {
    // Clamping keeps each channel at two digits, so the text always fits: the hash sign, eight
    // digits and the terminator make 10. A channel of 0.5 is 127.5, which rounds to 128 and prints
    // as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(c.x), byte(c.y), byte(c.z), byte(c.w));
    return out;
}

// Names from the top-level object down, joined by "/".
std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// Screen pixels with the origin at the top-left corner.
Engine::OrderedJson TopLeftRect(float x, float y, float width, float height) {
    const float screenHeight = Engine::Canvas::ScreenSize().y;
    // The incoming y is the lower edge, so the top edge is y + height: on a screen 1080 high, y
    // 100 and height 50 give 930.
    return Engine::OrderedJson::array({x, screenHeight - (y + height), width, height});
}

const char* KindOf(const Engine::GameObject& object) {
    // The image test comes first, so an object with both components counts as an image;
    // CanvasElement likewise ends up with the image's colour.
    if (object.GetComponent<Engine::Image>()) return "image";
    if (object.GetComponent<Engine::Text>()) return "text";
    return "group";
}

Engine::OrderedJson CanvasElement(const Engine::GameObject& object, const std::string& path) {
    Engine::OrderedJson e;
    e["name"] = object.Name();
    e["path"] = path;
    e["kind"] = KindOf(object);
    // The caller must have checked for a RectTransform, as AddCanvasElements does; the pointer is
    // used without a test.
    const Engine::Rect r = object.GetComponent<Engine::RectTransform>()->ScreenRect();
    e["rect"] = TopLeftRect(r.position.x, r.position.y, r.size.x, r.size.y);
    if (auto* text = object.GetComponent<Engine::Text>()) {
        e["text"] = text->GetText();
        e["color"] = Hex(text->Color());
    }
    if (auto* image = object.GetComponent<Engine::Image>()) {
        // An image without a sprite keeps the key with an empty JSON value, so readers can tell it
        // from an element that is no image.
        e["sprite"] = image->Sprite() ? Engine::OrderedJson(image->Sprite()->Name()) : Engine::OrderedJson();
        e["color"] = Hex(image->Color());
        if (image->Type() == Engine::ImageType::Filled) e["fill"] = image->FillAmount();
    }
    // This is the alpha from the canvas groups; the element's own is in the last two digits of its
    // colour.
    e["alpha"] = Engine::CanvasGroup::AlphaInHierarchy(object);
    if (auto* follower = object.GetComponent<View::UI::FollowObjectView>())
        if (Engine::GameObject* followed = follower->Followed()) e["follows"] = PathOf(*followed);
    return e;
}

// Depth first in child order; an inactive object hides everything below it.
void AddCanvasElements(const Engine::GameObject& object, const std::string& path, Engine::OrderedJson& out) {
    for (const Engine::Transform* child : object.transform().Children()) {
        const Engine::GameObject& c = child->gameObject();
        if (!c.ActiveInHierarchy()) continue;
        const std::string childPath = path + "/" + c.Name();
        // An object without a RectTransform gets no entry, but the walk goes on below it and its
        // name stays in its children's paths.
        if (c.GetComponent<Engine::RectTransform>()) out.push_back(CanvasElement(c, childPath));
        AddCanvasElements(c, childPath, out);
    }
}

// The text's line as the window lays it out: characterSize × fontSize / 10 world units tall, seen
// by the main camera at the text's depth, placed by its anchor; a glyph about 0.55 of that wide.
Engine::OrderedJson WorldTextRect(const Engine::TextMesh& text, const Engine::Camera* camera) {
    // Without a camera the text is still listed, with a zero rectangle.
    if (!camera) return Engine::OrderedJson::array({0, 0, 0, 0});
    const glm::vec3 at = camera->WorldToScreenPoint(text.transform().Position());
    // At or before the near plane there is no usable projection, and a depth of zero would break
    // the perspective division below.
    if (at.z <= camera->NearClipPlane()) return Engine::OrderedJson::array({0, 0, 0, 0});
    // A font size of zero or less counts as 10, which makes the line exactly CharacterSize tall.
    // Otherwise a character size of 0.1 at font size 40 gives 0.4 world units.
    const float fontSize = text.FontSize() > 0 ? static_cast<float>(text.FontSize()) : 10.f;
    const float worldHeight = text.CharacterSize() * fontSize / 10.f;
    // Pixels per unit is the picture's height over the world height in view. Orthographic size 5
    // shows 10 units, so 1080 pixels give 108. In perspective the visible height grows with depth:
    // a 60 degree view at depth 10 shows about 11.55 units, giving about 93.5.
    const float pixelsPerUnit =
        camera->Orthographic()
            ? static_cast<float>(camera->PixelHeight()) / (2.f * std::abs(camera->OrthographicSize()))
            : static_cast<float>(camera->PixelHeight()) /
                  (2.f * at.z * std::tan(glm::radians(camera->FieldOfView()) * 0.5f));
    const float height = worldHeight * pixelsPerUnit;
    const float width = 0.55f * height * static_cast<float>(text.GetText().size());
    const int anchor = static_cast<int>(text.Anchor());
    // The anchor's value is read as a cell of a three by three grid, counted row by row from the
    // top left. The column moves the box left by none, half or all of its width.
    const float x = at.x - width * 0.5f * static_cast<float>(anchor % 3);
    // The top row puts the whole box below the point and the bottom row puts it above. Anchor 4 is
    // column 1, row 1, so the box is centred on the point.
    const float y = at.y - height * (1.f - 0.5f * static_cast<float>(anchor / 3));
    return TopLeftRect(x, y, width, height);
}

Engine::OrderedJson WorldTexts() {
    Engine::OrderedJson out = Engine::OrderedJson::array();
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    const Engine::Camera* camera = level ? level->TryResolve<Engine::Camera>() : nullptr;
    for (const Engine::TextMesh* text : Engine::Runtime::FindObjectsOfType<Engine::TextMesh>()) {
        if (!text->IsActiveAndEnabled()) continue;
        Engine::OrderedJson e;
        e["name"] = text->gameObject().Name();
        e["path"] = PathOf(text->gameObject());
        e["kind"] = "text";
        e["rect"] = WorldTextRect(*text, camera);
        e["text"] = text->GetText();
        e["color"] = Hex(text->Color());
        e["alpha"] = text->Color().w;
        out.push_back(std::move(e));
    }
    return out;
}

Engine::OrderedJson Elements() {
    Engine::OrderedJson out = Engine::OrderedJson::array();
    for (const Engine::Canvas* canvas : Engine::Runtime::FindObjectsOfType<Engine::Canvas>()) {
        const Engine::GameObject& root = canvas->gameObject();
        // A canvas inside another is walked with it.
        if (root.transform().Parent() &&
            root.transform().Parent()->gameObject().GetComponentInParent<Engine::Canvas>())
            continue;
        // The root canvas gets no entry itself; its path only starts those of its children.
        AddCanvasElements(root, PathOf(root), out);
    }
    for (auto& text : WorldTexts())
        out.push_back(std::move(text));
    return out;
}

// Renderers whose outline is off its resting width: that of the material asset they were given.
Engine::OrderedJson Outlines() {
    Engine::OrderedJson out = Engine::OrderedJson::array();
    for (Engine::Renderer* renderer : Engine::Runtime::FindObjectsOfType<Engine::Renderer>()) {
        // A renderer without material copies draws with its shared materials, so its outline
        // cannot differ from the resting one.
        if (!renderer->HasMaterialInstances()) continue;
        const auto& shared = renderer->SharedMaterials();
        const std::vector<Engine::Material*> copies = renderer->Materials();
        // Copies and shared materials are compared slot by slot, as far as both lists reach.
        for (size_t i = 0; i < copies.size() && i < shared.size(); ++i) {
            // An empty shared slot counts as a resting width of 0.
            const float resting = shared[i] ? shared[i]->GetFloat(kOutlineWidth) : 0.f;
            const float width = copies[i]->GetFloat(kOutlineWidth);
            // The tolerance keeps float noise from being reported as a changed outline.
            if (std::abs(width - resting) < 1e-4f) continue;
            Engine::OrderedJson e;
            e["object"] = PathOf(renderer->gameObject());
            e["width"] = width;
            e["color"] = Hex(copies[i]->GetColor(kOutlineColor));
            out.push_back(std::move(e));
            // One entry per renderer is enough: the first slot that differs speaks for it.
            break;
        }
    }
    return out;
}

Engine::OrderedJson Animators() {
    Engine::OrderedJson out = Engine::OrderedJson::array();
    for (const Engine::Animator* animator : Engine::Runtime::FindObjectsOfType<Engine::Animator>()) {
        Engine::OrderedJson e;
        e["object"] = PathOf(animator->gameObject());
        e["state"] = animator->CurrentState();
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

Engine::OrderedJson UiDump() {
    Engine::OrderedJson dump;
    const glm::vec2 screen = Engine::Canvas::ScreenSize();
    dump["screen"] = {{"width", static_cast<int>(screen.x)}, {"height", static_cast<int>(screen.y)}};
    dump["elements"] = Elements();
    dump["outlines"] = Outlines();
    dump["animators"] = Animators();
    return dump;
}

bool WriteUiDump(const std::filesystem::path& file, std::string& reason) {
    const Engine::FileReplaceResult result = Engine::ReplaceFile(file, UiDump().dump(2) + "\n");
    // The reason is touched only on failure, so a caller must go by the return value.
    if (!result.replaced) reason = result.step + ": " + result.reason;
    return result.replaced;
}

} // namespace App
