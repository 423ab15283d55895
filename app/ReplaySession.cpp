/*
 * Carries a run through either recording or replaying, or leaves it alone when neither is asked
 * for. Begin takes one branch: it snapshots the start into a recorder, or checks a replay file,
 * lays down its saves and builds a player. From then on the presence of `_recorder` or `_player`
 * tells the other methods which mode they are in. ChooseDataFolder has to come before Begin,
 * because saves are read from and placed in whatever data path is set by then; Inputs then runs
 * before each step and End after the last.
 */
#include "ReplaySession.h"

#include "ContentHash.h"
#include "Hash64.h"
#include "PlayControl.h"

#include <engine/content/Files.h>
#include <engine/content/JsonValue.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <unistd.h>

namespace App {

namespace fs = std::filesystem;

namespace {

// The saves a run starts from, byte for byte: a damaged one is part of what is replayed. A file
// that only looks like a level save (a copy the player made) is no save of the game's: it goes
// into leftOut.
std::map<std::string, std::string> SavesIn(const fs::path& folder, std::set<std::string>* leftOut = nullptr) {
    std::map<std::string, std::string> saves;
    std::error_code ec;
    // The error code makes a folder that is missing or cannot be opened look empty instead of
    // throwing.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!IsSaveName(name)) {
            if (leftOut && name.ends_with("_save.json")) leftOut->insert(name);
            continue;
        }
        Engine::FileReadResult r = Engine::TryReadTextFile(e.path(), Engine::FileKind::Save);
        if (r.status == Engine::FileReadResult::Status::Read) saves[name] = std::move(r.text);
    }
    return saves;
}

// Said once for the recording, naming every file left out.
void WarnLeftOut(const std::set<std::string>& names) {
    if (names.empty()) return;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + Engine::Quoted(name);
    Engine::Log::Warning("The recording leaves out " + list +
                         ": not the name of a save of the game's (letters, digits, '_' and '-')");
}

std::optional<fs::path> MakeScratchFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "comfort-station-replay-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so the pattern has to be a string it can
    // change, and holds the result afterwards.
    if (ec || !::mkdtemp(pattern.data())) return std::nullopt;
    return fs::path(pattern);
}

// Known before play: a run whose recording could not be kept would be played for nothing. A
// file made and removed again beside the target tells.
std::optional<std::string> WhyNotWritable(const fs::path& target) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) return "it is a folder";
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // The target itself is not touched, so an older recording there survives a run that never
    // finishes. For "run.json" the parent is empty and the probe becomes "./run.json.probe-" and
    // six characters chosen by mkstemp.
    std::string probe = (folder / (target.filename().string() + ".probe-XXXXXX")).string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

// Says why and gives the exit code in one expression, so a caller can return it straight as its
// own refusal.
int Refuse(const std::string& why) {
    std::cerr << "comfort-station: " << why << "\n";
    return 2;
}

} // namespace

ReplaySession::~ReplaySession() {
    if (!_scratch) return;
    // The error code keeps a failed removal from throwing out of the destructor; the folder is
    // then left behind.
    std::error_code ec;
    fs::remove_all(*_scratch, ec);
}

std::optional<int> ReplaySession::Begin(const RunnerOptions& options, const fs::path& content,
                                        PlayControl& control) {
    try {
        if (options.replay) return BeginReplay(options, content, control);
        if (options.record) return BeginRecord(options, content, control);
    } catch (const ReplayError& e) {
        // ReplayError is a runtime_error too, so it is caught first; the other way round a bad
        // replay file would be reported as a content hash failure.
        return Refuse(e.what());
    } catch (const std::runtime_error& e) {
        return Refuse(std::string("cannot hash the content: ") + e.what());
    }
    return std::nullopt;
}

// Reading and the hash check come before PlaceSaves, so a replay refused by either leaves the data
// folder as it was.
std::optional<int> ReplaySession::BeginReplay(const RunnerOptions& options, const fs::path& content,
                                              PlayControl& control) {
    _replay = Replay::Read(*options.replay);
    const uint64_t here = ContentHash(content);
    if (here != _replay.contentHash) {
        const std::string what = "the replay was recorded with other content (content hash " +
                                 HexDigits(_replay.contentHash) + ", this content " + HexDigits(here) + ")";
        if (!options.force) return Refuse(what + "; --force plays it anyway");
        std::cerr << "comfort-station: " << what << "; playing it anyway\n";
    }
    if (auto refused = PlaceSaves(options)) return refused;
    // Replaces whatever state the seed left, so the draws go on from the point where the recording
    // began.
    Engine::Random::SetState(_replay.random);
    // The player gets its own copy of the inputs; `_replay` stays whole because Steps and End
    // still need its step count and hash.
    _player = std::make_unique<ReplayPlayer>(_replay.inputs, control);
    return std::nullopt;
}

