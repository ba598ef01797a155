/*
 * Flattens each message to one line and passes it to a single process-wide sink, or to stderr when
 * that sink is empty. A capture installs itself as the sink and puts the former one back when
 * destroyed, so nested captures must end in reverse order. One mutex guards the sink and stays
 * locked while it runs, so a sink must not write to the log itself.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

std::mutex& SinkMutex() {
    // Built on first use, so logging also works while other static objects are being initialised.
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// A report pasted into a line (SQLite's check, a library's message) may hold line breaks; a
// log read line by line must not split one entry in two.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    bool broken = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            broken = true;
            continue;
        }
        // A run of breaks becomes one separator, and only between texts: "a\r\n\nb" gives "a; b",
        // while leading and trailing breaks vanish.
        if (broken && !line.empty())
            line += "; ";
        broken = false;
        line += c;
    }
    return line;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    LogLine line{level, OneLine(text)};
    if (CurrentSink()) {
        CurrentSink()(line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    }
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

LogCapture::LogCapture() {
    {
        // The lock ends with this block because SetSink takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(SinkMutex());
        previous_ = CurrentSink();
    }
    // The sink holds this object's address, which is why a capture cannot be copied.
    Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : lines_)
        texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    // Compares whole lines after flattening, so "load" does not count "load failed".
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace Engine
