/*
 * Builds the services' component on demand and starts analytics and ads from the loaded settings.
 * The start-up methods load the settings, then hand them to InitVeltoAnalytics and InitVeltoAds,
 * which adds the network watch once the ads layer has been started. Delayed actions run as
 * routines on the same component, so Reset can stop them together. The two statics link the calls:
 * s_instance leads to the component and s_launchCounted limits the launch count to one per run.
 */
#include "services/Internal/VeltoMobBehaviour.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/Internal/VeltoInternetCheck.h"
#include "services/VeltoAds.h"
#include "services/VeltoAnalytics.h"
#include "services/VeltoMob.h"
#include "services/VeltoMobLoader.h"

namespace Velto::Mob::Internal {

VeltoMobBehaviour* VeltoMobBehaviour::Instance() {
    if (s_instance == nullptr) {
        engine::GameObject* object = engine::GameObject::Create("VeltoMob");
        s_instance = object->AddComponent<VeltoMobBehaviour>();
        object->GetScene()->DontDestroyOnLoad(object);
    }
    return s_instance;
}

VeltoMobBehaviour::VeltoMobBehaviour() {
    if (transform->Parent() != nullptr) throw std::runtime_error("VeltoMob 的预设体必须在根节点层。");
    engine::Log::Info("[VeltoMob] Initializing VeltoMob v", VeltoMob::VERSION, " on ", gameObject->Name());
}

VeltoMobBehaviour::~VeltoMobBehaviour() {
    // Reset clears s_instance itself, so a newer component may already be registered when the old
    // one is destroyed; the check keeps that one.
    if (s_instance == this) s_instance = nullptr;
}

const VeltoSettings& VeltoMobBehaviour::LoadSettings() {
    const VeltoMobLoader* loader = engine::Resources::Load<VeltoMobLoader>(VeltoMobLoader::DEFAULT_ASSET_NAME);
    if (loader == nullptr) throw std::runtime_error("Resources 加载 VeltoSettingsLoader 失败！");
    const VeltoSettings* settings = loader->GetSettings();
    if (settings == nullptr) throw std::runtime_error("VeltoSettings is null!");
    return *settings;
}

void VeltoMobBehaviour::InitAll(std::function<void()> onInitComplete) {
    // Loaded before either layer starts, so a missing asset throws with nothing half started.
    const VeltoSettings& settings = LoadSettings();
    InitVeltoAnalytics(settings);
    InitVeltoAds(settings, std::move(onInitComplete));
}

void VeltoMobBehaviour::InitAdsOnly(std::function<void()> onInitComplete) {
    InitVeltoAds(LoadSettings(), std::move(onInitComplete));
}

void VeltoMobBehaviour::InitAnalyticsOnly(std::function<void()> onInitComplete) {
    InitVeltoAnalytics(LoadSettings());
    if (onInitComplete) onInitComplete();
}

void VeltoMobBehaviour::InitVeltoAnalytics(const VeltoSettings& settings) {
    if (!VeltoAnalytics::IsInited()) VeltoAnalytics::Init(&settings.AndroidAnalytics);
    // Without a vendor analytics never counts as initialised, so a second start-up would count
    // the same launch again: once per run is what the splash's first-launch rule needs.
    if (s_launchCounted) return;
    s_launchCounted = true;
    VeltoAnalytics::OnAppStarted();
}

void VeltoMobBehaviour::InitVeltoAds(const VeltoSettings& settings, std::function<void()> onComplete) {
    if (VeltoAds::IsInited()) {
        if (onComplete) onComplete();
        return;
    }
    // Must be set before Init, which picks the provider by it.
    VeltoAds::nativeAdsKind = settings.nativeAds;
    // Without a server check onComplete runs inside this call, before the network watch is
    // installed.
    VeltoAds::Init(&settings.AndroidAdSlots, std::move(onComplete));
    // Unless offline play is allowed (or the command line asks for the watch), the network is
    // watched and a lost one covers and freezes the game.
    Internal::VeltoInternetCheck::InstallIfWanted(*gameObject, settings.allowNoInternet, settings.noInternetUITemplate);
}

void VeltoMobBehaviour::InvokeAfter(std::function<void()> action, engine::WaitForSeconds wait) {
    Instance()->StartRoutine(RunAfter(std::move(action), wait));
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait;
// references would dangle once InvokeAfter returns.
engine::Routine VeltoMobBehaviour::RunAfter(std::function<void()> action, engine::WaitForSeconds wait) {
    co_await wait;
    if (action) action();
}

void VeltoMobBehaviour::Reset() {
    // Cleared ahead of the null check, so the next start-up counts a launch even when no component
    // exists.
    s_launchCounted = false;
    if (s_instance == nullptr) return;
    VeltoMobBehaviour* behaviour = std::exchange(s_instance, nullptr);
    // This also ends a server check still waiting, since VeltoAds::Init runs it as a routine on
    // this component.
    behaviour->StopAllRoutines();
    engine::Destroy(behaviour->gameObject);
}

} // namespace Velto::Mob::Internal