// A replay never plays over the player's progress: it gets a folder of its own.
std::optional<int> ReplaySession::ChooseDataFolder(const RunnerOptions& options) {
    if (!options.replay || options.dataDir) return std::nullopt;
    auto made = MakeScratchFolder();
    if (!made) return Refuse("cannot make a data folder for the replay");
    // Kept so the destructor removes it; a folder given with --data-dir never gets here and is not
    // deleted.
    _scratch = *made;
    Engine::Application::PersistentDataPath(*made);
    return std::nullopt;
}

std::optional<int> ReplaySession::PlaceSaves(const RunnerOptions& options) {
    const fs::path& folder = Engine::Application::PersistentDataPath();
    // Only a folder the caller named needs this check, since a scratch folder was just made. Files
    // that do not bear a save's name do not count.
    if (options.dataDir && !SavesIn(folder).empty())
        return Refuse("a replay does not play over saves: " + folder.string() +
                      " holds some; give an empty folder");
    for (const auto& [name, text] : _replay.saves) {
        Engine::FileReplaceResult r =
            Engine::ReplaceFile(Engine::Application::PersistentDataPath() / name, text);
        if (!r.replaced) return Refuse("cannot place the replay's " + name + ": " + r.step + ": " + r.reason);
    }
    return std::nullopt;
}

std::optional<int> ReplaySession::BeginRecord(const RunnerOptions& options, const fs::path& content,
                                              PlayControl& control) {
    if (auto whyNot = WhyNotWritable(*options.record))
        return Refuse("cannot record to " + options.record->string() + ": " + *whyNot);
    Replay start;
    start.seed = options.seed;
    // The seed is optional, but the generator state is taken either way, and it is the state that
    // BeginReplay restores.
    start.random = Engine::Random::GetState();
    start.contentHash = ContentHash(content);
    std::set<std::string> leftOut;
    start.saves = SavesIn(Engine::Application::PersistentDataPath(), &leftOut);
    WarnLeftOut(leftOut);
    _recorder = std::make_unique<ReplayRecorder>(*options.record, std::move(start), control);
    return std::nullopt;
}

// The recorder stamps and the player compares with the same count. An input that arrives after
// Inputs(120) is recorded with step 120, and the replay delivers it within its own Inputs(120),
// before the next step runs.
void ReplaySession::Inputs(long long steps) {
    if (_recorder) _recorder->AtStep(steps);
    if (_player) _player->Feed(steps);
}

void ReplaySession::OnReplayedPress(ReplayPlayer::PressListener listener) {
    if (_player) _player->OnPress(std::move(listener));
}

bool ReplaySession::KeepRecording(long long steps, uint64_t stateHash) {
    // With no recording there is nothing to lose, so callers need not ask first.
    if (!_recorder) return true;
    std::string whyNot;
    if (_recorder->Finish(steps, stateHash, whyNot)) return true;
    std::cerr << "comfort-station: cannot write the replay: " << whyNot << "\n";
    return false;
}

int ReplaySession::End(long long steps, uint64_t stateHash) {
    if (_recorder) return KeepRecording(steps, stateHash) ? 0 : 1;
    if (!_player) return 0;
    // Only a window closed before the end stops a replay early: not a fault, nothing to compare.
    if (steps < _replay.steps) {
        std::cerr << "comfort-station: the replay stopped after " << steps << " of " << _replay.steps
                  << " steps; its end was not checked\n";
        return 0;
    }
    // Both the count and the hash have to match. With 5000 steps recorded, stopping at 4200 has
    // already returned 0 above; 5000 with another hash, or 5001 with any hash, counts as diverged.
    if (steps == _replay.steps && stateHash == _replay.stateHash) return 0;
    std::cerr << "comfort-station: the replay diverged: after " << steps << " steps the state hash is "
              << HexDigits(stateHash) << "; the recording had " << HexDigits(_replay.stateHash) << " after "
              << _replay.steps << " steps\n";
    return 1;
}

} // namespace App
