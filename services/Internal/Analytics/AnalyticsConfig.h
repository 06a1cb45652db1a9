#pragma once
// The analytics part of the services' settings: which service, the app's id and channel there.
#include <string>

namespace Velto::Mob::Internal::Analytics {

enum class AnalyticsVendor { None = 0, TalkingData = 1, Umeng = 2, DataRangers = 3 };

struct AnalyticsConfig {
    AnalyticsVendor vender = AnalyticsVendor::None;
    std::string appId;
    std::string channel;
    std::string appName; ///< not read
};

} // namespace Velto::Mob::Internal::Analytics
