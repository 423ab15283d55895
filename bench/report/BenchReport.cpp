// bench_report OUT.json RESULTS.json...: gathers the medians of every benchmark program's JSON
// output, works out the ratios of each benchmark to its peer from the same run, and writes them
// with the machine they came from; prints the table the README keeps.
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;

namespace {

// One benchmark's median row, with its time already in milliseconds whatever unit the file used.
// The counters keep the names they have in the results.
struct Median {
    double ms = 0.0; // real time
    json counters;
};

// Any unit other than "ns", "us" and "s" passes through unchanged, which is right for "ms". For
// example 2,500,000 ns and 2,500 us both become 2.5.
double ToMs(double value, const std::string& unit) {
    if (unit == "ns") return value / 1e6;
    if (unit == "us") return value / 1e3;
    if (unit == "s") return value * 1e3;
    return value;
}

// Merges all files into one map, so benchmarks of different programs can be compared. If two files
// hold the same run name, the later file on the command line replaces the earlier entry. A file
// that is not valid JSON, or lacks "benchmarks", ends the program with an exception, as nothing
// here catches it.
std::map<std::string, Median> ReadMedians(const std::vector<std::string>& files) {
    std::map<std::string, Median> out;
    for (const auto& file : files) {
        std::ifstream in(file);
        json doc = json::parse(in);
        for (const auto& b : doc.at("benchmarks")) {
            // Rows of single runs carry no aggregate name and are skipped with the mean and
            // deviation rows, so a benchmark run without repetitions adds nothing to the map.
            if (b.value("aggregate_name", "") != "median") continue;
            Median m;
            m.ms = ToMs(b.at("real_time").get<double>(), b.value("time_unit", "ns"));
            // Counters sit beside the library's own fields in the same object, so every number not
            // excluded by name counts as one. A new numeric field of the library would appear
            // among the counters until it is listed here.
            for (const auto& [key, value] : b.items())
                if (value.is_number() && key != "real_time" && key != "cpu_time" && key != "iterations" &&
                    key != "repetitions" && key != "repetition_index" && key != "threads" && key != "family_index" &&
                    key != "per_family_instance_index")
                    m.counters[key] = value;
            // The run name lacks the "_median" ending that the row's "name" has, so the keys match
            // the names main looks up.
            out[b.at("run_name").get<std::string>()] = m;
        }
    }
    return out;
}

// Takes the first matching line, since the file repeats it for each processor. The + 2 skips the
// colon and the space after it. Where no line starts with "model name", the result is "unknown".
std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

// The first `words` words of a /proc file, single-spaced.
std::string ProcWords(const char* file, int words) {
    std::ifstream in(file);
    std::string word, out;
    // Stops early if the file has too few words or did not open, giving a shorter or empty string.
    // Reading by word also collapses the padding that /proc/meminfo puts before its number.
    for (int i = 0; i < words && in >> word; ++i) out += (out.empty() ? "" : " ") + word;
    return out;
}

// One row of the ratio table: each side is divided by its scale, then numerator by denominator,
// and the result is held against the target by the rule.
struct Ratio {
    std::string what;
    // A benchmark's median real time, or "benchmark#counter" for the median of one of its counters.
    std::string numerator, denominator;
    double numeratorScale = 1.0, denominatorScale = 1.0; // per-customer figures
    std::string rule;                                      // "<=", ">=" or "<"; "" for a figure only
    double target;
};

std::string Fixed(double v, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

} // namespace

// Returns 2 only for wrong usage. A missed target still returns 0, so a script has to read "met"
// in the JSON or the last line printed.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_report OUT.json RESULTS.json...\n";
        return 2;
    }
    std::vector<std::string> files(argv + 2, argv + argc);
    auto medians = ReadMedians(files);
    // Looks up a time by name, or a counter by "name#counter"; an unknown benchmark or counter
    // gives nothing. Without a '#', hash is npos and substr returns the whole name.
    auto ms = [&](const std::string& name) -> std::optional<double> {
        auto hash = name.find('#');
        auto it = medians.find(name.substr(0, hash));
        if (it == medians.end()) return std::nullopt;
        if (hash == std::string::npos) return it->second.ms;
        const json& counters = it->second.counters;
        auto counter = counters.find(name.substr(hash + 1));
        if (counter == counters.end() || !counter->is_number()) return std::nullopt;
        return counter->get<double>();
    };

    // Each line: how many times slower the numerator is than the denominator, from one run.
    const std::vector<Ratio> ratios = {
        {"--summary on a headless hour (processor time, in pairs)", "BM_HeadlessHourPair/iterations:1/repeats:15#with_summary_cpu_ms", "BM_HeadlessHourPair/iterations:1/repeats:15#without_summary_cpu_ms", 1, 1, "<=", 1.10},
        {"--summary on a headless hour (real time)", "BM_HeadlessHour/summary:1/iterations:1/repeats:15", "BM_HeadlessHour/summary:0/iterations:1/repeats:15", 1, 1, "", 0},
        {"frame per customer, 10,000 vs 1,000", "BM_Frame_WaitingCustomers/10000", "BM_Frame_WaitingCustomers/1000", 10000, 1000, "<=", 1.5},
        {"teardown at 4,000 in frames of that level", "BM_Teardown_WaitingCustomers/4000/iterations:1/manual_time", "BM_Frame_WaitingCustomers/4000", 1, 1, "<", 10},
        {"Boost.Signals2 vs broker, 1 subscriber", "BM_Broker_Signals2/1", "BM_Broker_Ours/1", 1, 1, ">=", 1.1},
        {"Boost.Signals2 vs broker, 10 subscribers", "BM_Broker_Signals2/10", "BM_Broker_Ours/10", 1, 1, ">=", 1.1},
        {"Signals2 (dummy mutex) vs broker, 1", "BM_Broker_Signals2DummyMutex/1", "BM_Broker_Ours/1", 1, 1, ">=", 1.1},
        {"Signals2 (dummy mutex) vs broker, 10", "BM_Broker_Signals2DummyMutex/10", "BM_Broker_Ours/10", 1, 1, ">=", 1.1},
        {"libsigc++-3.0 vs broker, 1 subscriber", "BM_Broker_Sigcpp3/1", "BM_Broker_Ours/1", 1, 1, ">=", 1.1},
        {"libsigc++-3.0 vs broker, 10 subscribers", "BM_Broker_Sigcpp3/10", "BM_Broker_Ours/10", 1, 1, ">=", 1.1},
        {"broker vs std::function loop, 10", "BM_Broker_Ours/10", "BM_Broker_StdFunctionLoop/10", 1, 1, "<=", 1.5},
        {"state machine fire vs Boost.MSM", "BM_Fire_Ours", "BM_Fire_BoostMsm", 1, 1, "<=", 1.05},
        {"customer machine build in fires", "BM_BuildCustomerMachine_SharedTable", "BM_Fire_Ours", 1, 1, "<=", 10},
    };

    json out;
    // The load as the report is written: the machine is shared, and the figures are its.
    out["machine"] = {{"cpu", CpuModel()},
                      {"cores", std::thread::hardware_concurrency()},
                      {"memory", ProcWords("/proc/meminfo", 3)},
                      {"load_average", ProcWords("/proc/loadavg", 3)}};
    // Set explicitly so that a report without entries holds {} here and [] for the ratios, not
    // null.
    out["medians"] = json::object();
    for (const auto& [name, m] : medians) out["medians"][name] = {{"real_time_ms", m.ms}, {"counters", m.counters}};
    out["ratios"] = json::array();
    bool allMet = true;
    std::cout << "| ratio (median, same run) | value | target | met |\n|---|---|---|---|\n";
    for (const Ratio& r : ratios) {
        auto a = ms(r.numerator), b = ms(r.denominator);
        // A missing side fails the whole report, even for a row without a rule, and the row is
        // left out of the JSON.
        if (!a || !b) {
            std::cout << "| " << r.what << " | missing | " << r.rule << " " << r.target << " | no |\n";
            allMet = false;
            continue;
        }
        // With 12 ms for 10,000 customers and 1 ms for 1,000, this is (12 / 10000) / (1 / 1000) =
        // 1.2, within a target of 1.5.
        double value = (*a / r.numeratorScale) / (*b / r.denominatorScale);
        if (r.rule.empty()) {
            out["ratios"].push_back({{"what", r.what}, {"numerator", r.numerator}, {"denominator", r.denominator},
                                     {"value", value}});
            std::cout << "| " << r.what << " | " << Fixed(value, 2) << " | - | - |\n";
            continue;
        }
        // Any rule other than "<=" and ">=" is taken as a strict "<".
        bool met = r.rule == "<=" ? value <= r.target : r.rule == ">=" ? value >= r.target : value < r.target;
        allMet = allMet && met;
        out["ratios"].push_back({{"what", r.what}, {"numerator", r.numerator}, {"denominator", r.denominator},
                                 {"value", value}, {"rule", r.rule}, {"target", r.target}, {"met", met}});
        std::cout << "| " << r.what << " | " << Fixed(value, 2) << " | " << r.rule << " " << r.target << " | "
                  << (met ? "yes" : "no") << " |\n";
    }

    json absolute;
    // Unlike a ratio, a missing figure is simply left out and does not affect allMet.
    auto put = [&](const std::string& key, const std::string& name, double scale = 1.0) {
        if (auto v = ms(name)) absolute[key] = *v * scale;
    };
    // These names include the suffixes the benchmark library builds from the registration, such as
    // "/iterations:1/repeats:15" and "/manual_time". Changing Iterations, Repetitions or
    // UseManualTime there means changing the names here and in the ratios.
    put("headless_hour_ms", "BM_HeadlessHour/summary:0/iterations:1/repeats:15");
    put("headless_hour_with_summary_ms", "BM_HeadlessHour/summary:1/iterations:1/repeats:15");
    put("cold_start_ms", "BM_ColdStart/manual_time");
    put("navmesh_build_ms", "BM_NavMeshBuild_Level1");
    put("teardown_4000_ms", "BM_Teardown_WaitingCustomers/4000/iterations:1/manual_time");
    for (const char* n : {"1000", "4000", "10000"}) {
        std::string name = std::string("BM_Frame_WaitingCustomers/").append(n);
        if (auto v = ms(name)) {
            absolute[std::string("frame_ms_").append(n)] = *v;
            absolute[std::string("frames_per_second_").append(n)] = 1000.0 / *v;
        }
        // count comes first because operator[] on the map would insert an empty entry for an
        // unknown name.
        if (medians.count(name) && medians[name].counters.contains("bytes_per_customer"))
            absolute[std::string("bytes_per_customer_").append(n)] = medians[name].counters["bytes_per_customer"];
    }
    out["absolute"] = absolute;
    std::cout << "\n| absolute (median) | value |\n|---|---|\n";
    // The JSON object sorts its keys as text, so rows come out alphabetically, with 10000 before
    // 4000, not in the order they were added.
    for (const auto& [key, value] : absolute.items())
        std::cout << "| " << key << " | " << Fixed(value.get<double>(), 3) << " |\n";
    std::cout << "\nmachine: " << out["machine"]["cpu"].get<std::string>() << ", " << out["machine"]["cores"]
              << " cores, " << out["machine"]["memory"].get<std::string>() << ", load "
              << out["machine"]["load_average"].get<std::string>() << "\n";
    std::ofstream(argv[1]) << out.dump(2) << "\n";
    std::cout << (allMet ? "every target met\n" : "some targets not met (see above)\n");
    return 0;
}
