#pragma once
// The ad configuration of the services' settings: which ad network, the app's id there, and the
// ad ids of each kind. An empty id means no unit of that kind.
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Mob::Internal::Ads {

enum class ProviderType { None = 0, GuangDianTong = 1, TouTiao = 2, HuoXingRen = 3, AdTiming = 4 };

/// The provider value's name as the logs and the providers' names spell it ("TouTiao"...).
std::string_view ProviderTypeName(ProviderType provider);

/// Where a banner sits on the screen; the values are what the native wrapper is told.
enum class AdPosition { Bottom = 0, Top = 1 };

struct AdSlots {
    ProviderType Provider = ProviderType::None;
    std::string AdsAppId;
    bool UseConfigOnServer = false;
    std::vector<std::string> RewardVideoAdIds; ///< addressed by index; the game uses slot 0
    std::string InterstitialAdId;
    std::string FullscreenVideoAdId;
    std::string BannerAdId;
    std::string SplashAdId;
    bool DontDisplaySplashOnFirstLaunch = true;
};

} // namespace Velto::Mob::Internal::Ads
