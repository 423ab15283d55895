#pragma once
// Helpers for the level-flow and save tests: a fresh runtime and a private data folder per test.
#include <engine/core/Application.h>
#include <engine/content/Assets.h>
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace FlowTest {

// A folder of its own for the running test, removed afterwards.
inline std::filesystem::path UniqueFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runtime reset around each test, saves in a private data folder.
class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        _dataDir = UniqueFolder("cs-flow");
        Engine::Application::PersistentDataPath(_dataDir);
        _previousContent = Engine::Assets::ContentRoot();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Assets::ContentRoot(_previousContent);
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Runtime::Tick(1.f / 60.f);
    }

    std::filesystem::path _dataDir;
    std::filesystem::path _previousContent;
};

} // namespace FlowTest
