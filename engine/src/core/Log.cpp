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

namespace {
constexpr size_t kMaxConsoleBytes = 4096;

// One entry as the console shows it: no control character reaches the terminal, and a line
// break starts an indented continuation, so that every line that starts with "[" is an entry of
// its own and text from a file can never forge one.
std::string ConsoleText(std::string_view message) {
    std::string out;
    for (unsigned char c : message.substr(0, kMaxConsoleBytes)) {
        if (c == '\n') {
            out += "\n    ";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (message.size() > kMaxConsoleBytes)
        out += " ... (" + std::to_string(message.size() - kMaxConsoleBytes) + " bytes more)";
    return out;
}
} // namespace

std::string ConsoleLogSink::Line(const LogEntry& entry) {
    return "[" + std::string(ToString(entry.level)) + "] " + ConsoleText(entry.message) + "\n";
}

void ConsoleLogSink::Write(const LogEntry& entry) {
    std::fputs(Line(entry).c_str(), stderr);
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
