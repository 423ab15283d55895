#pragma once
// The headless runner with the bundled content, run in-process on a data folder of the test's
// own: each run starts from the bootstrap scene and plays the level that the game save names.
#include "Runner.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

#include <engine/content/Json.h>
#include <engine/core/Runtime.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace AppTest {

// The ids of the bought slots of a level save.
inline std::vector<int> PurchasedIds(const Engine::Json& levelSave) {
    std::vector<int> ids;
    for (const auto& record : levelSave["slotsData"])
        if (record["isPurchased"].get<bool>()) ids.push_back(record["id"].get<int>());
    return ids;
}

// The runner takes its data folder as an option, so the folder is handed over rather than set.
class HeadlessRunner : public TestSupport::RuntimeFixture {
protected:
    // `--headless --seconds S [--seed N] [--autoplay] --data-dir D` on the bundled content.
    App::RunnerOptions HeadlessOptions(double seconds, std::optional<uint64_t> seed = std::nullopt,
                                       bool autoplay = false) const {
        App::RunnerOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.seed = seed;
        options.autoplay = autoplay;
        options.dataDir = _data.Path();
        options.contentDir = CS_CONTENT_DIR;
        return options;
    }
    // The same with `--summary`: the summary.
    Engine::Json RunSeconds(double seconds, std::optional<uint64_t> seed = std::nullopt,
                            bool autoplay = false) {
        App::RunnerOptions options = HeadlessOptions(seconds, seed, autoplay);
        options.summary = true;
        ::testing::internal::CaptureStdout();
        int code = App::Run(options, "comfort-station");
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        return Engine::Json::parse(out);
    }
    Engine::Json RunTwoSeconds() { return RunSeconds(2.0); }
    Engine::Json Autoplay(double seconds, uint64_t seed) { return RunSeconds(seconds, seed, true); }

    void WriteSave(const std::string& text) { _data.Write("gameSave.json", text); }
    Engine::Json ReadJson(const std::string& file) { return Engine::Json::parse(_data.Read(file)); }
    void WriteJson(const std::string& file, const Engine::Json& json) { _data.Write(file, json.dump(2)); }

    std::vector<std::string> DataFiles() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(_data.Path()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A new game: nothing saved yet.
    void ForgetSaves() {
        for (const std::string& file : DataFiles())
            _data.Remove(file);
    }

    TestSupport::TempFolder _data;
};

} // namespace AppTest
