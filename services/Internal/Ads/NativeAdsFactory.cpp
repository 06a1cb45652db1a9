#include "services/Internal/Ads/NativeAdsFactory.h"

#include <string>

#include "engine/log/Log.h"
#include "services/Internal/Ads/DummyNativeAds.h"
#include "services/Internal/Ads/INativeAds.h"

namespace Velto::Mob::Internal::Ads {

INativeAds* NativeAdsFactory::Create(const AdSlots& adSlots, NativeAdsKind kind) {
    if (s_override != nullptr) return s_override;
    const std::string_view network = ProviderTypeName(adSlots.Provider);
    switch (kind) {
    case NativeAdsKind::Bridge:
        engine::Log::Warning("[VeltoAds] This build has no native bridge for provider ", network,
                             "; ads stay off.");
        return nullptr;
    case NativeAdsKind::Simulated:
        // The simulated network stands in for whichever network the settings name.
        return DummyNativeAds::GetInstance();
    }
    return nullptr;
}

} // namespace Velto::Mob::Internal::Ads
