#pragma once
// What --record and --replay add to a run. Recording takes the run's start (seed, generator
// state, content hash and the saves of the data folder) and writes the replay when the run ends.
// Replaying refuses a replay made with other content (unless forced), plays in a fresh data
// folder holding the saves the recording began from, feeds the inputs back at their steps, runs
// the recorded number of steps and checks the state hash at the end.
#include "Replay.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "Runner.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace App {

class PlayControl;

class ReplaySession {
public:
    ReplaySession() = default;
    // The replay's scratch data folder goes with it.
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Call before the data folder is locked: a replay without --data-dir plays in a scratch folder
    // of its own, never in the player's. Returns 2 when none can be made.
    std::optional<int> ChooseDataFolder(const RunnerOptions& options);
    // Call before the first scene, once the data folder is locked and the seed is set. Returns
    // the exit code when the run must not go on (the reason is on standard error): 2 for a replay
    // that cannot be read, was made with other content or has no empty data folder to play in,
    // and for a recording whose file cannot be written.
    std::optional<int> Begin(const RunnerOptions& options, const std::filesystem::path& content,
                             PlayControl& control);
    bool Replaying() const { return _player != nullptr; }
    // Steps the run lasts: the replay's own, else `otherwise`.
    long long Steps(long long otherwise) const { return _player ? _replay.steps : otherwise; }
    // Before each step, with the steps run so far.
    void Inputs(long long steps);
    // Hears each press a replay delivers (nothing when not replaying).
    void OnReplayedPress(ReplayPlayer::PressListener listener);
    // Writes the recording with the steps run and the state hash now, if recording: a run that
    // ends with an error still leaves a replay to hand over. False (said on standard error) when
    // it cannot be written.
    bool KeepRecording(long long steps, uint64_t stateHash);
    // After the run: writes the recording, or compares the replay's end with the recorded one.
    // Returns the exit code: 0, or 1 when the recording cannot be written or the replay diverged.
    // A replay stopped before its last step (its window closed) says so and returns 0.
    int End(long long steps, uint64_t stateHash);

private:
    std::optional<int> BeginReplay(const RunnerOptions& options, const std::filesystem::path& content,
                                   PlayControl& control);
    std::optional<int> BeginRecord(const RunnerOptions& options, const std::filesystem::path& content,
                                   PlayControl& control);
    std::optional<int> PlaceSaves(const RunnerOptions& options);

    Replay _replay;
    std::unique_ptr<ReplayPlayer> _player;
    std::unique_ptr<ReplayRecorder> _recorder;
    std::optional<std::filesystem::path> _scratch;
};

} // namespace App
