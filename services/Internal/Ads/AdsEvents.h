/*
 * Keeps one handler list per kind of ad report and calls it with views of the ad id and, for
 * failures, the error text. The events are static members of AdsEvents, so the whole process
 * shares them: a provider calls a Raise wrapper, which forwards to the event's own Raise, while a
 * unit subscribes on the event itself and keeps the returned id to unsubscribe later. A published
 * list is never edited; a change copies it, edits the copy and installs that in one step.
 */
#pragma once
// The hub through which an ad network's reports reach the ad units. A provider raises an event on
// the main thread; every unit that subscribed hears it, in the order they subscribed, and picks
// the reports for its own ad id. Subscribing and unsubscribing swap the handler list atomically,
// so they are safe from any thread; raising works on a snapshot of the list, so a handler may
// unsubscribe (itself or another) while the event runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Velto::Mob::Internal::Ads {

template <class... Args>
class AdsEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    // The handler must be callable: an empty std::function would be stored like any other and
    // throw std::bad_function_call at the next Raise. The caller has to keep the id, the only key
    // by which Unsubscribe finds the entry.
    HandlerId Subscribe(Handler handler) {
        const HandlerId id = s_nextId.fetch_add(1, std::memory_order_relaxed);
        // Copied into the list, not moved: Swap may run this change again on a fresh copy when
        // another thread got in first, and a moved-from handler would then be stored empty.
        Swap([&](List& list) { list.emplace_back(id, handler); });
        return id;
    }
    // An id that is unknown or already removed matches nothing, so a second call has no effect.
    void Unsubscribe(HandlerId id) {
        Swap([&](List& list) {
            std::erase_if(list, [id](const Entry& e) { return e.first == id; });
        });
    }
    // The arguments go to each handler as lvalues and are not forwarded, since a handler that
    // moved from them would leave nothing for the next. A handler removed during a raise is still
    // called by that raise if its turn had not come; one added during it first hears the next.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = _handlers.load();
        if (!list) return;
        for (const Entry& e : *list) e.second(args...);
    }
    std::size_t HandlerCount() const {
        const std::shared_ptr<const List> list = _handlers.load();
        return list ? list->size() : 0;
    }
    // Ids given out earlier may still be passed to Unsubscribe afterwards. The counter does not
    // restart, so an old id cannot hit a newer handler.
    void Clear() { _handlers.store(nullptr); }

