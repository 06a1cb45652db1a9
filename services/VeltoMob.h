#pragma once
// The facade of the mobile services: start-up, ads and analytics behind one set of calls. This
// first version is what the game needs before the ad units and the analytics arrive: start-up
// reports ready at once, no splash or rewarded ad is ever available, a full-screen ad request is
// counted and shows nothing, and the analytics calls are kept in order in memory so that the game
// can be checked against them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Mob {

class VeltoMob {
public:
    enum class EventKind { GameStarted, GameFinished, GameFailed, Custom };
    /// One analytics call as the game made it.
    struct TrackedEvent {
        EventKind kind;
        std::string id;   ///< the level for the game events, the event id for custom ones
        std::string info; ///< the failure cause, or a custom event's info
    };

    /// Starts the services; onInited runs once they are ready (at once, for now).
    static void Init(const std::function<void()>& onInited);
    static bool IsInited() { return s_inited; }

    static bool IsSplashAdAvailable() { return false; }
    /// onComplete runs when the splash ad ends; with none available it runs at once.
    static void ShowSplashAd(const std::function<void()>& onComplete, bool autoCleanup);
    /// Asks for a full-screen video ad; onComplete (may be empty) runs when it ends.
    static void ShowFullscreenVideoAd(const std::function<void()>& onComplete);
    /// Whether a rewarded video is ready in the slot (0 is the game's only one). None is, yet.
    static bool IsRewardedVdieoAdAvailable(int index);
    /// Plays the rewarded video of the slot; onComplete(rewarded) always runs, at once and with
    /// false when none is ready.
    static void ShowRewardedVideoAd(int index, const std::function<void(bool)>& onComplete);
    static int RewardedAdRequests() { return s_rewardedAdRequests; }
    static int FullscreenAdRequests() { return s_fullscreenAdRequests; }

    static void OnGameStarted(std::string_view level);
    static void OnGameFinished(std::string_view level);
    static void OnGameFailed(std::string_view level, std::string_view cause);
    static void TrackCustomEvent(std::string_view eventId, std::string_view info);
    static const std::vector<TrackedEvent>& TrackedEvents() { return s_events; }

    /// Back to a fresh process: not started, nothing requested or tracked.
    static void Reset();

private:
    static inline bool s_inited = false;
    static inline int s_fullscreenAdRequests = 0;
    static inline int s_rewardedAdRequests = 0;
    static inline std::vector<TrackedEvent> s_events;
};

} // namespace Velto::Mob
