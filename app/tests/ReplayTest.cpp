// The replay file: what is written reads back as the same replay, and a file that is not a
// usable replay is refused with the key at fault named.
#include "Replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using App::Replay;
using App::ReplayError;
using App::ReplayInput;

// Builds replays in memory, turns them into text and back, and then damages the text one spot at a
// time to see what is refused. Pointer and Control make the two kinds of input, Sample joins them
// into one valid replay, and ExpectSame compares two replays part by part. No game runs, and only
// the last test reads from disk. The refusal cases search for Sample's values as they are spelled
// in the text, so a change to one needs a change to the other.
ReplayInput Pointer(long long step, ReplayInput::Action action, ReplayInput::Device device, glm::vec2 at) {
    ReplayInput input;
    input.step = step;
    input.action = action;
    input.device = device;
    input.position = at;
    input.screen = {540, 960};
    return input;
}

// Leaves device, position and screen at their defaults. The speed matters to the Speed action
// only; pause and resume keep the 1.
ReplayInput Control(long long step, ReplayInput::Action action, int speed = 1) {
    ReplayInput input;
    input.step = step;
    input.action = action;
    input.speed = speed;
    return input;
}

Replay Sample() {
    Replay r;
    // The largest 64-bit unsigned value, which neither a signed integer nor a double can hold
    // exactly.
    r.seed = 18446744073709551615ULL;
    r.random = {0x0123456789abcdefULL, 0xfedcba9876543211ULL};
    // Small on purpose: its leading zeros have to be written out to make the 16 digits that
    // reading demands.
    r.contentHash = 0x00000000000000ffULL;
    // The first save is cut off in the middle of its JSON and the second ends in a newline, so
    // saves must travel as plain text, neither parsed nor tidied.
    r.saves = {{"gameSave.json", R"({"currentLevelName": "Lev)"}, {"Level1_save.json", "{}\n"}};
    // Neither 0.1f nor 1e-7f is a short decimal exactly, so enough digits must be written to get
    // the same float back. The inputs are in step order, and several may share a step.
    r.inputs = {Pointer(0, ReplayInput::Action::Press, ReplayInput::Device::Touchscreen, {0.1f, 1e-7f}),
                Pointer(1, ReplayInput::Action::Release, ReplayInput::Device::Touchscreen, {0.1f, 1e-7f}),
                Control(1, ReplayInput::Action::Pause),
                Control(1, ReplayInput::Action::Resume),
                Control(5, ReplayInput::Action::Speed, 3),
                Pointer(9, ReplayInput::Action::Press, ReplayInput::Device::Mouse, {539.999f, 0.f})};
    // Equal to the step of the last input, the highest step an input may have.
    r.steps = 9;
    r.stateHash = 0x8000000000000001ULL;
    return r;
}

// One expectation for each part, so a failure names the part that differs.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.random, b.random);
    EXPECT_EQ(a.contentHash, b.contentHash);
    EXPECT_EQ(a.saves, b.saves);
    EXPECT_EQ(a.inputs, b.inputs);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.stateHash, b.stateHash);
}

TEST(ReplayFile, WhatIsWrittenReadsBackExactlyPositionsSavesAndAllAndWithoutASeed) {
    Replay sample = Sample();
    ExpectSame(Replay::FromJsonText(sample.ToJsonText(), "r.json"), sample);
    // A recording may end paused, at its last step.
    sample.inputs.push_back(Control(9, ReplayInput::Action::Pause));
    ExpectSame(Replay::FromJsonText(sample.ToJsonText(), "r.json"), sample);
    // A missing seed must read back as missing, not as 0, and empty lists as empty.
    sample.seed.reset();
    sample.inputs.clear();
    sample.saves.clear();
    ExpectSame(Replay::FromJsonText(sample.ToJsonText(), "r.json"), sample);
}

