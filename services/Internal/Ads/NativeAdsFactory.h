#pragma once
// Which ad provider speaks for the configured ad network on this build. The settings choose the
// kind: the network's own native bridge, or the simulated provider that stands in for it (the
// desktop's choice). The bridge needs Java with the services' wrapper classes; without them
// there is no provider, one line says why, and the ads layer runs without a provider.
#include "services/Internal/Ads/AdSlots.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

enum class NativeAdsKind { Bridge = 0, Simulated = 1 };

class NativeAdsFactory {
public:
    /// The provider for the slots' network and this kind, or null when this build has none.
    /// The provider outlives the ads layer; the caller does not own it.
    static INativeAds* Create(const AdSlots& adSlots, NativeAdsKind kind);

    /// Every later Create answers `provider` whatever the settings say (tests); null puts the
    /// settings' choice back. The provider must outlive its use.
    static void SetOverride(INativeAds* provider) { s_override = provider; }
    /// Back to a fresh process: no override, and the bridge provider (if one was made) is gone,
    /// its Java callbacks disconnected.
    static void Reset();

private:
    static inline INativeAds* s_override = nullptr;
};

} // namespace Velto::Mob::Internal::Ads
