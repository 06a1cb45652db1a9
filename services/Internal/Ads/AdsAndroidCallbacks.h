#pragma once
// The services' side of the ad network wrapper's reports: a Java proxy implementing the
// wrapper's callback interface. The wrapper calls it on its own threads; each report is copied
// into a small action and handed to the main-thread dispatcher, and the action raises the
// matching AdsEvents event on the main thread in the next frame.
#include <memory>
#include <span>
#include <string_view>

#include "engine/platform/JavaBridge.h"

namespace Velto::Mob::Internal::Ads {

class AdsAndroidCallbacks {
public:
    static constexpr const char* INTERFACE = "com.velto.mob.ads.HostCallbacks";

    /// Creates the main-thread dispatcher if there is none (main thread, a scene running), so it
    /// exists before the first report can arrive, then the proxy.
    explicit AdsAndroidCallbacks(engine::JavaBridge& bridge);
    /// Disconnects the proxy: a report under way is waited for, later ones reach nothing.
    ~AdsAndroidCallbacks();
    AdsAndroidCallbacks(const AdsAndroidCallbacks&) = delete;
    AdsAndroidCallbacks& operator=(const AdsAndroidCallbacks&) = delete;

    /// The proxy as a Java object of the interface; a null one when Java could not make it.
    const engine::JavaObject& Object() const;

    /// One report as the proxy receives it, on any thread: queued for the main thread. A report
    /// this interface does not have is logged and dropped.
    static void OnReport(std::string_view method, std::span<const std::string_view> arguments);

private:
    std::unique_ptr<engine::JavaProxy> _proxy;
    engine::JavaObject _none{nullptr, nullptr, INTERFACE};
};

} // namespace Velto::Mob::Internal::Ads
