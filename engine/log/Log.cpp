/*
 * Filters messages by one shared level and passes those that qualify to the installed sink, or to
 * standard error when none is set. A single mutex guards both level and sink, and stays locked
 * while the sink runs. The scoped capture is itself a client: it installs a sink that writes into
 * its own entries.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Logging may be called from the services' callback threads, so the sink is guarded.
std::mutex s_mutex;
LogLevel s_level = LogLevel::Info;
Log::Sink s_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
    }
    return "";
}
} // namespace

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(s_mutex);
    s_level = level;
}

LogLevel Log::GetLevel() {
    std::lock_guard lock(s_mutex);
    return s_level;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(s_mutex);
    s_sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(s_mutex);
    // Direct callers have not been through Format's check, so the level is tested here too. Off
    // needs its own test: with the level at Off, 4 < 4 is false.
    if (level < s_level || level == LogLevel::Off) return;
    if (s_sink) {
        // Called with s_mutex held, so a sink must not call back into Log: std::mutex is not
        // recursive.
        s_sink(level, message);
        return;
    }
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "spinbrawl: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

ScopedLogCapture::ScopedLogCapture(LogLevel level) : _previousLevel(Log::GetLevel()) {
    Log::SetLevel(level);
    Log::SetSink([this](LogLevel l, std::string_view m) { _entries.push_back({l, std::string(m)}); });
}

ScopedLogCapture::~ScopedLogCapture() {
    // The sink holds this, so it must go before _entries is destroyed.
    Log::SetSink({});
    Log::SetLevel(_previousLevel);
}

bool ScopedLogCapture::Contains(std::string_view text) const {
    for (const auto& e : _entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
