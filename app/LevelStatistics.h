#pragma once
// Each level's statistics, kept in "<level>_stats.json" in the data folder beside (never in) the
// level save: customers served, missed and taken by the joker, income and spending, in all and
// for each minute of game time played in that level, over every visit. Followed from the
// broker's events; written whole through a rename when the level is left, when the game pauses
// and at the end of a run. A file that cannot be read is set aside and the level starts afresh.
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
    // Game seconds played in the level.
    double seconds = 0.0;
    LevelTally total;
    // One tally for each game minute played, the first minute first.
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
    template <class F> void Count(F&& add);

    Engine::CompositeDisposable _subscriptions;
    std::string _level;
    LevelStatisticsRecord _record;
    // Game time when the level was entered, and what the record held then.
    double _enteredAt = 0.0;
    double _secondsBefore = 0.0;
};

} // namespace App
