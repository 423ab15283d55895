#pragma once
// Engine log: three levels delivered to every registered sink.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[level] message" lines to standard error.
class ConsoleLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override;
    // The text written for an entry: control characters escaped, continuation lines indented,
    // cut after a few kilobytes.
    static std::string Line(const LogEntry& entry);
};

// Keeps every entry in memory; tests read them back.
class CapturingLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override { _entries.push_back(entry); }
    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
};

// Adds a capturing sink for its lifetime.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink& Sink() { return *_sink; }
    CapturingLogSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<CapturingLogSink> _sink;
};

} // namespace Engine
