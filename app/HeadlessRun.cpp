#include "app/HeadlessRun.h"

#include <optional>
#include <ostream>

#include "app/CommandLine.h"
#include "app/HeadlessEngine.h"
#include "app/InterruptWatch.h"
#include "app/ProgressStore.h"
#include "app/ServicesStart.h"
#include "content/GameScene.h"
#include "engine/time/Time.h"
#include "storage/PlayerData.h"

int HeadlessRun::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    if (!ProgressStore::Open(options, err)) return 1;
    // The app starts at the stored level; --level plays another one as the level browser would,
    // and like the browser leaves the stored level as it was (all else earned is kept).
    std::optional<int> keepStoredLevel;
    if (options.playLevel) {
        if (*options.playLevel != PlayerData::Instance().levelNumber) keepStoredLevel = PlayerData::Instance().levelNumber;
        PlayerData::Instance().levelNumber = *options.playLevel;
    }

    bool saved = false;
    {
        const InterruptWatch watch;
        HeadlessEngine engine;
        const ServicesStart start(/*splashScene=*/false);
        while (!InterruptWatch::Interrupted() && (!options.seconds || engine::Time::GameTimeAsDouble() < *options.seconds))
            engine.runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);
        saved = ProgressStore::SaveAndReport(err, keepStoredLevel);
        out << "headless: level " << PlayerData::Instance().levelNumber << ", " << engine::Time::GameTime()
            << " s of game time in " << engine::Time::FrameCount() << " frames\n";
    }
    return saved ? 0 : 1;
}
