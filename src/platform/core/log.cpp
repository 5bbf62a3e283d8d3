/*
 * Passes log entries to a process-wide list of sinks, and to stderr when there are none or echo is
 * on. The level helpers all end in Log::Write, which builds one entry and hands it to the sinks in
 * the order they were added. FileLogSink appends entries to a file, and CapturingLogSink keeps
 * them in memory for queries. ScopedLogCapture registers a capturing sink for its own lifetime,
 * which also silences stderr unless echo is on.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace Platform {
namespace {

struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool echoToStderr = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteStderr(const LogEntry& entry) {
    // Passing data() to %s works because LevelName returns only string literals, which end in a
    // null character; a view into a longer text would not do.
    std::fprintf(stderr, "%s %s\n", Log::LevelName(entry.level).data(), entry.text.c_str());
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
        case LogLevel::Exception:
            return "EXCEPTION";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto& state = State();
    if (state.sinks.empty() || state.echoToStderr) {
        WriteStderr(entry);
    }
    // A sink may remove itself while writing; walk a snapshot.
    auto sinks = state.sinks;
    // The snapshot shares ownership, so a sink removed during the walk stays alive and still gets
    // this entry; one added meanwhile starts with the next entry.
    for (auto& sink : sinks) {
        sink->Write(entry);
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, error.what());
}
void Log::Exception(std::string_view text) {
    Write(LogLevel::Exception, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    State().sinks.push_back(std::move(sink));
}

// Matches by pointer and removes every occurrence, so a sink added twice goes in one call; an
// unknown sink changes nothing.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetEchoToStderr(bool echo) {
    State().echoToStderr = echo;
}

FileLogSink::~FileLogSink() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

void FileLogSink::Write(const LogEntry& entry) {
    if (file == nullptr) {
        // Opened on demand in append mode, so earlier contents stay. If opening fails, this entry
        // is not written here and the next one tries again.
        file = std::fopen(path.c_str(), "a");
    }
    if (file != nullptr) {
        std::fprintf(file, "%s %s\n", Log::LevelName(entry.level).data(), entry.text.c_str());
        // Flushed per entry, so lines already logged survive a crash of the process.
        std::fflush(file);
    }
}

void CapturingLogSink::Write(const LogEntry& entry) {
    entries.push_back(entry);
}

// The whole text must be equal; ContainsFragment is the one that finds a part.
bool CapturingLogSink::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text == text; });
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool CapturingLogSink::ContainsFragment(std::string_view fragment) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    });
}

size_t CapturingLogSink::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                             [&](const LogEntry& e) { return e.level == level; }));
}

ScopedLogCapture::ScopedLogCapture() : sink(std::make_shared<CapturingLogSink>()) {
    Log::AddSink(sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink);
}

}  // namespace Platform
