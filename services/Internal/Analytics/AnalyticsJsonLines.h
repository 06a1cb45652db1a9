#pragma once
// Analytics a desktop player can read: each report is one line of JSON appended to
// analytics.jsonl in the data directory and flushed at once:
//   {"time":"2026-12-26T06:16:23.120Z","kind":"start","level":"12"}
//   {"time":...,"kind":"fail","level":"12","cause":""}
//   {"time":...,"kind":"custom","event":"Revive","parameters":{"Revive":"lv_12"}}
// kind is start, finish, fail or custom; a custom event without info has no parameters. When a
// line would take the file past MAX_FILE_BYTES, the file moves to analytics.jsonl.1 (replacing the
// older one) and a new one begins, so each stays within the limit (a line longer than the limit
// gets a file of its own) and the newest reports are always kept. A file
// that cannot be written (a full disk, no right to write) is logged once, the half-written line
// is taken back, and play goes on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/Json.h"
#include "services/Internal/Analytics/IAnalytics.h"

namespace Velto::Mob::Internal::Analytics {

class AnalyticsJsonLines : public IAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* OLDER_SUFFIX = ".1";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    /// Writes into the data directory's file, or into `path` when one is given; `maxBytes` is the
    /// size past which the file is rotated.
    explicit AnalyticsJsonLines(std::optional<std::filesystem::path> path = std::nullopt,
                                std::uintmax_t maxBytes = MAX_FILE_BYTES);

    /// The service's app id and channel are the analytics back end's business; the file keeps
    /// only what the game reports.
    void Init(const AnalyticsConfig& config) override;
    void StartLevel(std::string_view level) override;
    void FinishLevel(std::string_view level) override;
    void FailLevel(std::string_view level, std::string_view failCause) override;
    void CustomEvent(std::string_view eventId, std::string_view info) override;

    const std::filesystem::path& Path() const { return _path; }

private:
    void Append(engine::Json fields);
    /// Logs the first failure only; a long session on a full disk must not flood the log.
    void Failed(std::string_view why);

    std::filesystem::path _path;
    std::uintmax_t _maxBytes;
    bool _failureLogged = false;
};

} // namespace Velto::Mob::Internal::Analytics
