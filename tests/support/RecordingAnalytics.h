#pragma once
// An analytics implementation for tests: it keeps every report in order, so that a test can
// check what the game reported through the services.
#include <string>
#include <string_view>
#include <vector>

#include "services/Internal/Analytics/IAnalytics.h"

class RecordingAnalytics : public Velto::Mob::Internal::Analytics::IAnalytics {
public:
    enum class Kind { Init, Started, Finished, Failed, Custom };
    struct Report {
        Kind kind;
        std::string id;   ///< the level for level reports, the event id for custom ones
        std::string info; ///< the failure cause, or a custom event's info
    };

    const std::vector<Report>& Reports() const { return _reports; }
    int Count(Kind kind, std::string_view id) const {
        int count = 0;
        for (const Report& r : _reports)
            if (r.kind == kind && r.id == id) ++count;
        return count;
    }

    void Init(const Velto::Mob::Internal::Analytics::AnalyticsConfig& config) override {
        _reports.push_back({Kind::Init, config.appId, config.channel});
    }
    void StartLevel(std::string_view level) override { _reports.push_back({Kind::Started, std::string(level), {}}); }
    void FinishLevel(std::string_view level) override { _reports.push_back({Kind::Finished, std::string(level), {}}); }
    void FailLevel(std::string_view level, std::string_view failCause) override {
        _reports.push_back({Kind::Failed, std::string(level), std::string(failCause)});
    }
    void CustomEvent(std::string_view eventId, std::string_view info) override {
        _reports.push_back({Kind::Custom, std::string(eventId), std::string(info)});
    }

private:
    std::vector<Report> _reports;
};
