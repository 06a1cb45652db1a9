#pragma once
// Levelled logging to standard error. Game code logs errors and carries on; tests may install a
// sink to see what was logged.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Messages below this level are dropped. Default: Info.
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();

    /// Replaces standard error as the destination; an empty sink restores it. The sink must stay
    /// callable until it is replaced.
    static void SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args> static void Debug(const Args&... args) { Format(LogLevel::Debug, args...); }
    template <typename... Args> static void Info(const Args&... args) { Format(LogLevel::Info, args...); }
    template <typename... Args> static void Warning(const Args&... args) { Format(LogLevel::Warning, args...); }
    template <typename... Args> static void Error(const Args&... args) { Format(LogLevel::Error, args...); }

private:
    template <typename... Args> static void Format(LogLevel level, const Args&... args) {
        if (level < GetLevel()) return;
        if constexpr (sizeof...(Args) == 1 && (std::is_convertible_v<Args, std::string_view> && ...)) {
            Write(level, std::string_view(args...));
        } else {
            std::ostringstream out;
            (out << ... << args);
            Write(level, out.str());
        }
    }
};

/// Collects messages for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(LogLevel level = LogLevel::Debug);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string message;
    };
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    LogLevel _previousLevel;
};

} // namespace engine
