// The passes in a real window, on small scenes built in code: the UI in hierarchy order with
// fills, fades, sprites, text and the canvas scaler; outlines around a shape; world text;
// textured materials.
#include "WindowFixture.h"

#include <frontend/image/Picture.h>
#include <frontend/scene/ScenePass.h>
#include <frontend/scene/WorldTextPass.h>

#include <engine/content/Json.h>
#include <engine/core/GameObject.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/Renderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/TextMesh.h>

#include <cmath>

namespace WindowTest {

namespace {
using Engine::GameObject;
// Small scenes are built from game objects, drawn with Shoot, and judged by sampling pixels of the
// returned picture. Each test sets up its objects first, because a picture shows only the state at
// the time of its shot; after a change or a resize it takes another. Pixel positions come from
// canvas units for the UI and from the camera's own projection for the world. This background is
// the colour expected wherever nothing is drawn.
const glm::vec3 kBackground{0.80f, 0.85f, 0.90f};
// It is far from the background and from the white tint, so it can only come from the picture that
// WriteDot saves.
const glm::vec3 kMagenta{1.f, 0.f, 1.f};

class RenderingWindowTest : public WindowFixture {
protected:
    // A canvas of fixed scale 1 (or scaled to a reference resolution).
    GameObject* MakeCanvas(std::optional<glm::vec2> reference = std::nullopt) {
        GameObject* go = GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<Engine::Canvas>();
        // Without a reference, one canvas unit is one pixel, so tests can sample at the numbers
        // they lay out with.
        canvas->ScaleMode(reference ? Engine::CanvasScaleMode::ScaleWithScreenSize : Engine::CanvasScaleMode::ConstantPixelSize);
        if (reference) canvas->ReferenceResolution(*reference);
        go->AddComponent<Engine::RectTransform>();
        return go;
    }

    // A child rectangle by its lower-left corner and size in canvas units.
    GameObject* MakeRect(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        auto* rect = go->AddComponent<Engine::RectTransform>();
        // With both anchors and the pivot at the lower-left corner, the anchored position is the
        // rectangle's own corner and SizeDelta is its full size. Spread anchors would add part of
        // the parent's size.
        rect->AnchorMin({0, 0});
        rect->AnchorMax({0, 0});
        rect->Pivot({0, 0});
        rect->AnchoredPosition(at);
        rect->SizeDelta(size);
        return go;
    }

    Engine::Image* MakeImage(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
        auto* image = MakeRect(parent, name, at, size)->AddComponent<Engine::Image>();
        image->Color(color);
        return image;
    }

    // A 4 x 4 magenta picture at content path sprites/dot.png.
    void WriteDot() {
        Frontend::Image::Picture dot;
        dot.size = {4, 4};
        // Sixteen pixels of four bytes fill the 4 x 4 picture. One flat colour lets a test sample
        // anywhere on it without regard to filtering.
        for (int i = 0; i < 16; ++i) dot.rgba.insert(dot.rgba.end(), {255, 0, 255, 255});
        // Writing a placeholder puts the sprites folder in place before the picture goes into it.
        Content().Write("sprites/.keep", "");
        std::string reason;
        // ASSERT_TRUE needs a function that returns void, so this helper hands nothing back.
        ASSERT_TRUE(Frontend::Image::WritePng(dot, Content().File("sprites/dot.png"), reason)) << reason;
    }

    // A camera at z = -10 looking along +Z at the origin, and a light shining the same way.
    Engine::Camera* MakeCameraAndLight() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->Tag("MainCamera");
        // Shapes near the origin are then 10 units away, the depth that the pixel sizes in these
        // tests are worked out from.
        cam->transform().Position({0, 0, -10});
        auto* camera = cam->AddComponent<Engine::Camera>();
        camera->FieldOfView(60);
        auto* light = GameObject::Create("Light")->AddComponent<Engine::Light>();
        light->Color({1, 1, 1, 1});
        // A face turned straight to the light gets 1 + 0.2 = 1.2 times its material colour, so a
        // grey of 0.5 shows as 0.6. Changing either light colour changes the expected values in
        // the tests.
        light->AmbientColor({0.2f, 0.2f, 0.2f, 1});
        return camera;
    }

