/*
 * Passes level progress and custom events to one replaceable implementation and keeps the launch
 * count in the stored preferences. Events are dropped while no implementation is set. The count
 * needs neither Init nor an implementation, so it also works with analytics switched off.
 */
#include "services/VeltoAnalytics.h"

#include <limits>
#include <stdexcept>

#include "engine/platform/Prefs.h"
#include "services/Internal/Analytics/AnalyticsJsonLines.h"

namespace Velto::Mob {

using Internal::Analytics::AnalyticsConfig;
using Internal::Analytics::AnalyticsVendor;

void VeltoAnalytics::Init(const AnalyticsConfig* config) {
    if (config == nullptr) throw std::runtime_error("AnyalyticsConfig is null!");
    if (config->vender == AnalyticsVendor::None) return;
    // Whichever service the settings name, this platform writes its one kind of record.
    CreateImplementation();
    // If this throws, s_inited stays false and the next start-up tries again with a new
    // implementation.
    s_implementation->Init(*config);
    s_inited = true;
}

void VeltoAnalytics::CreateImplementation() {
    s_implementation = std::make_unique<Internal::Analytics::AnalyticsJsonLines>();
}

void VeltoAnalytics::OnGameStarted(std::string_view level) {
    if (s_implementation) s_implementation->StartLevel(level);
}

void VeltoAnalytics::OnGameFinished(std::string_view level) {
    if (s_implementation) s_implementation->FinishLevel(level);
}

void VeltoAnalytics::OnGameFailed(std::string_view level, std::string_view failCause) {
    if (s_implementation) s_implementation->FailLevel(level, failCause);
}

void VeltoAnalytics::TrackCustomEvent(std::string_view eventId, std::string_view info) {
    if (s_implementation) s_implementation->CustomEvent(eventId, info);
}

// A missing count reads as 0 and is stored as 1, so after the first start-up GetAppLaunchCount
// returns 1, not 0.
void VeltoAnalytics::OnAppStarted() {
    const int count = engine::Prefs::GetInt(PREFS_LAUNCH_COUNT, 0);
    // A count at the top of int stays there rather than wrapping to "first launch".
    engine::Prefs::SetInt(PREFS_LAUNCH_COUNT, count == std::numeric_limits<int>::max() ? count : count + 1);
    engine::Prefs::Save();
}

int VeltoAnalytics::GetAppLaunchCount() { return engine::Prefs::GetInt(PREFS_LAUNCH_COUNT, 0); }

// Takes ownership and destroys the previous implementation; null turns reporting off. s_inited is
// untouched, so a later Init with a vendor still replaces what was set here.
void VeltoAnalytics::SetImplementation(std::unique_ptr<Internal::Analytics::IAnalytics> implementation) {
    s_implementation = std::move(implementation);
}

// The launch count stays in the preferences; only the state in memory is cleared.
void VeltoAnalytics::Reset() {
    s_inited = false;
    s_implementation.reset();
}

} // namespace Velto::Mob
