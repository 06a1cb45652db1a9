#include "services/Internal/Analytics/AnalyticsJsonLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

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
    char text[80]; // room for every field at any int value, so the compiler can see nothing is cut
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

/// Appends the whole text straight to the file (no buffer of ours holds it back), or reports why
/// not. On failure the file is
/// cut back to its old length, so a half line never joins the next one.
bool AppendAll(const std::filesystem::path& path, std::string_view text, std::string& why) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        why = std::strerror(errno);
        return false;
    }
    const off_t before = ::lseek(file, 0, SEEK_END);
    std::size_t done = 0;
    errno = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    bool ok = done == text.size();
    if (!ok) why = std::strerror(errno != 0 ? errno : ENOSPC);
    // Best effort: a file that cannot even be cut back is past helping.
    if (!ok && before >= 0) (void)!::ftruncate(file, before);
    if (::close(file) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    return ok;
}

} // namespace

AnalyticsJsonLines::AnalyticsJsonLines(std::optional<std::filesystem::path> path, std::uintmax_t maxBytes)
    : _maxBytes(maxBytes) {
    if (path) {
        _path = *path;
    } else if (const auto directory = engine::DataDirectory::Path()) {
        _path = *directory / FILE_NAME;
    }
}

void AnalyticsJsonLines::Init(const AnalyticsConfig&) {}

void AnalyticsJsonLines::StartLevel(std::string_view level) { Append({{"kind", "start"}, {"level", level}}); }

void AnalyticsJsonLines::FinishLevel(std::string_view level) { Append({{"kind", "finish"}, {"level", level}}); }

void AnalyticsJsonLines::FailLevel(std::string_view level, std::string_view failCause) {
    Append({{"kind", "fail"}, {"level", level}, {"cause", failCause}});
}

void AnalyticsJsonLines::CustomEvent(std::string_view eventId, std::string_view info) {
    engine::Json line = {{"kind", "custom"}, {"event", eventId}};
    // No info, no parameters; otherwise one, keyed by the event itself.
    if (!info.empty()) line["parameters"] = engine::Json{{std::string(eventId), info}};
    Append(std::move(line));
}

void AnalyticsJsonLines::Append(engine::Json fields) {
    if (_path.empty()) {
        Failed("no data directory");
        return;
    }
    engine::Json line = {{"time", UtcNow()}};
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Invalid UTF-8 in a reported text becomes U+FFFD rather than losing the line.
    const std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";

    std::error_code ec;
    std::filesystem::create_directories(_path.parent_path(), ec);
    const std::uintmax_t size = std::filesystem::file_size(_path, ec);
    if (!ec && size > 0 && size + text.size() > _maxBytes) {
        std::filesystem::path older = _path;
        older += OLDER_SUFFIX;
        std::filesystem::rename(_path, older, ec);
        if (ec) {
            Failed("cannot move it to " + older.string() + ": " + ec.message());
            return;
        }
    }
    std::string why;
    if (!AppendAll(_path, text, why)) Failed(why);
}

void AnalyticsJsonLines::Failed(std::string_view why) {
    if (_failureLogged) return;
    _failureLogged = true;
    engine::Log::Warning("[VeltoMob] analytics: cannot write ", _path.empty() ? std::string("the report file") : _path.string(),
                         " (", why, "); reports are not kept");
}

} // namespace Velto::Mob::Internal::Analytics