    Engine::MeshRenderer* MakeShape(Engine::PrimitiveType shape, const std::string& material) {
        auto* renderer = GameObject::Create("Shape")->AddComponent<Engine::MeshRenderer>();
        renderer->Mesh({shape});
        // The material is held as const here; a test that needs to change it later goes through
        // the renderer's Material().
        renderer->SharedMaterials({std::shared_ptr<const Engine::Material>(
            Engine::Material::FromJson("Look", Engine::Json::parse(material)))});
        return renderer;
    }

    static glm::vec4 At(const Frontend::Image::Picture& p, float x, float y) { return PixelAt(p, {x, y}); }
};
} // namespace

// The images sit in separate places, apart from the pair that tests drawing order, so one shot can
// answer for all of them.
TEST_F(RenderingWindowTest, TheCanvasDrawsInHierarchyOrderWithFillsFadesSpritesAndText) {
    WriteDot();
    GameObject* canvas = MakeCanvas();
    auto* bar = MakeImage(canvas, "Bar", {100, 100}, {200, 50}, {1, 0, 0, 1});
    bar->Type(Engine::ImageType::Filled);
    bar->FillMethod(Engine::FillMethod::Horizontal);
    // The bar runs from x = 100 to 300 and half of it ends at 200, so the samples at 150 and 250
    // fall in the middle of each half.
    bar->FillAmount(0.5f);
    // The image itself stays opaque white; only the group's alpha fades it.
    MakeImage(canvas, "Faded", {400, 100}, {100, 100}, {1, 1, 1, 1})->gameObject().AddComponent<Engine::CanvasGroup>()->Alpha(0.5f);
    MakeImage(canvas, "Under", {600, 100}, {100, 100}, {0, 0, 1, 1});
    // It covers exactly the same rectangle as the one before, so creation order alone decides
    // which is seen.
    MakeImage(canvas, "Over", {600, 100}, {100, 100}, {1, 1, 0, 1});
    // A white tint leaves the picture's own colours unchanged.
    MakeImage(canvas, "Dot", {750, 100}, {100, 100}, {1, 1, 1, 1})->Sprite(Engine::Sprite::Named("dot"));
    auto* hidden = MakeImage(canvas, "Hidden", {750, 300}, {100, 100}, {1, 1, 1, 1});
    hidden->gameObject().SetActive(false);
    auto* label = MakeRect(canvas, "Label", {100, 300}, {400, 100})->AddComponent<Engine::Text>();
    label->SetText("Balance 120");
    label->FontSize(48);
    label->Color({0, 1, 0, 1});
    label->Alignment(Engine::TextAnchor::MiddleCenter);

    Frontend::Image::Picture frame = Shoot();
    EXPECT_TRUE(Near(At(frame, 150, 125), {1, 0, 0}, 0.02f)) << "the filled half of the bar";
    EXPECT_TRUE(Near(At(frame, 250, 125), kBackground, 0.02f)) << "the unfilled half";
    // Halfway between background and white is (0.9, 0.925, 0.95).
    EXPECT_TRUE(Near(At(frame, 450, 150), glm::mix(kBackground, glm::vec3(1.f), 0.5f), 0.03f)) << "faded to half";
    EXPECT_TRUE(Near(At(frame, 650, 150), {1, 1, 0}, 0.02f)) << "a later sibling draws over an earlier one";
    EXPECT_TRUE(Near(At(frame, 800, 150), kMagenta, 0.02f)) << "the sprite's picture";
    EXPECT_TRUE(Near(At(frame, 800, 350), kBackground, 0.02f)) << "an inactive image is not drawn";

    int green = 0, strayGreen = 0;
    // The scan reaches 50 pixels beyond the label on every side, so letters that spill over are
    // counted as stray.
    for (int y = 250; y < 450; ++y)
        for (int x = 50; x < 550; ++x) {
            glm::vec4 p = At(frame, static_cast<float>(x), static_cast<float>(y));
            // Letter edges blend with the background. Its blue of 0.9 drops below 0.3 only when a
            // letter covers more than two thirds of the pixel, so faint edges are not counted.
            bool isGreen = p.y > 0.8f && p.x < 0.3f && p.z < 0.3f;
            bool inside = x >= 100 && x < 500 && y >= 300 && y < 400;
            (inside ? green : strayGreen) += isGreen;
        }
    EXPECT_GT(green, 400) << "the text's letters";
    EXPECT_EQ(strayGreen, 0) << "a centred line that fits stays inside its rectangle";
}

