#pragma once
// Shared helpers for engine tests: a clean runtime per test and a hook recorder.
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTest {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Tick(dt);
    }
};

// Appends "<tag>:<Hook>" to a shared journal for every hook it receives.
class Recorder : public Engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string tag = "r";

protected:
    void Awake() override { Journal().push_back(tag + ":Awake"); }
    void OnEnable() override { Journal().push_back(tag + ":OnEnable"); }
    void Start() override { Journal().push_back(tag + ":Start"); }
    void Update() override { Journal().push_back(tag + ":Update"); }
    void LateUpdate() override { Journal().push_back(tag + ":LateUpdate"); }
    void OnDisable() override { Journal().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ":OnDestroy"); }
    void OnApplicationPause(bool p) override { Journal().push_back(tag + (p ? ":Pause" : ":Resume")); }
};

} // namespace EngineTest
