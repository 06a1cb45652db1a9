#pragma once
// The services' own persistent scene component: it loads the settings, starts the ads and
// analytics layers and runs the services' delayed actions. There is one, on a root object named
// "VeltoMob" that survives scene loads, created on first use.
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "services/VeltoSettings.h"

namespace Velto::Mob::Internal {

class VeltoMobBehaviour : public engine::Component {
public:
    /// The services component, created on first use; a scene must be running.
    static VeltoMobBehaviour* Instance();

    /// The settings of the "VeltoMobLoader" asset; throws when the asset or its settings are
    /// missing. The asset owns them for the rest of the run.
    static const VeltoSettings& LoadSettings();

    /// Analytics, then ads, then (when the settings ask) the internet check.
    void InitAll(std::function<void()> onInitComplete);
    void InitAdsOnly(std::function<void()> onInitComplete);
    void InitAnalyticsOnly(std::function<void()> onInitComplete);
    /// Starts the ads layer once; onComplete runs when it is ready (at once when it already is).
    void InitVeltoAds(const VeltoSettings& settings, std::function<void()> onComplete);
    /// Starts analytics once and counts this launch once per run.
    void InitVeltoAnalytics(const VeltoSettings& settings);

    /// Runs an action once after a wait in game time (stretched by slow motion, stopped while the
    /// time scale is 0), on the main thread.
    static void InvokeAfter(std::function<void()> action, engine::WaitForSeconds wait);

    /// Back to a fresh process (tests): pending actions are dropped and the component forgotten.
    static void Reset();

    /// Throws when the component is not on a root object.
    VeltoMobBehaviour();
    ~VeltoMobBehaviour() override;

private:
    static engine::Routine RunAfter(std::function<void()> action, engine::WaitForSeconds wait);

    static inline VeltoMobBehaviour* s_instance = nullptr;
    static inline bool s_launchCounted = false;
};

} // namespace Velto::Mob::Internal
