// The desktop's services settings: found by name among the loadable assets, and the ads layer
// starts on them without blocking a player who is offline.
#include <gtest/gtest.h>

#include "content/VeltoMobSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/Runtime.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"
#include "services/VeltoMob.h"
#include "services/VeltoMobLoader.h"

namespace {

TEST(VeltoMobSettingsTest, TheDesktopSettingsAreFoundByNameAndTheAdsStartOnThem) {
    engine::Runtime runtime;
    VeltoMob::Reset();
    content::RegisterVeltoMobSettings();
    const Velto::Mob::VeltoSettings& settings = Velto::Mob::Internal::VeltoMobBehaviour::LoadSettings();
    EXPECT_TRUE(settings.allowNoInternet) << "a desktop game is not blocked offline";

    engine::ScopedLogCapture log(engine::LogLevel::Info);
    bool completed = false;
    VeltoMob::InitAdsOnly([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Velto::Mob::VeltoAds::IsInited());
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
    VeltoMob::Reset();
    engine::Resources::Unregister(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME);
}

} // namespace
