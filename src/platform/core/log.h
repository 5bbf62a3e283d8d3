#pragma once
// The engine's log: information, warning, error and exception forms. Messages go to every installed
// sink; with none installed they go to stderr. Tests install a CapturingLogSink and read the exact
// texts back.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // The exception form: the text is the exception's message.
    static void Exception(const std::exception& error);
    static void Exception(std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Also write to stderr while sinks are installed (default: only when there are none).
    static void SetEchoToStderr(bool echo);

    static std::string_view LevelName(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view text);
};

// Writes "LEVEL text" lines to a file (the log file in the data folder), appending. The file is
// created with the first line, so a run that logs nothing leaves no empty file behind.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(std::string path) : path(std::move(path)) {}
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    void Write(const LogEntry& entry) override;

private:
    std::string path;
    std::FILE* file = nullptr;
};

// Records every entry; installed for its lifetime by ScopedLogCapture.
class CapturingLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& Entries() const { return entries; }
    // True when some entry of that level (any level when omitted) has exactly this text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // True when some entry's text contains the fragment.
    bool ContainsFragment(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
};

class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink& Sink() { return *sink; }
    const CapturingLogSink* operator->() const { return sink.get(); }

private:
    std::shared_ptr<CapturingLogSink> sink;
};

}  // namespace Platform
