/*
 * Builds cameras through real game objects and checks the conversions between world points, screen
 * points and rays against each other and against values worked out by hand. Most cases rest on a
 * 1280 by 720 default screen, which the fixture sets before each test. That default is static
 * state which Runtime::Reset puts back, so a test that resets midway has to set it again before it
 * projects anything. Oblique poses catch swapped axes, while cameras left at the origin keep the
 * expected numbers simple.
 */
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/space/Camera.h>

#include <glm/geometric.hpp>

using namespace Engine;

using TestSupport::ExpectNear;

namespace {

// Points through the projection and back keep about a thousandth.
constexpr float kLoose = 1e-3f;

class CameraTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A landscape screen, so that the two axes differ in a way the cases below rely on.
        Camera::DefaultPixelSize({1280, 720});
    }

    // The pose is turned about all three axes and moved off the origin, so a dropped rotation or a
    // swapped axis shows up in the results. Both lens settings are filled in whatever the mode;
    // the unused one must have no effect.
    Camera* MakeCamera(bool orthographic) {
        auto* go = GameObject::Create("camera");
        go->transform().Position({2, 10, -8});
        go->transform().Rotation(Transform::Euler({40, 20, 5}));
        auto* camera = go->AddComponent<Camera>();
        camera->Orthographic(orthographic);
        camera->OrthographicSize(6);
        camera->FieldOfView(50);
        return camera;
    }
};

// Takes away the part of v that runs along the ray and measures what is left. This is a true
// distance only while ray.direction has unit length.
float DistanceToLine(const Ray& ray, const glm::vec3& p) {
    glm::vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

} // namespace

TEST_F(CameraTest, ScreenPointsAndRaysAgreeInBothProjections) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        // Each pass starts from an empty runtime. The reset also drops the screen size chosen in
        // SetUp, hence the second call below.
        Runtime::Reset();
        Camera::DefaultPixelSize({1280, 720});
        Camera* camera = MakeCamera(orthographic);
        const Transform& t = camera->transform();
        // The first point lies straight ahead of the camera, so it must land in the middle of the
        // screen; the others are off axis but still in front.
        const glm::vec3 worldPoints[] = {t.Position() + t.Forward() * 12.f, {0, 0, 0}, {5, 1, 3}, {-4, 2, 6}};
        for (const glm::vec3& p : worldPoints) {
            glm::vec3 screen = camera->WorldToScreenPoint(p);
            Ray ray = camera->ScreenPointToRay(screen.x, screen.y);
            // Checked first because DistanceToLine and the dot products below count on a unit
            // direction.
            EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
            EXPECT_LT(DistanceToLine(ray, p), 1e-3f);
            // The ray runs toward the point and starts on the near plane.
            EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.f);
            // The near distance is measured along Forward, not along the ray, so a slanted
            // perspective ray starts further than that from the camera's position.
            EXPECT_NEAR(glm::dot(ray.origin - t.Position(), t.Forward()), camera->NearClipPlane(), 1e-4f);
            ExpectNear(camera->ScreenToWorldPoint(screen), p, kLoose);
            // Screen z is the distance in world units along Forward, not a normalised depth.
            // ScreenToWorldPoint needs it to find the way back.
            EXPECT_NEAR(screen.z, glm::dot(p - t.Position(), t.Forward()), 1e-3f);
        }
        glm::vec3 centre = camera->WorldToScreenPoint(worldPoints[0]);
        EXPECT_NEAR(centre.x, 640.f, 1e-2f);
        EXPECT_NEAR(centre.y, 360.f, 1e-2f);
        ExpectNear(camera->ScreenPointToRay(640, 360).direction, t.Forward(), 1e-5f);
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeft) {
    auto* go = GameObject::Create("camera");
    auto* camera = go->AddComponent<Camera>();
    camera->FieldOfView(90); // tan(45) = 1: the screen edges lie at |y| = z and |x| = aspect * z
    float aspect = 1280.f / 720.f;
    // Here y / z = 1, which is the top edge: y is 720 and x stays at the middle, 640.
    ExpectNear(camera->WorldToScreenPoint({0, 2, 2}), {640, 720, 2}, kLoose);
    // Both ratios sit at their negative limits, so this is the bottom left corner, and z comes
    // back as the depth 3.
    ExpectNear(camera->WorldToScreenPoint({-aspect * 3, -3, 3}), {0, 0, 3}, kLoose);
    ExpectNear(camera->WorldToScreenPoint({aspect, 0, 1}), {1280, 360, 1}, kLoose);
    // Behind the camera the depth is negative.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.f);
    ExpectNear(camera->ScreenPointToRay(0, 0).direction, glm::normalize(glm::vec3(-aspect, -1, 1)), 1e-5f);

    camera->Orthographic(true);
    camera->OrthographicSize(5);
    // The orthographic size is half the view's height, so y = 5 is the top edge at a depth of 40
    // or any other.
    ExpectNear(camera->WorldToScreenPoint({0, 5, 40}), {640, 720, 40}, kLoose);
    Ray corner = camera->ScreenPointToRay(1280, 0);
    ExpectNear(corner.direction, {0, 0, 1}, kLoose);
    // The half width is 5 * 16 / 9, about 8.89. Orthographic rays differ in origin, not in
    // direction.
    ExpectNear(corner.origin, {5 * aspect, -5, camera->NearClipPlane()}, kLoose);
}