TEST_F(RenderingWindowTest, TheCanvasScalerLaysOutInReferenceUnits) {
    // The window is twice the reference: every canvas unit is two pixels.
    GameObject* canvas = MakeCanvas(glm::vec2(kSize) / 2.f);
    // The square spans 10 to 60 units, which is 20 to 120 pixels at twice the reference.
    MakeImage(canvas, "Square", {10, 10}, {50, 50}, {0, 1, 1, 1});
    Frontend::Image::Picture frame = Shoot();
    // The samples sit 5 pixels inside and outside both corners, so a wrong scale or a wrong offset
    // fails at least one of them.
    EXPECT_TRUE(Near(At(frame, 25, 25), {0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(At(frame, 115, 115), {0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(At(frame, 125, 125), kBackground, 0.02f));
    EXPECT_TRUE(Near(At(frame, 15, 15), kBackground, 0.02f));

    // Resized to the reference, a unit is a pixel.
    ASSERT_TRUE(Resize(kSize / 2));
    // The square should now span 10 to 60 pixels. The old picture keeps the old size, so a new one
    // is needed.
    frame = Shoot();
    EXPECT_TRUE(Near(At(frame, 12, 12), {0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(At(frame, 57, 57), {0, 1, 1}, 0.02f));
    EXPECT_TRUE(Near(At(frame, 65, 65), kBackground, 0.02f));
}

TEST_F(RenderingWindowTest, AnOutlineWidthAndVisibleColourDrawARimAroundTheShape) {
    Engine::Camera* camera = MakeCameraAndLight();
    auto* cube = MakeShape(Engine::PrimitiveType::Cube, R"({"colors": {"_Color": [0.5, 0.5, 0.5, 1],
                                                                      "_OutlineColor": [1, 0, 0, 1]},
                                                           "floats": {"_OutlineWidth": 2}})");
    glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The front face is half a unit nearer to the camera than the centre and so looks larger; its
    // side, not the cube's middle, forms the outline on screen.
    glm::vec3 edge = camera->WorldToScreenPoint({0.5f, 0, -0.5f});
    // Two width units are 2 x 640 / 400 = 3.2 pixels on this window.
    Frontend::Image::Picture frame = Shoot();
    // The rim is 3.2 pixels wide, so 2 pixels out is within it and 8 is well past it.
    EXPECT_TRUE(Near(At(frame, edge.x + 2.f, centre.y), {1, 0, 0}, 0.05f)) << "just outside the edge";
    EXPECT_TRUE(Near(At(frame, edge.x + 8.f, centre.y), kBackground, 0.02f)) << "beyond the rim";
    EXPECT_TRUE(Near(At(frame, centre.x, centre.y), glm::vec3(0.5f * 1.2f), 0.03f)) << "the face, lit head on";
    // The count confirms that an outline was drawn, besides the pixels that show it.
    EXPECT_EQ(window->Scene().OutlineCount(), 1);

    // Only the alpha changes here while the width stays at 2, so the colour alone must switch the
    // rim off.
    cube->Material()->SetColor("_OutlineColor", {1, 0, 0, 0});
    frame = Shoot();
    EXPECT_TRUE(Near(At(frame, edge.x + 2.f, centre.y), kBackground, 0.02f)) << "an invisible colour draws no rim";
    // The visible colour is put back first, so that the width is the only reason left for the rim
    // to vanish.
    cube->Material()->SetColor("_OutlineColor", {1, 0, 0, 1});
    cube->Material()->SetFloat("_OutlineWidth", 0.f);
    frame = Shoot();
    EXPECT_TRUE(Near(At(frame, edge.x + 2.f, centre.y), kBackground, 0.02f)) << "a width of 0 draws no rim";
    EXPECT_EQ(window->Scene().OutlineCount(), 0);
}

// A quad has no depth, so a rim cannot come from sides that stick out behind it. The wall adds a
// second demand: its face lies in the quad's own plane, where equal depths could let either of
// them show.
TEST_F(RenderingWindowTest, AFlatMarkOnAWallShowsOverItAndGetsARimThoughItHasNoSides) {
    Engine::Camera* camera = MakeCameraAndLight();
    MakeShape(Engine::PrimitiveType::Quad, R"({"colors": {"_Color": [0.5, 0.5, 0.5, 1], "_OutlineColor": [1, 0, 0, 1]},
                                             "floats": {"_OutlineWidth": 2}})");
    // It lies on a wall whose face it shares, as a queue place lies on the floor.
    auto* wall = MakeShape(Engine::PrimitiveType::Cube, R"({"colors": {"_Color": [0, 0, 1, 1]}})");
    // The wall is one unit deep and centred at 0.5, so its near face is at z = 0, exactly where
    // the quad lies.
    wall->transform().Position({0, 0, 0.5f});
    // At ten units across, the wall is still behind the samples taken outside the quad.
    wall->transform().LocalScale({10, 10, 1});
    glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    glm::vec3 right = camera->WorldToScreenPoint({0.5f, 0, 0});
    glm::vec3 top = camera->WorldToScreenPoint({0, 0.5f, 0});
    Frontend::Image::Picture frame = Shoot();
    // The rim is checked along both screen axes, since a copy widened in one direction only would
    // pass a single check.
    EXPECT_TRUE(Near(At(frame, right.x + 1.5f, centre.y), {1, 0, 0}, 0.05f)) << "beside the right edge";
    EXPECT_TRUE(Near(At(frame, centre.x, top.y + 1.5f), {1, 0, 0}, 0.05f)) << "above the top edge";
    EXPECT_TRUE(Near(At(frame, right.x + 8.f, centre.y), {0, 0, 1.2f}, 0.02f)) << "beyond the rim, the wall";
    EXPECT_TRUE(Near(At(frame, centre.x, centre.y), glm::vec3(0.5f * 1.2f), 0.03f)) << "the face shows over its copy";
    // Three pixels inside the edge the face must still show, so the rim grows outward and doesn't
    // eat into the shape.
    EXPECT_TRUE(Near(At(frame, right.x - 3.f, centre.y), glm::vec3(0.5f * 1.2f), 0.03f)) << "inside the edge";
}

TEST_F(RenderingWindowTest, TexturedMaterialsAndWorldTextsShowWhereTheCameraPutsThem) {
    WriteDot();
    Engine::Camera* camera = MakeCameraAndLight();
    auto* quad = MakeShape(Engine::PrimitiveType::Quad, R"({"colors": {"_Color": [1, 1, 1, 1]},
                                                           "textures": {"_MainTex": "sprites/dot.png"}})");
    // The quad goes two units to the left and the text two to the right, so neither covers the
    // other's samples.
    quad->transform().Position({-2, 0, 0});
    auto* text = GameObject::Create("Price")->AddComponent<Engine::TextMesh>();
    text->transform().Position({2, 0, 0});
    text->SetText("$5");
    text->CharacterSize(1.f);
    text->FontSize(10);
    text->Anchor(Engine::TextAnchor::MiddleCenter);
    text->Color({1, 1, 0, 1});

    Frontend::Image::Picture frame = Shoot();
    glm::vec3 onQuad = camera->WorldToScreenPoint({-2, 0, 0});
    // The sample is taken at the quad's centre, where a white material colour lets the texture's
    // magenta through.
    EXPECT_TRUE(Near(At(frame, onQuad.x, onQuad.y), kMagenta, 0.03f)) << "the texture, lit head on";

    // One world unit at depth 10 under a 60 degree view is 640 / (20 tan 30) pixels.
    float expected = 640.f / (20.f * std::tan(glm::radians(30.f)));
    // Half the view is 10 x tan 30 = 5.77 units high, so 640 pixels show 11.55 units and one unit
    // is about 55.4 pixels. A character size of 1 at font size 10 is expected to be that tall.
    EXPECT_NEAR(Frontend::Scene::WorldTextPixelHeight(*text, *camera), expected, 0.5f);
    glm::vec3 at = camera->WorldToScreenPoint({2, 0, 0});
    int yellow = 0, far = 0;
    for (int y = 0; y < frame.size.y; ++y)
        for (int x = 0; x < frame.size.x; ++x) {
            glm::vec4 p = At(frame, static_cast<float>(x), static_cast<float>(y));
            // Low blue is what singles out the letters, since the background and the magenta quad
            // are both high in it.
            if (p.x > 0.8f && p.y > 0.8f && p.z < 0.3f)
                (std::abs(x - at.x) < expected && std::abs(y - at.y) < expected * 0.75f ? yellow : far)++;
        }
    EXPECT_GT(yellow, 200) << "the letters around the text's point";
    // The whole picture is searched, so text drawn more than about 55 pixels to the side or 42 up
    // or down from its point is caught, wherever it lands.
    EXPECT_EQ(far, 0);
}

} // namespace WindowTest
