// The first level in a real window: what it shows agrees with the engine's own projection, and
// presses made as real SDL mouse and finger events send a waiting customer to a toilet.
#include "SceneProbe.h"
#include "WindowFixture.h"

#include "support/LevelHarness.h"
#include "support/PressProbe.h"

#include "Model/Actors/Customer.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/GameObject.h>
#include <frontend/scene/MainCamera.h>


namespace WindowTest {

namespace {
using Model::Actors::Customer;
using Model::Toilets::Toilet;

class LevelWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(game.Start());
        camera = Frontend::Scene::FindMainCamera();
        ASSERT_NE(camera, nullptr);
    }

    // A tap as real SDL mouse events at a screen point.
    void Click(glm::vec3 screen) {
        auto& platform = window->GetPlatform();
        platform.PushPointer(Frontend::PressPhase::Move, WindowPixels(screen));
        platform.PushPointer(Frontend::PressPhase::Down, WindowPixels(screen));
        platform.PushPointer(Frontend::PressPhase::Up, WindowPixels(screen));
        Play(1);
    }

    // A customer waiting in the queue, after playing until one is (the window's events pumped).
    Customer* WaitingCustomer() {
        Customer* waiting = nullptr;
        for (int frame = 0; frame < 60 * 30 && !waiting; ++frame) {
            Play(1);
            for (Customer* c : Engine::Runtime::FindObjectsOfType<Customer>())
                if (c->CurrentState() == Customer::State::Waiting) waiting = c;
        }
        return waiting;
    }

    Toilet* AdmittingToilet(const Customer& customer) {
        for (Toilet* t : Engine::Runtime::FindObjectsOfType<Toilet>())
            if (t->IsVisibleToActor(&customer) && t->InteractionWithActorAllowed(&customer)) return t;
        return nullptr;
    }

    // The screen point of an object's middle, checked to be inside the window.
    glm::vec3 OnScreen(const Engine::GameObject& go, glm::vec3 lift) {
        glm::vec3 screen = camera->WorldToScreenPoint(go.transform().Position() + lift);
        glm::ivec2 size = window->ScreenSize();
        EXPECT_TRUE(screen.z > 0.f && screen.x >= 0.f && screen.y >= 0.f && screen.x < size.x && screen.y < size.y)
            << go.Name() << " projects off the window at (" << screen.x << ", " << screen.y << ")";
        return screen;
    }

    TestSupport::LevelHarness game;
    Engine::Camera* camera = nullptr;
};

const Engine::Renderer* RendererNamed(const std::string& name) {
    const Engine::GameObject* go = TestSupport::LevelHarness::Find(name);
    return go ? go->GetComponent<Engine::Renderer>() : nullptr;
}

glm::vec4 MaterialColor(const Engine::Renderer& r) { return r.RenderMaterials().at(0)->GetColor("_Color"); }
} // namespace

TEST_F(LevelWindowTest, TheFloorAndAToiletShowTheirLitMaterialColoursWhereTheEngineProjectsThem) {
    Frontend::Image::Picture frame = Shoot();
    ASSERT_EQ(frame.size, window->ScreenSize());

    // The floor: the point of its top nearest the centre that nothing stands on or in front of.
    const Engine::Renderer* floor = RendererNamed("Floor Mesh");
    ASSERT_NE(floor, nullptr);
    glm::vec3 centre = floor->transform().Position() + glm::vec3(0.f, floor->transform().LossyScale().y * 0.5f, 0.f);
    std::optional<glm::vec2> floorPoint;
    for (float radius = 0.f; radius < 8.f && !floorPoint; radius += 0.5f)
        for (int k = 0; k < 16 && !floorPoint; ++k) {
            float a = 6.2831853f * static_cast<float>(k) / 16.f;
            glm::vec3 screen = camera->WorldToScreenPoint(centre + radius * glm::vec3(std::cos(a), 0.f, std::sin(a)));
            if (screen.x < 2 || screen.y < 2 || screen.x > frame.size.x - 3 || screen.y > frame.size.y - 3) continue;
            if (AloneAt(*camera, screen, *floor, 0.05f)) floorPoint = glm::vec2(screen);
        }
    ASSERT_TRUE(floorPoint) << "no free floor in sight";
    EXPECT_TRUE(Near(PixelAt(frame, *floorPoint), LitColor(MaterialColor(*floor), {0, 1, 0}), 0.04f))
        << "floor at (" << floorPoint->x << ", " << floorPoint->y << ")";

    // A toilet's bowl at its projected centre, lit at the normal the camera sees there.
    const Engine::Renderer* bowl = nullptr;
    for (const Toilet* t : Engine::Runtime::FindObjectsOfType<Toilet>())
        if ((bowl = t->gameObject().GetComponentInChildren<Engine::Renderer>())) break;
    ASSERT_NE(bowl, nullptr);
    glm::vec3 screen = OnScreen(bowl->gameObject(), glm::vec3(0.f));
    auto hit = FirstSurface(*camera, screen);
    ASSERT_TRUE(hit && hit->renderer == bowl) << "the bowl is in plain view";
    glm::vec4 pixel = PixelAt(frame, screen);
    EXPECT_TRUE(Near(pixel, LitColor(MaterialColor(*bowl), hit->normal), 0.05f)) << "bowl";
    EXPECT_FALSE(Near(pixel, LitColor(MaterialColor(*floor), {0, 1, 0}), 0.05f)) << "the bowl is not floor coloured";
}

