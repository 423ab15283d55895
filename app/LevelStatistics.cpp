/*
 * Keeps tallies for the level being played, one for the whole level and one for each recent
 * minute, in a file per level. Entering a level saves the one before, loads the new record and
 * restarts the clock; each event then adds a small tally to the total and to the current minute.
 * Before the first level is entered, counting and saving do nothing. Time is not accumulated step
 * by step: it is the loaded seconds plus the time since entry, worked out when asked for.
 */
#include "LevelStatistics.h"

#include "Guarded.h"

#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Levels.h"
#include "Model/DataManaging/SaveLoader.h"

#include <engine/content/Json.h>
#include <engine/content/JsonValue.h>
#include <engine/core/Log.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>

#include <algorithm>
#include <cmath>

namespace App {

namespace {

std::string FileName(const std::string& level) {
    return "/" + level + "_stats";
}

// The keys have to match those that Read takes back from the file.
Engine::OrderedJson TallyJson(const LevelTally& t) {
    return {{"served", t.served},
            {"missed", t.missed},
            {"takenByJoker", t.takenByJoker},
            {"income", t.income},
            {"spending", t.spending}};
}

using Record = LevelStatisticsRecord;

// Never past the bound, whatever is added (a count is at most kMaxCount, an addition an int).
void Add(int64_t& to, int64_t added) {
    // The lower bound holds as well: a negative amount can reduce a count, but not below zero.
    to = std::clamp<int64_t>(to + added, 0, Record::kMaxCount);
}

void Add(LevelTally& to, const LevelTally& added) {
    Add(to.served, added.served);
    Add(to.missed, added.missed);
    Add(to.takenByJoker, added.takenByJoker);
    Add(to.income, added.income);
    Add(to.spending, added.spending);
}

// Makes minute the last one kept, dropping the oldest beyond kMinutesKept.
void KeepUpTo(Record& r, int64_t minute) {
    // Entry i stands for minute firstMinute + i, so this is one past the last minute kept.
    const int64_t end = r.firstMinute + static_cast<int64_t>(r.minutes.size());
    if (minute < end) return;
    // Were kMinutesKept 3, with minutes 0 to 2 held and minute 5 wanted, the first would become 3,
    // all three old entries would go, and the resize would make 3, 4 and 5. The max keeps the
    // window from moving back while it is still filling.
    const int64_t first = std::max(r.firstMinute, minute - static_cast<int64_t>(Record::kMinutesKept) + 1);
    // After a long gap the window may move further than there are entries, so no more are erased
    // than exist.
    const auto dropped =
        static_cast<size_t>(std::min(first - r.firstMinute, static_cast<int64_t>(r.minutes.size())));
    r.minutes.erase(r.minutes.begin(), r.minutes.begin() + static_cast<long>(dropped));
    r.firstMinute = first;
    // Minutes in which nothing was counted get default entries too, so the index stays tied to the
    // time.
    r.minutes.resize(static_cast<size_t>(minute - first + 1));
}

} // namespace

void Read(const Engine::JsonValue& value, LevelTally& t) {
    Engine::JsonObject o(value);
    o.ReadInRange("served", t.served, int64_t{0}, Record::kMaxCount);
    o.ReadInRange("missed", t.missed, int64_t{0}, Record::kMaxCount);
    o.ReadInRange("takenByJoker", t.takenByJoker, int64_t{0}, Record::kMaxCount);
    o.ReadInRange("income", t.income, int64_t{0}, Record::kMaxCount);
    o.ReadInRange("spending", t.spending, int64_t{0}, Record::kMaxCount);
    o.Finish();
}

void Read(const Engine::JsonValue& value, LevelStatisticsRecord& r) {
    Engine::JsonObject o(value);
    o.ReadInRange("seconds", r.seconds, 0.0, Record::kMaxSeconds);
    o.Read("total", r.total);
    // The seconds have to be read before this, since they set the highest first minute allowed.
    const auto lastMinute = static_cast<int64_t>(r.seconds / LevelStatistics::kMinute);
    o.ReadInRange("firstMinute", r.firstMinute, int64_t{0}, lastMinute);
    o.Read("minutes", r.minutes);
    o.Finish();
    // An older file may keep every minute: the most recent ones stay.
    if (r.minutes.size() > Record::kMinutesKept) {
        const size_t dropped = r.minutes.size() - Record::kMinutesKept;
        r.minutes.erase(r.minutes.begin(), r.minutes.begin() + static_cast<long>(dropped));
        // Moves on by as many entries as were dropped, so that each one left still stands for its
        // own minute.
        r.firstMinute += static_cast<int64_t>(dropped);
    }
}

void LevelStatistics::Subscribe(Engine::MessageBroker& broker) {
    // The handlers are generic lambdas, from which no event type can be deduced, so an empty tag
    // value carries it.
    auto on = [&](auto tag, auto handler) {
        using Event = typename decltype(tag)::type;
        _subscriptions.Add(
            broker.Receive<Event>().Subscribe(Guarded("Level statistics", std::move(handler))));
    };
    on(std::type_identity<Events::Levels::LevelLoadedEvent>{}, [this](const auto& e) { Enter(e.SceneName); });
    // Each payment counts as one customer served, whatever its amount.
    on(std::type_identity<Events::Economics::AddCurrencyEvent>{},
       [this](const auto& e) { Count({.served = 1, .income = e.Amount}); });
    on(std::type_identity<Events::Economics::SpendCurrencyEvent>{},
       [this](const auto& e) { Count({.spending = e.Amount}); });
    on(std::type_identity<Events::CustomerCycle::CustomerMissedEvent>{},
       [this](const auto&) { Count({.missed = 1}); });
    on(std::type_identity<Events::CustomerCycle::CustomerTakenByJokerEvent>{},
       [this](const auto&) { Count({.takenByJoker = 1}); });
}

void LevelStatistics::Enter(const std::string& level) {
    // Has to come before _level and _record change, or the counts since the last save of the level
    // being left would be lost.
    Save();
    _level = level;
    // Statistics hold no progress: a file that cannot be opened leaves the level to start afresh.
    _record =
        Model::DataManaging::SaveLoader()
            .LoadRecord<LevelStatisticsRecord>(FileName(level), Model::DataManaging::Unopenable::UseDefaults)
            .value_or(LevelStatisticsRecord{});
    // The loaded time stays fixed as the base for Seconds; _record.seconds is not updated during
    // play, and Current fills it in on a copy.
    _secondsBefore = _record.seconds;
    _enteredAt = Engine::Time::TotalTime();
}

double LevelStatistics::Seconds() const {
    // The cap keeps the time that Save writes within the range Read asks for.
    return std::min(Record::kMaxSeconds, _secondsBefore + (Engine::Time::TotalTime() - _enteredAt));
}

LevelStatisticsRecord LevelStatistics::Current() const {
    LevelStatisticsRecord now = _record;
    now.seconds = Seconds();
    return now;
}

void LevelStatistics::Count(const LevelTally& added) {
    if (_level.empty()) return;
    Add(_record.total, added);
    // An edited file may put its first minute after the time played: it counts there.
    const int64_t minute = std::max(static_cast<int64_t>(Seconds() / kMinute), _record.firstMinute);
    // Has to run before the indexing below: it guarantees an entry for this minute, which the max
    // above has kept from falling before the first.
    KeepUpTo(_record, minute);
    Add(_record.minutes[static_cast<size_t>(minute - _record.firstMinute)], added);
}

void LevelStatistics::Save() {
    if (_level.empty()) return;
    const LevelStatisticsRecord now = Current();
    Engine::OrderedJson j;
    // Rounded to the millisecond: 12.34567 is written as 12.346.
    j["seconds"] = std::round(now.seconds * 1000.0) / 1000.0;
    j["total"] = TallyJson(now.total);
    j["firstMinute"] = now.firstMinute;
    // Set explicitly so that a level with no minutes yet writes an empty array instead of null.
    j["minutes"] = Engine::OrderedJson::array();
    for (const LevelTally& minute : now.minutes)
        j["minutes"].push_back(TallyJson(minute));
    Model::DataManaging::SaveLoader().SaveText(FileName(_level), j.dump(1) + "\n");
}

} // namespace App
