#include "services/Internal/Analytics/AnalyticsJsonLines.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/DataDirectory.h"

namespace Velto::Mob::Internal::Analytics {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

AnalyticsJsonLines::AnalyticsJsonLines(std::optional<std::filesystem::path> path) {
    if (path) {
        _path = *path;
    } else if (const auto directory = engine::DataDirectory::Path()) {
        _path = *directory / FILE_NAME;
    }
}

void AnalyticsJsonLines::Init(const AnalyticsConfig& config) {
    _appId = config.appId;
    _channel = config.channel;
    Append({{"kind", "start"}, {"appId", _appId}, {"channel", _channel}});
}

void AnalyticsJsonLines::StartLevel(std::string_view level) { Append({{"kind", "levelBegin"}, {"level", level}}); }

void AnalyticsJsonLines::FinishLevel(std::string_view level) { Append({{"kind", "levelCompleted"}, {"level", level}}); }

void AnalyticsJsonLines::FailLevel(std::string_view level, std::string_view failCause) {
    Append({{"kind", "levelFailed"}, {"level", level}, {"cause", failCause}});
}

void AnalyticsJsonLines::CustomEvent(std::string_view eventId, std::string_view info) {
    nlohmann::json line = {{"kind", "event"}, {"event", eventId}};
    // No info, no parameters; otherwise one, keyed by the event itself.
    line["parameters"] = info.empty() ? nlohmann::json::object() : nlohmann::json{{std::string(eventId), info}};
    Append(line);
}

void AnalyticsJsonLines::Append(const nlohmann::json& fields) {
    if (_path.empty()) {
        if (!_failureLogged) engine::Log::Warning("analytics: no data directory; reports are not kept");
        _failureLogged = true;
        return;
    }
    nlohmann::json line = {{"time", UtcNow()}};
    line.update(fields);
    std::error_code ignored;
    if (std::filesystem::file_size(_path, ignored) >= MAX_FILE_BYTES && !ignored) {
        std::filesystem::path older = _path;
        older += ".1";
        std::filesystem::rename(_path, older, ignored);
    }
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::FILE* file = std::fopen(_path.c_str(), "ab");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr) written = (std::fclose(file) == 0) && written;
    if (!written && !_failureLogged) {
        engine::Log::Warning("analytics: cannot write ", _path.string(), "; reports are not kept");
        _failureLogged = true;
    }
}

} // namespace Velto::Mob::Internal::Analytics
