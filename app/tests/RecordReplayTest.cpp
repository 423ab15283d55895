// Recording a run and playing it back: the same summary and state hash, from the saves the
// recording began with, at any speed; a replay over other content is refused unless forced; a
// replay whose inputs were changed is caught.
#include "Hash64.h"
#include "HeadlessRunner.h"
#include "Replay.h"

#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/DataFolderLock.h>

#include <stdexcept>
#include <string>

namespace {

using AppTest::HeadlessRunner;

// Runs the game in-process, records it to a file, plays the file back and compares exit code,
// summary and error lines, gathered here for each run. Options gives the common base, Recording
// and Replaying add to it, and Play carries it out; between runs a test can read the replay, alter
// it and write it under another name. Saves and replays live in separate folders, so a test can
// clear the saves and keep the recording. Code 0 means the run went well, 1 that the replay
// diverged and 2 that it was refused or ended by an error.
struct RunOutcome {
    int code = 0;
    Engine::Json summary;
    std::string errors;
};

class RecordReplay : public HeadlessRunner {
protected:
    App::RunnerOptions Options() const {
        App::RunnerOptions options;
        options.headless = true;
        options.contentDir = CS_CONTENT_DIR;
        options.summary = true;
        return options;
    }
    // An autoplay run of `seconds` on the test's data folder, recorded to replay.json.
    App::RunnerOptions Recording(double seconds, uint64_t seed) const {
        App::RunnerOptions options = Options();
        options.seconds = seconds;
        options.seed = seed;
        options.autoplay = true;
        options.dataDir = _data.Path();
        options.record = _files.File("replay.json");
        return options;
    }
    // Sets no data folder, because the replay brings its own saves and is refused when pointed at
    // a folder that holds some.
    App::RunnerOptions Replaying(const std::string& file = "replay.json") const {
        App::RunnerOptions options = Options();
        options.replay = _files.File(file);
        return options;
    }
    // Captures both streams, since the summary is JSON on stdout and the runner's complaints go to
    // stderr. A run expected to throw must not go through here: the captures would stay open and
    // the runtime would not be reset.
    RunOutcome Play(const App::RunnerOptions& options) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        RunOutcome out;
        out.code = App::Run(options, "comfort-station");
        out.errors = ::testing::internal::GetCapturedStderr();
        const std::string text = ::testing::internal::GetCapturedStdout();
        // A refused run prints no summary. It then stays null, which tests can check, and empty
        // text is never parsed.
        if (!text.empty()) out.summary = Engine::Json::parse(text);
        // Clears the engine's state so that the next run in the same test starts afresh.
        Engine::Runtime::Reset();
        return out;
    }
    App::Replay Recorded() const { return App::Replay::Read(_files.File("replay.json")); }
    void WriteReplay(const App::Replay& replay, const std::string& file) const {
        _files.Write(file, replay.ToJsonText());
    }

    TestSupport::TempFolder _files;
};

// Keeps only the runner's own lines, known by their prefix, and drops whatever else was written to
// stderr. Each kept line ends in a newline, even if the last one had none.
std::string Lines(const std::string& errors) {
    std::string out;
    for (size_t start = 0, end; start < errors.size(); start = end + 1) {
        end = errors.find('\n', start);
        // Without a final newline the line reaches to the end of the text; start then passes the
        // size and the loop ends.
        if (end == std::string::npos) end = errors.size();
        const std::string line = errors.substr(start, end - start);
        if (line.starts_with("comfort-station:")) out += line + "\n";
    }
    return out;
}

TEST_F(RecordReplay,
       AReplayOfAnAutoplayRunGivesItsSummaryAndStateHashBesideTheRunningGameAndLeavesItsSavesAlone) {
    const RunOutcome recorded = Play(Recording(40.0, 5));
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    const App::Replay replay = Recorded();
    // 40 seconds at 60 steps a second.
    EXPECT_EQ(replay.steps, 2400);
    EXPECT_EQ(replay.seed, 5u);
    EXPECT_GE(replay.inputs.size(), 8u) << "the player tapped";
    // The summary gives the hash as hexadecimal text, the replay as a number, so one is converted
    // for the comparison.
    EXPECT_EQ(recorded.summary["stateHash"], App::HexDigits(replay.stateHash));
    // Makes sure that something happened, as two runs in which nobody was served would prove
    // little by being equal.
    EXPECT_GT(recorded.summary["customersServed"].get<int>(), 0);

    const std::string saveAfterRecording = _data.Read("Level1_save.json");
    // The player's game is running on its folder meanwhile: the replay plays in a folder of its own.
    auto running = Engine::DataFolderLock::Acquire(_data.Path());
    ASSERT_TRUE(running.lock.has_value()) << running.reason;
    const RunOutcome replayed = Play(Replaying());
    EXPECT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_EQ(replayed.summary, recorded.summary);
    EXPECT_EQ(_data.Read("Level1_save.json"), saveAfterRecording);
}

