// The configuration server's answer as the services read it: the body of a successful request goes
// through ConfigResponse::Parse, and an answer that reads goes on to ApplyServerConfig, which sets
// the ads switch and the stored checked version (on an in-memory settings store).
#include "engine/log/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "services/Internal/Ads/AdsServerConfig.h"
#include "services/Internal/Ads/ConfigResponse.h"
#include "services/VeltoAds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using Velto::Mob::Internal::Ads::AdsServerConfig;
using Velto::Mob::Internal::Ads::ConfigResponse;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(bytes), size);
    std::optional<ConfigResponse> response = ConfigResponse::Parse(body);
    if (!response) return 0;

    engine::Prefs::Install(std::make_unique<engine::MemorySettingsStore>());
    Velto::Mob::VeltoAds::activeOnServer = true;
    AdsServerConfig::ApplyServerConfig(*response);
    // Ads go off only on a valid answer about this very version; every other answer that reads
    // leaves them on, and the version is then either checked for good or asked again next time.
    const bool switchedOff = response->status == 1 && response->version == engine::AppInfo::Version() &&
                             response->ads_enabled != AdsServerConfig::SERVER_CONFIG_ENABLE_ADS;
    if (Velto::Mob::VeltoAds::activeOnServer == switchedOff) std::abort();
    if (AdsServerConfig::ShouldCheckServerConfig() != (response->status != 1 || switchedOff)) std::abort();
    return 0;
}
