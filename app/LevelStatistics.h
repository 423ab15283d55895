#pragma once
// Each level's statistics, kept in "<level>_stats.json" in the data folder beside (never in) the
// level save: customers served, missed and taken by the joker, income and spending, in all and
// for each minute of game time played in that level, over every visit. Followed from the
// broker's events; written whole through a rename when the level is left, when the game pauses
// and at the end of a run. A file that cannot be read, or holds a value out of range, is set aside
// and the level starts afresh. The file keeps the totals and only the most recent kMinutesKept
// minutes, so that it stays small however long the level is played.
#include <engine/flow/Disposable.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class JsonValue;
class MessageBroker;
} // namespace Engine

namespace App {

struct LevelTally {
    int64_t served = 0;
    int64_t missed = 0;
    int64_t takenByJoker = 0;
    int64_t income = 0;
    int64_t spending = 0;

    bool operator==(const LevelTally&) const = default;
};

struct LevelStatisticsRecord {
    // Bounds a file must keep to (larger would be an edited file): about 300 years of play, and
    // counts no game reaches; additions stop at them rather than overflow.
    static constexpr double kMaxSeconds = 1e10;
    static constexpr int64_t kMaxCount = 1'000'000'000'000'000;
    // About 100 bytes each in the file (170 with every count at its bound): it stays below
    // 130 KiB, far below the 1 MiB a save may weigh.
    static constexpr size_t kMinutesKept = 720;

    // Game seconds played in the level.
    double seconds = 0.0;
    LevelTally total;
    // The game minute (counted from the level's first) that minutes[0] is.
    int64_t firstMinute = 0;
    // One tally for each game minute from firstMinute on, at most kMinutesKept of them.
    std::vector<LevelTally> minutes;
};

void Read(const Engine::JsonValue& value, LevelTally& tally);
void Read(const Engine::JsonValue& value, LevelStatisticsRecord& record);

class LevelStatistics {
public:
    static constexpr double kMinute = 60.0;

    LevelStatistics() = default;
    // Its handlers go with it: the broker may outlive it.
    ~LevelStatistics() { _subscriptions.Dispose(); }
    LevelStatistics(const LevelStatistics&) = delete;
    LevelStatistics& operator=(const LevelStatistics&) = delete;

    void Subscribe(Engine::MessageBroker& broker);
    // Writes the level being played, if any.
    void Save();

    const std::string& Level() const { return _level; }
    // The level being played, with the time up to now.
    LevelStatisticsRecord Current() const;

private:
    void Enter(const std::string& level);
    double Seconds() const;
    // Adds to the total and to the minute being played.
    void Count(const LevelTally& added);

    Engine::CompositeDisposable _subscriptions;
    std::string _level;
    LevelStatisticsRecord _record;
    // Game time when the level was entered, and what the record held then.
    double _enteredAt = 0.0;
    double _secondsBefore = 0.0;
};

} // namespace App
