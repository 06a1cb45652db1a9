#pragma once
// Watches the network after the services start and whenever the app comes back to the front:
// every CHECK_WAIT_INTEVAL seconds of real time it asks whether the device can reach a network,
// shows the no-internet screen (which freezes the game) while it cannot and hides it once it
// can. After MAX_CHECK_TIMES reachable checks since the watch (re)started it stops and disables
// itself; losing focus pauses it, regaining focus starts it over.
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace Velto::Mob::Internal {

class VeltoInternetCheck : public engine::Component {
public:
    static constexpr int MAX_CHECK_TIMES = 5;
    static constexpr float CHECK_WAIT_INTEVAL = 2.0f; ///< seconds of real time between checks

    /// The no-internet screen's template (UINoInternet's).
    void SetUITemplate(engine::Template uiTemplate);
    /// Starts the watch over: no reachable check counted, the next one in CHECK_WAIT_INTEVAL.
    void StartCheckingInternet();
    /// Ends the watch and disables the component, until the app regains focus.
    void StopCheckingInternet();

    bool IsCheckingInternet() const { return _checkingInternet; }
    /// Reachable checks since the watch last (re)started.
    int NetworkReachableCount() const { return _networkReachableCount; }

    /// The command line's --require-internet: watch the network whatever the settings allow.
    static void SetRequiredByCommandLine(bool required) { s_requiredByCommandLine = required; }
    static bool IsRequiredByCommandLine() { return s_requiredByCommandLine; }
    /// Whether the services watch the network, given the settings' allowNoInternet.
    static bool IsWanted(bool allowNoInternet) { return !allowNoInternet || s_requiredByCommandLine; }
    /// The services' start-up step: when the network is to be watched, adds the watcher to the
    /// services' object and makes uiTemplate the screen's template (logging an error when there is
    /// none: the watch then runs without a screen). Returns the watcher, or null when not wanted.
    static VeltoInternetCheck* InstallIfWanted(engine::GameObject& services, bool allowNoInternet,
                                               const engine::Template& uiTemplate);

    /// Not required by the command line (a fresh process).
    static void Reset() { s_requiredByCommandLine = false; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnApplicationFocus(bool hasFocus);

    bool _checkingInternet = false;
    int _networkReachableCount = 0;
    float _waitTimer = 0.0f; ///< seconds of real time since the last check
    int _focusListener = 0;

    static inline bool s_requiredByCommandLine = false;
};

} // namespace Velto::Mob::Internal
