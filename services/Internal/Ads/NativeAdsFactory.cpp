/*
 * Picks the provider object the ad units talk to. An override wins over all else; otherwise the
 * kind leads to a bridge, made once its Java classes are found and then reused, or to the
 * simulated provider. The slots serve only to name the network in the warning and are not passed
 * on to the provider.
 */
#include "services/Internal/Ads/NativeAdsFactory.h"

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridge.h"
#include "services/Internal/Ads/AdsAndroidCallbacks.h"
#include "services/Internal/Ads/DummyNativeAds.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/Ads/TTAndroidNativeAds.h"

namespace Velto::Mob::Internal::Ads {

namespace {
// Owns the bridge. Create hands out plain pointers to it, which must not be used after Reset.
std::unique_ptr<TTAndroidNativeAds> s_bridge;

/// Why the bridge cannot run here, or empty when Java and the wrapper's classes are there.
std::string BridgeMissing(engine::JavaBridge& java) {
    if (!java.IsAvailable()) return java.UnavailableReason();
    // Stops at the first missing class, so the reason names one even when both are absent.
    for (const char* name : {TTAndroidNativeAds::WRAPPER_CLASS, AdsAndroidCallbacks::INTERFACE})
        if (!java.HasClass(name)) return std::string(name) + " is not on the Java class path " + java.ClassPath();
    return {};
}
} // namespace

void NativeAdsFactory::Reset() {
    s_override = nullptr;
    s_bridge.reset();
}

INativeAds* NativeAdsFactory::Create(const AdSlots& adSlots, NativeAdsKind kind) {
    if (s_override != nullptr) return s_override;
    const std::string_view network = ProviderTypeName(adSlots.Provider);
    switch (kind) {
    case NativeAdsKind::Bridge: {
        if (s_bridge) return s_bridge.get();
        engine::JavaBridge& java = engine::JavaBridge::Instance();
        // A failed check is not remembered, so a later Create looks again.
        if (const std::string missing = BridgeMissing(java); !missing.empty()) {
            engine::Log::Warning("[VeltoAds] No native bridge for provider ", network, ": ", missing,
                                 "; ads run without a provider.");
            return nullptr;
        }
        s_bridge = std::make_unique<TTAndroidNativeAds>(java);
        return s_bridge.get();
    }
    case NativeAdsKind::Simulated:
        // The simulated network stands in for whichever network the settings name.
        return DummyNativeAds::GetInstance();
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return nullptr;
}

} // namespace Velto::Mob::Internal::Ads
