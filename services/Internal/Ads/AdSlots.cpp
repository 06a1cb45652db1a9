/*
 * Turns a provider value into its fixed name.
 */
#include "services/Internal/Ads/AdSlots.h"

namespace Velto::Mob::Internal::Ads {

std::string_view ProviderTypeName(ProviderType provider) {
    switch (provider) {
    case ProviderType::None: return "None";
    case ProviderType::GuangDianTong: return "GuangDianTong";
    case ProviderType::TouTiao: return "TouTiao";
    case ProviderType::HuoXingRen: return "HuoXingRen";
    case ProviderType::AdTiming: return "AdTiming";
    }
    // Reached by a value outside the enum, such as a cast 7, since the switch has no default.
    return "Unknown";
}

} // namespace Velto::Mob::Internal::Ads
