#include "services/Internal/Ads/NativeAdsFactory.h"

#include <string>

#include "engine/log/Log.h"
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
        engine::Log::Warning("[VeltoAds] This build has no simulated provider for ", network, "; ads stay off.");
        return nullptr;
    }
    return nullptr;
}

} // namespace Velto::Mob::Internal::Ads
