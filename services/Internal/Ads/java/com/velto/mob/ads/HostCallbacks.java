package com.velto.mob.ads;

/**
 * How an ad network's wrapper reports to the game's services. The wrapper may call these on any
 * thread; the services move every report onto the game's main thread. Every load is answered by
 * a loaded or failed report carrying the same ad id; every show of a rewarded or full-screen
 * video ends with closed or failed-to-play (a watched rewarded video also reports its reward,
 * before or after closed); an interstitial show is confirmed by shown within 5 s and ends with
 * closed; the splash ends with completed or failed. Expired may come at any time for a loaded ad.
 */
public interface HostCallbacks {
    void OnPluginRewardedVideoLoaded(String adId);
    void OnPluginRewardedVideoDidGetReward(String adId);
    void OnPluginRewardedVideoClosed(String adId);
    void OnPluginRewardedVideoExpired(String adId);
    void OnPluginRewardedVideoFailedToLoad(String adId, String error);
    void OnPluginRewardedVideoFailedToPlay(String adId, String error);

    void OnPluginInterstitialLoaded(String adId);
    void OnPluginInterstitialShown(String adId);
    void OnPluginInterstitialClicked(String adId);
    void OnPluginInterstitialClosed(String adId);
    void OnPluginInterstitialExpired(String adId);
    void OnPluginInterstitialFailed(String adId, String error);

    void OnPluginFullscreenVideoLoaded(String adId);
    void OnPluginFullscreenVideoClosed(String adId);
    void OnPluginFullscreenVideoExpired(String adId);
    void OnPluginFullscreenVideoFailedToLoad(String adId, String error);
    void OnPluginFullscreenVideoFailedToPlay(String adId, String error);

    void OnPluginBannerShown(String adId);
    void OnPluginBannerClicked(String adId);
    void OnPluginBannerFailed(String adId, String error);

    void OnPluginSplashCompleted();
    void OnPluginSplashFailed(String error);
}
