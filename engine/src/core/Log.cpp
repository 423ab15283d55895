#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {
std::vector<std::shared_ptr<ILogSink>>& Sinks() {
    static std::vector<std::shared_ptr<ILogSink>> sinks;
    return sinks;
}
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void ConsoleLogSink::Write(const LogEntry& entry) {
    std::fprintf(stderr, "[%s] %s\n", ToString(entry.level), entry.message.c_str());
}

std::vector<std::string> CapturingLogSink::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

size_t CapturingLogSink::Count(LogLevel level) const {
    return std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; });
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry entry{level, std::string(message)};
    // A sink may be removed while writing; iterate a copy.
    auto sinks = Sinks();
    for (auto& sink : sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) { Sinks().push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CapturingLogSink>()) { Log::AddSink(_sink); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(_sink); }

} // namespace Engine