TEST_F(CameraTest, PixelSizeComesFromTheDefaultUnlessTheCameraHasItsOwn) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    EXPECT_EQ(camera->PixelSize(), glm::ivec2(1280, 720));
    // The camera already exists, so it has to look the default up when asked and not keep the size
    // it was created under.
    Camera::DefaultPixelSize({800, 600});
    EXPECT_EQ(camera->PixelWidth(), 800);
    EXPECT_FLOAT_EQ(camera->Aspect(), 800.f / 600.f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).x, 400.f, 1e-3f);

    camera->PixelSize({100, 0});
    EXPECT_EQ(camera->PixelSize(), glm::ivec2(100, 1)); // never a zero-sized screen
    Camera::DefaultPixelSize({1920, 1080});
    EXPECT_EQ(camera->PixelSize(), glm::ivec2(100, 1));
    camera->ClearPixelSize();
    EXPECT_EQ(camera->PixelSize(), glm::ivec2(1920, 1080));

    // The reset brings back a portrait default. Only the static getter is used after it, not the
    // camera.
    Runtime::Reset();
    EXPECT_EQ(Camera::DefaultPixelSize(), glm::ivec2(1080, 1920));
}

TEST_F(CameraTest, ProjectionMatrixMatchesScreenPoints) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Runtime::Reset();
        Camera::DefaultPixelSize({1280, 720});
        Camera* camera = MakeCamera(orthographic);
        glm::vec3 p{3, 1, 4};
        // The matrices apply from right to left: world to camera, then camera to clip space. The
        // division by w matters only in perspective.
        glm::vec4 clip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(p, 1);
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 screen = camera->WorldToScreenPoint(p);
        // Maps -1..1 onto 0..1280 and, below, 0..720. Y is not flipped, since the screen origin is
        // at the bottom.
        EXPECT_NEAR((ndc.x + 1) * 640.f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 360.f, screen.y, 1e-2f);
        EXPECT_GT(ndc.z, -1.f);
        EXPECT_LT(ndc.z, 1.f);
    }
}

TEST_F(CameraTest, AFieldOfViewChangedAfterUseProjectsAtOnce) {
    Camera* camera = MakeCamera(false);
    // 10 ahead and 2 to the right. At 50 degrees that is about 154 pixels right of the middle, at
    // 20 degrees about 408, so the factor of 2 below leaves room.
    const glm::vec3 point = camera->transform().Position() + camera->transform().Forward() * 10.f +
                            camera->transform().Right() * 2.f;
    const float wide = camera->WorldToScreenPoint(point).x;
    camera->FieldOfView(20);
    const float narrow = camera->WorldToScreenPoint(point).x;
    EXPECT_GT(narrow - 640.f, (wide - 640.f) * 2.f) << "a narrower view spreads the point further out";
    // This camera gets its angle before its first projection, so nothing from an earlier angle can
    // linger in it.
    Camera* fresh = MakeCamera(false);
    fresh->FieldOfView(20);
    EXPECT_FLOAT_EQ(fresh->WorldToScreenPoint(point).x, narrow);
    camera->FieldOfView(50);
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint(point).x, wide);
}
