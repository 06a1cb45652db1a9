#pragma once
// What the analytics layer asks of an analytics service: level progress and custom events.
#include <string_view>

#include "services/Internal/Analytics/AnalyticsConfig.h"

namespace Velto::Mob::Internal::Analytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Init(const AnalyticsConfig& config) = 0;
    virtual void StartLevel(std::string_view level) = 0;
    virtual void FinishLevel(std::string_view level) = 0;
    virtual void FailLevel(std::string_view level, std::string_view failCause) = 0;
    /// An empty info sends the event without parameters; otherwise with one parameter keyed by
    /// the event id whose value is info.
    virtual void CustomEvent(std::string_view eventId, std::string_view info) = 0;
};

} // namespace Velto::Mob::Internal::Analytics
