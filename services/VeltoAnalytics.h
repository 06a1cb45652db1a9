#pragma once
// The analytics layer behind the services' facade: level progress and custom events go to the
// analytics implementation in use, and every start-up of the services counts one app launch.
#include <memory>
#include <string_view>

#include "services/Internal/Analytics/AnalyticsConfig.h"
#include "services/Internal/Analytics/IAnalytics.h"

namespace Velto::Mob {

class VeltoAnalytics {
public:
    static constexpr std::string_view PREFS_LAUNCH_COUNT = "VeltoMob_AppLaunchCount";

    static bool IsInited() { return s_inited; }
    /// Throws for a missing configuration; vendor None leaves analytics off and uninitialised.
    static void Init(const Internal::Analytics::AnalyticsConfig* config);
    /// Makes the implementation of this platform: the JSON-lines file in the data directory.
    static void CreateImplementation();
    static bool IsEnabled() { return s_implementation != nullptr; }

    static void OnGameStarted(std::string_view level);
    static void OnGameFinished(std::string_view level);
    static void OnGameFailed(std::string_view level, std::string_view failCause);
    static void TrackCustomEvent(std::string_view eventId, std::string_view info);

    /// One more launch in the stored count, written at once.
    static void OnAppStarted();
    static int GetAppLaunchCount();

    /// Puts an implementation in use (tests record what the game reports).
    static void SetImplementation(std::unique_ptr<Internal::Analytics::IAnalytics> implementation);
    static Internal::Analytics::IAnalytics* Implementation() { return s_implementation.get(); }
    /// Back to a fresh process: uninitialised, no implementation.
    static void Reset();

private:
    static inline bool s_inited = false;
    static inline std::unique_ptr<Internal::Analytics::IAnalytics> s_implementation;
};

} // namespace Velto::Mob
