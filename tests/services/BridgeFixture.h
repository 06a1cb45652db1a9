#pragma once
// The mobile services on the native ad bridge, on a real Java VM: a fresh process's services
// whose ads layer drives the desktop ad wrapper through Java, with the wrapper set to answer at
// once and never fail unless a test says otherwise. Tests change how the wrapper behaves and read
// its record of calls back through the wrapper's control object, over the same bridge.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "services/Internal/Ads/AdSlots.h"
#include "services/VeltoAds.h"
#include "services/VeltoMob.h"

/// Runs frames of `runtime` until done() holds; the ad wrapper answers on its own threads, so each
/// frame waits a little for it. False when it never happens (the limit only ends a test that
/// would hang).
template <class Done>
bool FramesUntilTheWrapperAnswers(engine::Runtime& runtime, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class BridgeFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = engine::Runtime::DEFAULT_FRAME_SECONDS;
    static constexpr const char* CONTROL_CLASS = "com.velto.mob.ads.toutiao.SdkWrapperControl";

    BridgeFixture() {
        engine::Prefs::Install(nullptr);
        engine::Screen::Reset();
        VeltoMob::Reset();
        Velto::Mob::VeltoAds::nativeAdsKind = Velto::Mob::Internal::Ads::NativeAdsKind::Bridge;
    }
    ~BridgeFixture() override {
        VeltoMob::Reset();
        engine::Screen::Reset();
    }

    void SetUp() override {
        if (!Java().IsAvailable())
            GTEST_SKIP() << "No Java VM here (" << Java().UnavailableReason() << "); install openjdk-17-jdk-headless";
        control = Java().NewObject(CONTROL_CLASS, {});
        ASSERT_TRUE(control) << "the desktop ad wrapper's jar is not beside the test program";
        ASSERT_TRUE(Control("Reset"));
    }

    static engine::JavaBridge& Java() { return engine::JavaBridge::Instance(); }

    /// Slots on the Toutiao network with the desktop's app id and nothing else configured.
    static Velto::Mob::Internal::Ads::AdSlots Slots() {
        Velto::Mob::Internal::Ads::AdSlots slots;
        slots.Provider = Velto::Mob::Internal::Ads::ProviderType::TouTiao;
        slots.AdsAppId = "5104218";
        return slots;
    }

    bool Control(std::string_view method, std::initializer_list<engine::JavaValue> arguments = {}) {
        return Java().CallVoid(control, method, arguments);
    }

    /// The wrapper's record of the calls it received, oldest first, as "Method(arguments)".
    std::vector<std::string> WrapperCalls() {
        std::vector<std::string> lines;
        auto sink = Java().NewProxy("com.velto.mob.ads.toutiao.CallSink",
                                    [&lines](std::string_view, std::span<const std::string_view> arguments) {
                                        lines.emplace_back(arguments.empty() ? std::string_view() : arguments[0]);
                                    });
        if (sink) Control("ReadCalls", {engine::JavaValue::Object(sink->Object())});
        return lines;
    }
    int WrapperCallCount(std::string_view call) {
        int count = 0;
        for (const std::string& line : WrapperCalls()) count += line == call ? 1 : 0;
        return count;
    }

    template <class Done>
    bool FramesUntil(Done done) {
        return FramesUntilTheWrapperAnswers(runtime, done);
    }

    engine::ScopedLogCapture log{engine::LogLevel::Info};
    engine::Runtime runtime;
    engine::JavaObject control; ///< the wrapper's control panel
};
