#include "services/VeltoMob.h"

#include "engine/log/Log.h"

namespace Velto::Mob {

void VeltoMob::Init(const std::function<void()>& onInited) {
    if (!s_inited) engine::Log::Info("[VeltoMob] ready");
    s_inited = true;
    if (onInited) onInited();
}

void VeltoMob::ShowSplashAd(const std::function<void()>& onComplete, bool) {
    if (onComplete) onComplete();
}

void VeltoMob::ShowFullscreenVideoAd(const std::function<void()>& onComplete) {
    ++s_fullscreenAdRequests;
    if (onComplete) onComplete();
}

bool VeltoMob::IsRewardedVdieoAdAvailable(int) { return false; }

void VeltoMob::ShowRewardedVideoAd(int, const std::function<void(bool)>& onComplete) {
    ++s_rewardedAdRequests;
    if (onComplete) onComplete(IsRewardedVdieoAdAvailable(0));
}

void VeltoMob::OnGameStarted(std::string_view level) {
    s_events.push_back({EventKind::GameStarted, std::string(level), {}});
}

void VeltoMob::OnGameFinished(std::string_view level) {
    s_events.push_back({EventKind::GameFinished, std::string(level), {}});
}

void VeltoMob::OnGameFailed(std::string_view level, std::string_view cause) {
    s_events.push_back({EventKind::GameFailed, std::string(level), std::string(cause)});
}

void VeltoMob::TrackCustomEvent(std::string_view eventId, std::string_view info) {
    s_events.push_back({EventKind::Custom, std::string(eventId), std::string(info)});
}

void VeltoMob::Reset() {
    s_inited = false;
    s_fullscreenAdRequests = 0;
    s_rewardedAdRequests = 0;
    s_events.clear();
}

} // namespace Velto::Mob
