#pragma once
// A fresh process's mobile services on a bare main loop: stored settings empty, the network
// reachable unless a test says otherwise, a scripted ad provider in place of the network's
// bridge, analytics recording every report, and the log captured. Tests start the layers the way
// the game does and play the ad network by raising its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/Runtime.h"
#include "services/Internal/Ads/NativeAdsFactory.h"
#include "services/VeltoAds.h"
#include "services/VeltoMob.h"
#include "services/VeltoMobLoader.h"
#include "tests/support/ScriptedNativeAds.h"

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = engine::Runtime::DEFAULT_FRAME_SECONDS;

    ServicesFixture() {
        engine::Prefs::Install(nullptr);
        engine::Network::SetReachabilitySource([this] { return reachability; });
        VeltoMob::Reset();
        Velto::Mob::Internal::Ads::NativeAdsFactory::SetOverride(&ads);
    }
    ~ServicesFixture() override {
        VeltoMob::Reset();
        engine::Network::SetReachabilitySource({});
        engine::Resources::Unregister(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME);
    }

    /// Slots on a network, with nothing configured yet.
    static Velto::Mob::Internal::Ads::AdSlots NetworkSlots() {
        Velto::Mob::Internal::Ads::AdSlots slots;
        slots.Provider = Velto::Mob::Internal::Ads::ProviderType::TouTiao;
        return slots;
    }
    /// Puts settings in the app's resources as the services' settings asset.
    static void InstallSettings(Velto::Mob::VeltoSettings settings) {
        engine::Resources::Register(std::string(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME), [settings] {
            return std::make_unique<Velto::Mob::VeltoMobLoader>(settings);
        });
    }

    void Advance(double realSeconds) { runtime.Advance(realSeconds, FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(FRAME);
    }

    engine::NetworkReachability reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    engine::ScopedLogCapture log{engine::LogLevel::Info};
    engine::Runtime runtime;
    ScriptedNativeAds ads;
};
