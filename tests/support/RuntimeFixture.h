#pragma once
// Base of every test that touches the engine's runtime. Each case starts and ends with a reset
// runtime and application, a seeded random generator and every log line captured; the content
// root it found comes back at the end. Private content and data folders are made on request.
#include "support/Frames.h"
#include "support/LogAssertions.h"
#include "support/TempContent.h"
#include "support/TempDataFolder.h"

#include <engine/core/Log.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace TestSupport {

class RuntimeFixture : public ::testing::Test {
public:
    static constexpr uint64_t kSeed = 1;
    static constexpr int kFramesPerSecond = TestSupport::kFramesPerSecond;
    static constexpr float kFrameSeconds = TestSupport::kFrameSeconds;

protected:
    // Resets what members of a derived fixture may set up while they are constructed (the
    // application's data folder); the runtime itself is reset in SetUp.
    RuntimeFixture();
    ~RuntimeFixture() override;

    void SetUp() override;
    void TearDown() override;

    static void Tick(int frames = 1, float dt = kFrameSeconds) { TestSupport::Tick(frames, dt); }
    static void Tick(float) = delete;
    static void Tick(double) = delete;
    static bool UpdateUntil(const std::function<bool()>& predicate, int maxFrames) {
        return TestSupport::UpdateUntil(predicate, maxFrames);
    }

    // Every line logged since the case began or since the last ClearLog.
    Engine::CapturingLogSink& Logs() { return _log.Sink(); }
    void ClearLog() { _log.Sink().Clear(); }
    ::testing::AssertionResult Logged(Engine::LogLevel level, std::string_view text) {
        return HasLine(Logs(), level, text);
    }
    ::testing::AssertionResult NothingLogged(Engine::LogLevel level) { return HasNoLine(Logs(), level); }

    // Content read in place from a folder of the tests.
    static void UseContent(const std::filesystem::path& root);
    // A private content folder, made on first use and the content root from then on.
    TempContent& Content();
    // A private data folder, made on first use and the player's data folder from then on.
    TempDataFolder& DataFolder();

private:
    Engine::ScopedLogCapture _log;
    std::filesystem::path _previousContentRoot;
    std::unique_ptr<TempContent> _content;
    std::unique_ptr<TempDataFolder> _dataFolder;
};

} // namespace TestSupport