TEST_F(RecordReplay, AReplayStartsFromTheSavesTheRecordingFound) {
    WriteSave(R"({"currentLevelName": "Level2"})");
    const RunOutcome recorded = Play(Recording(20.0, 2));
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    EXPECT_EQ(Recorded().saves.count("gameSave.json"), 1u);
    // The player's folder has moved on since: the replay does not care.
    ForgetSaves();
    const RunOutcome replayed = Play(Replaying());
    EXPECT_EQ(replayed.code, 0) << replayed.errors;
    // A run without saves begins in Level1, so Level2 can only come from the save carried inside
    // the replay.
    EXPECT_EQ(replayed.summary["activeScene"], "Level2");
    EXPECT_EQ(replayed.summary, recorded.summary);
}

TEST_F(RecordReplay, TheSameInputsAtTheSameStepsGiveTheSameHashAtEverySpeed) {
    App::RunnerOptions options = Recording(30.0, 9);
    // The summaries alone are compared here, so nothing needs to be written.
    options.record.reset();
    const RunOutcome atOne = Play(options);
    options.speed = 3;
    // The first run left its saves in the folder; the second would continue from them and not
    // match.
    ForgetSaves();
    const RunOutcome atThree = Play(options);
    EXPECT_EQ(atThree.summary, atOne.summary);
}

TEST_F(RecordReplay, APauseAndResumeInAReplayChangeNothingAndAMovedPressIsCaught) {
    ASSERT_EQ(Play(Recording(30.0, 4)).code, 0);
    App::Replay paused = Recorded();
    ASSERT_GT(paused.inputs.size(), 2u);
    // Both additions go in front of the third input and take its step. The inputs stay in order
    // and no step falls between pause and resume, which a replay would refuse.
    auto at = paused.inputs.begin() + 2;
    const long long step = at->step;
    at = paused.inputs.insert(at, App::ReplayInput{.step = step, .action = App::ReplayInput::Action::Pause});
    // Inserting can invalidate older iterators, so this uses the one the first insert returned:
    // the pause, with the resume placed right after it.
    paused.inputs.insert(at + 1, App::ReplayInput{.step = step, .action = App::ReplayInput::Action::Resume});
    WriteReplay(paused, "paused.json");
    EXPECT_EQ(Play(Replaying("paused.json")).code, 0);

    App::Replay moved = Recorded();
    // Moves the first input into a corner. The file is still valid, so the change shows only in
    // the state the game ends in.
    moved.inputs.front().position = {1.f, 1.f};
    WriteReplay(moved, "moved.json");
    const RunOutcome diverged = Play(Replaying("moved.json"));
    EXPECT_EQ(diverged.code, 1);
    // The hash is checked after the last step, here 30 seconds at 60 steps, or 1800.
    EXPECT_NE(Lines(diverged.errors).find("the replay diverged: after 1800 steps the state hash is"),
              std::string::npos)
        << diverged.errors;
}

TEST_F(RecordReplay, AReplayOverOtherContentIsRefusedUnlessForced) {
    ASSERT_EQ(Play(Recording(10.0, 3)).code, 0);
    TestSupport::TempFolder content;
    content.CopyFrom(CS_CONTENT_DIR);
    // A change that alters no play still makes other content.
    content.Write("settings/GameSettings.json", content.Read("settings/GameSettings.json") + "\n");
    App::RunnerOptions options = Replaying();
    options.contentDir = content.Path();
    const RunOutcome refused = Play(options);
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.summary.is_null()) << "nothing ran";
    EXPECT_NE(Lines(refused.errors)
                  .find("comfort-station: the replay was recorded with other content (content hash "),
              std::string::npos)
        << refused.errors;

    options.force = true;
    const RunOutcome forced = Play(options);
    // The altered content plays the same, so even the forced replay ends in the recorded state;
    // the notice is still printed.
    EXPECT_EQ(forced.code, 0) << forced.errors;
    EXPECT_NE(Lines(forced.errors).find("; playing it anyway"), std::string::npos);
}

TEST_F(RecordReplay, AReplayNeverPlaysOverSavesAndABrokenReplayIsRefused) {
    ASSERT_EQ(Play(Recording(5.0, 3)).code, 0);
    App::RunnerOptions options = Replaying();
    // The recording above left its saves in this folder.
    options.dataDir = _data.Path();
    const RunOutcome refused = Play(options);
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(Lines(refused.errors).find("a replay does not play over saves"), std::string::npos);

    // The format is right, so reading gets past it and stops at the first key it misses.
    _files.Write("broken.json", "{\"format\": 1}");
    const RunOutcome broken = Play(Replaying("broken.json"));
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(Lines(broken.errors).find("broken.json: 'seed' is missing"), std::string::npos)
        << broken.errors;
}