TEST(ReplayFile, AFileThatIsNoUsableReplayIsRefusedNamingTheKey) {
    // The searches below rely on its exact spelling: "steps" has a space after the colon and
    // "step" inside an input has none, and 539.999f appears as 539.9990234375, the value the float
    // really holds.
    const std::string good = Sample().ToJsonText();
    // Changes only the first place where the text occurs, which decides the index in the message:
    // the first "screen" belongs to inputs[0]. The check catches a search text that no longer
    // matches.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Paused at the end of its last step, the steps running on.
    Replay runsOnPaused = Sample();
    runsOnPaused.inputs.push_back(Control(9, ReplayInput::Action::Pause));
    // One step more than the pause at step 9 allows, with no resume between.
    runsOnPaused.steps = 10;
    // Where order matters, the message names the input at which the fault shows. With the resume
    // turned into a pause, the game stays paused from step 1, and the input at step 5 is the first
    // to imply that steps ran.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[]", "r.json: the replay is not a JSON object"},
        {"{", "r.json: malformed JSON"},
        {with("\"format\": 1", "\"format\": 2"), "r.json: 'format' is not 1"},
        {with("\"contentHash\": \"00000000000000ff\"", "\"contentHash\": \"ff\""),
         "r.json: 'contentHash' is not 16 hexadecimal digits"},
        {with("\"steps\": 9", "\"steps\": 8"), "r.json: 'inputs' has an input after the last step (8)"},
        {with("\"steps\": 9", "\"steps\": -1"), "r.json: 'steps' is not a whole number of at least 0"},
        {with("\"step\":5", "\"step\":0"), "r.json: 'inputs[4].step' comes before the input above it"},
        {with("\"action\":\"pause\"", "\"action\":\"jump\""),
         "r.json: 'inputs[2].action' is not one of press, release, pause, resume, speed"},
        {with("\"speed\":3", "\"speed\":4"), "r.json: 'inputs[4].speed' is not 1, 2 or 3"},
        {with("\"device\":\"mouse\"", "\"device\":\"pen\""),
         "r.json: 'inputs[5].device' is not one of mouse"},
        {with("\"screen\":[540,960]", "\"screen\":[0,960]"),
         "r.json: 'inputs[0].screen' is not a width and height of at least 1 pixel"},
        {with("\"position\":[539.9990234375,0.0]", "\"position\":[1]"),
         "r.json: 'inputs[5].position' is not a pair"},
        {with("\"gameSave.json\"", "\"../gameSave.json\""),
         "r.json: 'saves.../gameSave.json' is not the name of a save"},
        {with("\"gameSave.json\"", "\"settings.json\""),
         "r.json: 'saves.settings.json' is not the name of a save"},
        {with("\"seed\": 18446744073709551615", "\"seed\": -1"), "r.json: 'seed' is not a whole number"},
        {with(" \"steps\": 9,\n", ""), "r.json: 'steps' is missing"},
        {with("\"steps\": 9", "\"steps\": 1000000000000000000"),
         "r.json: 'steps' is more than 100000000, the longest replay played"},
        {with("\"action\":\"resume\"", "\"action\":\"pause\""),
         "r.json: 'inputs[4].step' comes after steps run while paused (paused at step 1"},
        {runsOnPaused.ToJsonText(), "r.json: 'steps' runs on while paused (paused at step 9"},
    };
    for (const auto& c : cases) {
        try {
            Replay::FromJsonText(c.text, "r.json");
            // Reached only when the damaged text was accepted.
            ADD_FAILURE() << "read: " << c.message;
        } catch (const ReplayError& e) {
            // Only the beginning is compared, as some messages go on with details, such as where
            // the JSON broke.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

TEST(ReplayFile, AMissingFileOrAFolderIsRefused) {
    EXPECT_THROW(Replay::Read("/nonexistent/replay.json"), ReplayError);
    // The root folder exists but is no file, and must give the same kind of error as a missing
    // path.
    EXPECT_THROW(Replay::Read("/"), ReplayError);
}

} // namespace
