#pragma once
// Analytics a desktop player can read: each report is one line of JSON appended to
// analytics.jsonl in the data directory and flushed at once. Past MAX_FILE_BYTES the file moves
// to analytics.jsonl.1 (replacing the older one) and a new one begins, so the record stays small.
// A file that cannot be written is logged once and play goes on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "services/Internal/Analytics/IAnalytics.h"

namespace Velto::Mob::Internal::Analytics {

class AnalyticsJsonLines : public IAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    /// Writes into the data directory's file, or into `path` when one is given.
    explicit AnalyticsJsonLines(std::optional<std::filesystem::path> path = std::nullopt);

    void Init(const AnalyticsConfig& config) override;
    void StartLevel(std::string_view level) override;
    void FinishLevel(std::string_view level) override;
    void FailLevel(std::string_view level, std::string_view failCause) override;
    void CustomEvent(std::string_view eventId, std::string_view info) override;

    const std::filesystem::path& Path() const { return _path; }

private:
    void Append(const nlohmann::json& line);

    std::filesystem::path _path;
    std::string _appId;
    std::string _channel;
    bool _failureLogged = false;
};

} // namespace Velto::Mob::Internal::Analytics