TEST_F(RecordReplay, ARecordingThatCannotBeWrittenIsRefusedBeforeAnyStepRuns) {
    // Creates a directory called "folder", so one target is a directory and the other lies in a
    // directory that does not exist.
    _files.Write("folder/inside.json", "{}");
    for (const std::string target : {"missing/replay.json", "folder"}) {
        SCOPED_TRACE(target);
        App::RunnerOptions options = Recording(20.0, 3);
        options.record = _files.File(target);
        long long steps = 0;
        // Stays 0 unless a step runs, which proves that the target is tried before the game starts
        // rather than after 20 seconds of play.
        options.afterStep = [&](long long run) { steps = run; };
        const RunOutcome refused = Play(options);
        EXPECT_EQ(refused.code, 2);
        EXPECT_EQ(steps, 0);
        EXPECT_NE(
            Lines(refused.errors).find("comfort-station: cannot record to " + _files.File(target).string()),
            std::string::npos)
            << refused.errors;
    }
}

// A bug that ends a run still leaves a replay to hand over, and it plays to the same state.
TEST_F(RecordReplay, ARunStoppedByAnErrorOrAnExceptionLeavesItsReplayUpToThatStep) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "an exception" : "an error exit");
        ForgetSaves();
        App::RunnerOptions options = Recording(20.0, 6);
        options.summary = false;
        options.afterStep = [throws](long long steps) {
            // Step 600 is halfway through the 1200 steps of the run, so a replay cut short can be
            // told from a full one.
            if (steps != 600) return;
            if (throws) throw std::runtime_error("a fault in the game");
            Engine::Application::QuitWithError(2, "a fault in the game");
        };
        if (throws) {
            // Called directly because the exception has to reach the test. The recording must be
            // written on the way out, before the exception leaves App::Run.
            EXPECT_THROW(App::Run(options, "comfort-station"), std::runtime_error);
            // Play does this after a normal run; here it was bypassed.
            Engine::Runtime::Reset();
        } else {
            EXPECT_EQ(Play(options).code, 2);
        }
        // The next run is another process's.
        Engine::Application::Reset();
        const App::Replay replay = Recorded();
        EXPECT_EQ(replay.steps, 600);
        const RunOutcome replayed = Play(Replaying());
        EXPECT_EQ(replayed.code, 0) << replayed.errors;
        EXPECT_EQ(replayed.summary["stateHash"], App::HexDigits(replay.stateHash));
        // Otherwise the second pass could read the first one's recording and succeed without
        // having written its own.
        _files.Remove("replay.json");
    }
}

// A copy the player made beside the saves is no save of the game's: a replay could not place it.
TEST_F(RecordReplay, ARecordingLeavesOutAFileThatOnlyLooksLikeASaveAndItsReplayPlays) {
    _data.Write("Level1 (copy)_save.json", "{}");
    const RunOutcome recorded = Play(Recording(5.0, 3));
    ASSERT_EQ(recorded.code, 0) << recorded.errors;
    // The odd file is left out with a notice, and the recording itself goes ahead.
    EXPECT_EQ(Recorded().saves.count("Level1 (copy)_save.json"), 0u);
    EXPECT_NE(recorded.errors.find("The recording leaves out 'Level1 (copy)_save.json'"), std::string::npos)
        << recorded.errors;
    const RunOutcome replayed = Play(Replaying());
    EXPECT_EQ(replayed.code, 0) << replayed.errors;
    EXPECT_EQ(replayed.summary, recorded.summary);
}

// As when the window of a replay is closed before its end: no divergence, and the steps it got to.
TEST_F(RecordReplay, AReplayStoppedBeforeItsEndSaysHowFarItGotAndIsNoDivergence) {
    ASSERT_EQ(Play(Recording(10.0, 3)).code, 0);
    App::RunnerOptions options = Replaying();
    options.afterStep = [](long long steps) {
        // A plain quit, unlike QuitWithError, leaves the exit code at 0.
        if (steps == 100) Engine::Application::Quit();
    };
    const RunOutcome stopped = Play(options);
    EXPECT_EQ(stopped.code, 0);
    // The whole text is compared, not searched, so a line about a divergence beside this one would
    // fail the test. 10 seconds make the 600 steps.
    EXPECT_EQ(Lines(stopped.errors),
              "comfort-station: the replay stopped after 100 of 600 steps; its end was not checked\n");
}

} // namespace
