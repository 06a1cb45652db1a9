/*
 * Clears the listeners of the ad events, which are shared by the whole program.
 */
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

void AdsEvents::Reset() {
    // The events are listed by hand, grouped by type because one loop needs a single pointer type.
    // An event added to AdsEvents has to be added here too, or its listeners survive a reset.
    for (AdIdEvent* e : {&OnRewardedVideoLoadedEvent, &OnRewardedVideoGotRewardEvent, &OnRewardedVideoClosedEvent,
                         &OnRewardedVideoExpiredEvent, &OnInterstitialLoadedEvent, &OnInterstitialShownEvent,
                         &OnInterstitialClickedEvent, &OnInterstitialClosedEvent, &OnInterstitialExpiredEvent,
                         &OnFullscreenVideoLoadedEvent, &OnFullscreenVideoClosedEvent, &OnFullscreenVideoExpiredEvent,
                         &OnBannerShownEvent, &OnBannerClickedEvent})
        e->Clear();
    for (AdErrorEvent* e : {&OnRewardedVideoFailedToLoadEvent, &OnRewardedVideoFailedToPlayEvent, &OnInterstitialFailedEvent,
                            &OnFullscreenVideoFailedToLoadEvent, &OnFullscreenVideoFailedToPlayEvent, &OnBannerFailedEvent})
        e->Clear();
    OnSplashCompletedEvent.Clear();
    OnSplashFailedEvent.Clear();
}

} // namespace Velto::Mob::Internal::Ads
