#include "LevelStatistics.h"

#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Levels.h"
#include "Model/DataManaging/SaveLoader.h"

#include <engine/content/Files.h>
#include <engine/content/Json.h>
#include <engine/content/JsonValue.h>
#include <engine/core/Log.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/Time.h>

#include <cmath>

namespace App {

namespace {

std::string FileName(const std::string& level) {
    return "/" + level + "_stats";
}

Engine::OrderedJson TallyJson(const LevelTally& t) {
    return {{"served", t.served},
            {"missed", t.missed},
            {"takenByJoker", t.takenByJoker},
            {"income", t.income},
            {"spending", t.spending}};
}

} // namespace

void Read(const Engine::JsonValue& value, LevelTally& t) {
    Engine::JsonObject o(value);
    o.Read("served", t.served);
    o.Read("missed", t.missed);
    o.Read("takenByJoker", t.takenByJoker);
    o.Read("income", t.income);
    o.Read("spending", t.spending);
    o.Finish();
}

void Read(const Engine::JsonValue& value, LevelStatisticsRecord& r) {
    Engine::JsonObject o(value);
    o.Read("seconds", r.seconds);
    o.Read("total", r.total);
    o.Read("minutes", r.minutes);
    o.Finish();
    if (!std::isfinite(r.seconds) || r.seconds < 0.0) r.seconds = 0.0;
}

void LevelStatistics::Subscribe(Engine::MessageBroker& broker) {
    _subscriptions.Add(broker.Receive<Events::Levels::LevelLoadedEvent>().Subscribe(
        [this](const auto& e) { Enter(e.SceneName); }));
    _subscriptions.Add(broker.Receive<Events::Economics::AddCurrencyEvent>().Subscribe([this](const auto& e) {
        Count([&](LevelTally& t) {
            ++t.served;
            t.income += e.Amount;
        });
    }));
    _subscriptions.Add(broker.Receive<Events::Economics::SpendCurrencyEvent>().Subscribe(
        [this](const auto& e) { Count([&](LevelTally& t) { t.spending += e.Amount; }); }));
    _subscriptions.Add(broker.Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe(
        [this](const auto&) { Count([](LevelTally& t) { ++t.missed; }); }));
    _subscriptions.Add(broker.Receive<Events::CustomerCycle::CustomerTakenByJokerEvent>().Subscribe(
        [this](const auto&) { Count([](LevelTally& t) { ++t.takenByJoker; }); }));
}

void LevelStatistics::Enter(const std::string& level) {
    Save();
    _level = level;
    _record = Model::DataManaging::SaveLoader()
                  .LoadRecord<LevelStatisticsRecord>(FileName(level))
                  .value_or(LevelStatisticsRecord{});
    _secondsBefore = _record.seconds;
    _enteredAt = Engine::Time::TotalTime();
}

double LevelStatistics::Seconds() const {
    return _secondsBefore + (Engine::Time::TotalTime() - _enteredAt);
}

LevelStatisticsRecord LevelStatistics::Current() const {
    LevelStatisticsRecord now = _record;
    now.seconds = Seconds();
    return now;
}

template <class F> void LevelStatistics::Count(F&& add) {
    if (_level.empty()) return;
    add(_record.total);
    const auto minute = static_cast<size_t>(std::floor(Seconds() / kMinute));
    if (_record.minutes.size() <= minute) _record.minutes.resize(minute + 1);
    add(_record.minutes[minute]);
}

void LevelStatistics::Save() {
    if (_level.empty()) return;
    const LevelStatisticsRecord now = Current();
    Engine::OrderedJson j;
    j["seconds"] = std::round(now.seconds * 1000.0) / 1000.0;
    j["total"] = TallyJson(now.total);
    j["minutes"] = Engine::OrderedJson::array();
    for (const LevelTally& minute : now.minutes)
        j["minutes"].push_back(TallyJson(minute));
    const auto path = Model::DataManaging::SaveLoader::PathOf(FileName(_level));
    if (!path) return;
    Engine::FileReplaceResult r = Engine::ReplaceFile(*path, j.dump(1) + "\n");
    if (!r.replaced)
        Engine::Log::Error("Cannot save " + path->string() + ": " + r.step + ": " + r.reason +
                           "; the previous statistics are kept");
}

} // namespace App