private:
    using Entry = std::pair<HandlerId, Handler>;
    using List = std::vector<Entry>;

    // Runs change on a private copy until that copy is installed. With two threads adding to a
    // list of 3, both build a list of 4; the loser's exchange fails, it copies the winner's 4 and
    // installs 5. The change may therefore run several times and must give the same result each
    // time.
    template <class Change>
    void Swap(Change change) {
        std::shared_ptr<const List> seen = _handlers.load();
        for (;;) {
            auto next = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
            change(*next);
            // On failure this also loads the current list into seen, so the next turn starts from
            // the newest one. The weak form may fail without a rival, which costs one more turn.
            if (_handlers.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    // Null until the first subscription and again after Clear. Removing the last handler leaves an
    // empty list instead; both count as 0 handlers.
    std::atomic<std::shared_ptr<const List>> _handlers;
    // Shared by all events with the same argument types, so their ids differ from one another. It
    // starts at 1, which leaves 0 for a field that holds no subscription yet.
    static inline std::atomic<HandlerId> s_nextId{1};
};

using AdIdEvent = AdsEvent<std::string_view>;
using AdErrorEvent = AdsEvent<std::string_view, std::string_view>;

// The string views are valid only while the raise runs: a handler that needs an id or error text
// later must copy it.
class AdsEvents {
public:
    static inline AdIdEvent OnRewardedVideoLoadedEvent;
    static inline AdIdEvent OnRewardedVideoGotRewardEvent;
    static inline AdIdEvent OnRewardedVideoClosedEvent;
    static inline AdIdEvent OnRewardedVideoExpiredEvent;
    static inline AdErrorEvent OnRewardedVideoFailedToLoadEvent;
    static inline AdErrorEvent OnRewardedVideoFailedToPlayEvent;

    static inline AdIdEvent OnInterstitialLoadedEvent;
    static inline AdIdEvent OnInterstitialShownEvent;
    static inline AdIdEvent OnInterstitialClickedEvent;
    static inline AdIdEvent OnInterstitialClosedEvent;
    static inline AdIdEvent OnInterstitialExpiredEvent;
    static inline AdErrorEvent OnInterstitialFailedEvent;

    static inline AdIdEvent OnFullscreenVideoLoadedEvent;
    static inline AdIdEvent OnFullscreenVideoClosedEvent;
    static inline AdIdEvent OnFullscreenVideoExpiredEvent;
    static inline AdErrorEvent OnFullscreenVideoFailedToLoadEvent;
    static inline AdErrorEvent OnFullscreenVideoFailedToPlayEvent;

    static inline AdIdEvent OnBannerShownEvent;
    static inline AdIdEvent OnBannerClickedEvent;
    static inline AdErrorEvent OnBannerFailedEvent;

    static inline AdsEvent<> OnSplashCompletedEvent;
    // The single text here is the error, not an ad id; splash reports name no ad, so all
    // subscribers take them as their own.
    static inline AdsEvent<std::string_view> OnSplashFailedEvent;

    static void RaiseRewardedVideoLoadedEvent(std::string_view adId) { OnRewardedVideoLoadedEvent.Raise(adId); }
    static void RaiseRewardedVideoGotRewardEvent(std::string_view adId) { OnRewardedVideoGotRewardEvent.Raise(adId); }
    static void RaiseRewardedVideoClosedEvent(std::string_view adId) { OnRewardedVideoClosedEvent.Raise(adId); }
    static void RaiseRewardedVideoExpiredEvent(std::string_view adId) { OnRewardedVideoExpiredEvent.Raise(adId); }
    static void RaiseRewardedVideoFailedToLoadEvent(std::string_view adId, std::string_view error) { OnRewardedVideoFailedToLoadEvent.Raise(adId, error); }
    static void RaiseRewardedVideoFailedToPlayEvent(std::string_view adId, std::string_view error) { OnRewardedVideoFailedToPlayEvent.Raise(adId, error); }

    static void RaiseInterstitialLoadedEvent(std::string_view adId) { OnInterstitialLoadedEvent.Raise(adId); }
    static void RaiseInterstitialShownEvent(std::string_view adId) { OnInterstitialShownEvent.Raise(adId); }
    static void RaiseInterstitialClickedEvent(std::string_view adId) { OnInterstitialClickedEvent.Raise(adId); }
    static void RaiseInterstitialClosedEvent(std::string_view adId) { OnInterstitialClosedEvent.Raise(adId); }
    static void RaiseInterstitialExpiredEvent(std::string_view adId) { OnInterstitialExpiredEvent.Raise(adId); }
    static void RaiseInterstitialFailedEvent(std::string_view adId, std::string_view error) { OnInterstitialFailedEvent.Raise(adId, error); }

    static void RaiseFullscreenVideoLoadedEvent(std::string_view adId) { OnFullscreenVideoLoadedEvent.Raise(adId); }
    static void RaiseFullscreenVideoClosedEvent(std::string_view adId) { OnFullscreenVideoClosedEvent.Raise(adId); }
    static void RaiseFullscreenVideoExpiredEvent(std::string_view adId) { OnFullscreenVideoExpiredEvent.Raise(adId); }
    static void RaiseFullscreenVideoFailedToLoadEvent(std::string_view adId, std::string_view error) { OnFullscreenVideoFailedToLoadEvent.Raise(adId, error); }
    static void RaiseFullscreenVideoFailedToPlayEvent(std::string_view adId, std::string_view error) { OnFullscreenVideoFailedToPlayEvent.Raise(adId, error); }

    static void RaiseBannerShownEvent(std::string_view adId) { OnBannerShownEvent.Raise(adId); }
    static void RaiseBannerClickedEvent(std::string_view adId) { OnBannerClickedEvent.Raise(adId); }
    static void RaiseBannerFailedEvent(std::string_view adId, std::string_view error) { OnBannerFailedEvent.Raise(adId, error); }

    static void RaiseSplashCompletedEvent() { OnSplashCompletedEvent.Raise(); }
    static void RaiseSplashFailedEvent(std::string_view error) { OnSplashFailedEvent.Raise(error); }

    /// Back to a fresh process: no handler on any event.
    static void Reset();
};

} // namespace Velto::Mob::Internal::Ads
