#pragma once
// Small navigation scenes built in code: floors, a wall across the middle and agents on them.
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/navigation/NavMeshSurface.h>

namespace NavigationTest {

inline constexpr float Dt = 0.05f;

class NavMeshTest : public TestSupport::RuntimeFixture {
protected:
    // A floor whose top lies at `top`, `half` units to each side of `centre`.
    static Engine::NavMeshSurface* Floor(const glm::vec3& centre, float half, float top = 0.f) {
        auto* go = Engine::GameObject::Create("floor");
        go->transform().Position({centre.x, top, centre.z});
        auto* surface = go->AddComponent<Engine::NavMeshSurface>();
        surface->Center({0, -0.25f, 0});
        surface->Size({2 * half, 0.5f, 2 * half});
        return surface;
    }

    // A thin wall across x = 0 from z = -6 to z = 6.
    static Engine::NavMeshObstacle* Wall() {
        auto* go = Engine::GameObject::Create("wall");
        go->transform().Position({0, 1, 0});
        auto* obstacle = go->AddComponent<Engine::NavMeshObstacle>();
        obstacle->Size({0.4f, 2, 12});
        return obstacle;
    }

    static Engine::NavMeshAgent* Agent(const glm::vec3& at) {
        auto* go = Engine::GameObject::Create("agent");
        go->transform().Position(at);
        return go->AddComponent<Engine::NavMeshAgent>();
    }

    // Ticks until the agent has no path left (or the frame budget is spent); returns the frames.
    static int WalkToEnd(Engine::NavMeshAgent* agent, int budget = 2000) {
        int frames = 0;
        while (agent->HasPath() && frames < budget) {
            Engine::Runtime::Tick(Dt);
            ++frames;
        }
        return frames;
    }
};

} // namespace NavigationTest