TEST_F(LevelWindowTest, MouseEventsOnAWaitingCustomerAndThenAnAdmittingToiletAppointIt) {
    Customer* customer = WaitingCustomer();
    ASSERT_NE(customer, nullptr) << "no customer came to wait";
    Toilet* toilet = AdmittingToilet(*customer);
    ASSERT_NE(toilet, nullptr);
    for (glm::vec3 screen : {OnScreen(customer->gameObject(), {0.f, 0.9f, 0.f}), OnScreen(toilet->gameObject(), {0.f, 1.f, 0.f})})
        Click(screen);
    EXPECT_EQ(customer->CurrentState(), Customer::State::WalkingToInteractable);
    EXPECT_EQ(customer->CurrentSlot(), static_cast<Model::Slots::ISlot*>(toilet));
}

TEST_F(LevelWindowTest, AfterAResizeTheCameraDrawsAndPicksInTheNewPixels) {
    const glm::ivec2 upright{400, 720};
    ASSERT_TRUE(Resize(upright));
    EXPECT_EQ(camera->PixelSize(), upright);
    EXPECT_EQ(Shoot().size, upright);
    Customer* customer = WaitingCustomer();
    ASSERT_NE(customer, nullptr) << "no customer came to wait";
    Toilet* toilet = AdmittingToilet(*customer);
    ASSERT_NE(toilet, nullptr);
    // Clicks at the points the camera projects to in the new window land on what it shows there.
    Click(OnScreen(customer->gameObject(), {0.f, 0.9f, 0.f}));
    EXPECT_TRUE(customer->IsSelected().Value());
    Click(OnScreen(toilet->gameObject(), {0.f, 1.f, 0.f}));
    EXPECT_EQ(customer->CurrentSlot(), static_cast<Model::Slots::ISlot*>(toilet));
}

TEST_F(LevelWindowTest, FingerEventsOnAWaitingCustomerAndThenAnAdmittingToiletAppointItWithOnePressEach) {
    Customer* customer = WaitingCustomer();
    ASSERT_NE(customer, nullptr) << "no customer came to wait";
    Toilet* toilet = AdmittingToilet(*customer);
    ASSERT_NE(toilet, nullptr);
    // What the game's press action hears from the mouse, and from the touchscreen.
    TestSupport::PressProbe probe;
    auto& platform = window->GetPlatform();
    glm::vec2 size = window->ScreenSize();
    int64_t finger = 3;
    for (glm::vec3 screen : {OnScreen(customer->gameObject(), {0.f, 0.9f, 0.f}), OnScreen(toilet->gameObject(), {0.f, 1.f, 0.f})}) {
        platform.PushFinger(Frontend::PressPhase::Down, finger, WindowPixels(screen) / size);
        platform.PushFinger(Frontend::PressPhase::Up, finger, WindowPixels(screen) / size);
        Play(1);
        ++finger;
    }
    EXPECT_EQ(probe.TouchPresses(), 2) << "one press per tap";
    EXPECT_EQ(probe.MousePresses(), 0) << "no mouse press made up from the touches";
    EXPECT_EQ(customer->CurrentState(), Customer::State::WalkingToInteractable);
    EXPECT_EQ(customer->CurrentSlot(), static_cast<Model::Slots::ISlot*>(toilet));
}

} // namespace WindowTest
