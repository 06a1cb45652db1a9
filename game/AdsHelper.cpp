#include "game/AdsHelper.h"

#include "engine/time/Time.h"
#include "services/VeltoMob.h"

AdsHelper& AdsHelper::Instance() {
    static AdsHelper s_instance;
    return s_instance;
}

void AdsHelper::ShowFullscreenAdIfNeeded() {
    // Real time, so that slow motion neither hastens nor delays the next ad.
    const float now = engine::Time::RealTime();
    if (now - _lastAdTime < AD_COOL_DOWN) return;
    _lastAdTime = now;
    VeltoMob::ShowFullscreenVideoAd({});
}

void AdsHelper::MarkRewardedVideoAdShown() { _lastAdTime = engine::Time::RealTime(); }
