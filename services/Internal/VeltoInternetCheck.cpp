/*
 * Polls the network at a fixed interval and shows or hides the no-internet screen to match. Enough
 * reachable checks end the watch and disable the component. The focus listener stays until
 * destruction, so regaining focus starts a new watch with the count and timer at zero.
 */
#include "services/Internal/VeltoInternetCheck.h"

#include "engine/log/Log.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Network.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "services/Internal/UI/UINoInternet.h"

namespace Velto::Mob::Internal {

void VeltoInternetCheck::SetUITemplate(engine::Template uiTemplate) { UI::UINoInternet::SetTemplate(std::move(uiTemplate)); }

void VeltoInternetCheck::StartCheckingInternet() {
    _checkingInternet = true;
    _networkReachableCount = 0;
    _waitTimer = 0.0f;
    SetEnabled(true);
}

void VeltoInternetCheck::StopCheckingInternet() {
    _checkingInternet = false;
    SetEnabled(false);
}

VeltoInternetCheck* VeltoInternetCheck::InstallIfWanted(engine::GameObject& services, bool allowNoInternet,
                                                        const engine::Template& uiTemplate) {
    if (!IsWanted(allowNoInternet)) return nullptr;
    auto* check = services.AddComponent<VeltoInternetCheck>();
    // Without a template the component is still installed and keeps checking. Setting the template
    // after AddComponent is in time, because Awake just starts the watch and checks happen in
    // Update.
    if (!uiTemplate) {
        engine::Log::Error("无网络连接的 UI 预设体为 null!");
    } else {
        check->SetUITemplate(uiTemplate);
    }
    return check;
}

void VeltoInternetCheck::Awake() {
    _focusListener = engine::AppFocus::AddListener([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
    StartCheckingInternet();
}

void VeltoInternetCheck::Update() {
    if (!_checkingInternet) return;
    // Real time: the watch goes on while the screen holds the game frozen.
    _waitTimer += engine::Time::UnscaledDeltaTime();
    if (_waitTimer < CHECK_WAIT_INTEVAL) return;
    if (engine::Network::Reachability() != engine::NetworkReachability::NotReachable) {
        UI::UINoInternet::HideUIIfNeeds();
        // An unreachable check does not reset the count, so the reachable checks need not be
        // consecutive.
        if (++_networkReachableCount >= MAX_CHECK_TIMES) StopCheckingInternet();
    } else {
        UI::UINoInternet::ShowUI();
    }
    // Reset to zero, not reduced by the interval, so one long frame causes one check.
    _waitTimer = 0.0f;
}

// The listener captures this, so it must not outlive the component.
void VeltoInternetCheck::OnDestroy() { engine::AppFocus::RemoveListener(_focusListener); }

void VeltoInternetCheck::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        StartCheckingInternet();
    } else {
        _checkingInternet = false; // paused; the component stays enabled
    }
}

} // namespace Velto::Mob::Internal
