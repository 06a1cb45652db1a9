/*
 * Plays a recorded attempt again and compares the digest of the resulting game state with the
 * recorded one. The recording's progress and settings are installed in memory first, then the game
 * is built the way the recording names and fed the recorded input and frame durations. A window,
 * if there is one, shows the run and can end it, but supplies no input. The outcome is reported
 * after the game is torn down, as a match, a mismatch, an early stop or a screenshot taken on the
 * way.
 */
#include "app/ReplayRun.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "app/AttemptScore.h"
#include "app/CommandLine.h"
#include "app/HeadlessEngine.h"
#include "app/InterruptWatch.h"
#include "app/ReplayFile.h"
#include "app/ScratchDirectory.h"
#include "app/ServicesStart.h"
#include "app/WindowRun.h"
#include "content/GameScene.h"
#include "devtools/WorldDev.h"
#include "engine/input/PlaybackInputSource.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/GameWindow.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"

namespace {

/// The recorded progress and settings as the stored ones, in memory only. An error text, or empty.
std::string InstallRecordedProgress(const ReplayFile& file) {
    // Everything that can refuse the record is tried before the store is replaced, apart from the
    // final load.
    std::string problem;
    std::optional<PlayerData> record = PlayerData::FromJson(file.progress, &problem);
    if (!record) return "its progress cannot be used: " + problem;
    // The level is in the file twice, in the header and inside the progress. A header at level 12
    // with progress at 11 is refused rather than one of them being picked.
    if (record->levelNumber != file.level)
        return "its progress is at level " + std::to_string(record->levelNumber) + ", not at its level " +
               std::to_string(file.level);
    auto store = std::make_unique<engine::MemorySettingsStore>();
    for (const auto& [key, value] : file.settings) {
        if (const auto* text = std::get_if<std::string>(&value)) store->SetString(key, *text);
        else store->SetInt(key, std::get<std::int32_t>(value));
    }
    engine::Prefs::Install(std::move(store));
    // Saved after the settings are copied and the store installed, so the record replaces any
    // value the settings held under the same key; the load below then reads it back.
    StorageUtility::SaveText(PlayerData::JSON_DATA_KEY, record->ToJson());
    if (!PlayerData::Load(PlayerData::JSON_DATA_KEY)) return "its progress cannot be used";
    return "";
}

/// False once the window was asked to close.
bool WindowStaysOpen() {
    // Empties the whole queue, even after a quit event. The other events are dropped, so a key
    // pressed or a pointer moved during a replay does not mix with the recorded input.
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) open = false;
    return open;
}

} // namespace

// Needs options.replayPath to be set. Returns 0 when the digests match or a screenshot ended the
// run early, provided that a requested picture was saved, and 1 otherwise.
int ReplayRun::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& path = *options.replayPath;
    std::string error;
    std::optional<ReplayFile> file = ReplayFile::Load(path, error);
    if (!file) {
        err << "spinbrawl: " << error << "\n";
        return 1;
    }
    // The services write beside the progress: the replay gets a data directory of its own.
    const ScratchDirectory scratch("spinbrawl-replay");
    if (scratch.Path().empty()) {
        err << "spinbrawl: the replay needs a scratch data directory and none could be made in the temporary folder\n";
        return 1;
    }
    // Has to come before the services are started further down, or they would write into the
    // player's own directory.
    engine::DataDirectory::SetOverride(scratch.Path());
    if (std::string bad = InstallRecordedProgress(*file); !bad.empty()) {
        err << "spinbrawl: the replay '" << path << "' is refused: " << bad << "\n";
        return 1;
    }

    const bool headless = options.headless;
    const bool screenshot = options.screenshotPath.has_value();
    // Declared before the backend and therefore destroyed after it, so the window is still there
    // while the backend goes away.
    std::unique_ptr<engine::GameWindow> window;
    std::optional<engine::GLRenderBackend> backend;
    // The game sees the recorded screen whatever a window got, so the replay stays the run it was.
    engine::Screen::SetResolution(file->screenWidth, file->screenHeight);
    if (!headless) {
        window = engine::GameWindow::Open("Spin Brawl", file->screenWidth, file->screenHeight, error);
        if (!window) {
            err << "spinbrawl: cannot open the game window: " << error << "; try --headless\n";
            return 1;
        }
        // The viewport follows the window's real pixels while the game keeps the recorded size: a
        // 540 by 960 recording on a 1080 by 1920 drawable is laid out in the former and drawn to
        // the latter.
        backend.emplace();
        int width = 0;
        int height = 0;
        window->DrawableSize(width, height);
        backend->SetViewportSize(width, height);
    }

    const std::size_t frames = file->input.FrameCount();
    std::size_t played = 0;
    bool stopped = false;
    bool saved = true;
    std::string digest;
    engine::Json summary;
    {
        // The block ends the engine and the scenes before the outcome is reported; digest, summary
        // and the counters are declared outside it to survive.
        const InterruptWatch watch;
        HeadlessEngine engine;
        engine::PlaybackInputSource playback(file->input);
        engine.input.SetSource(&playback);
        if (backend) engine.render.SetBackend(&*backend);
        // The run is built as the recording's was, in the same order.
        std::optional<content::GameScene> botScene;
        std::optional<ServicesStart> start;
        // A bot recording gets its scene built directly, with the level set by hand and the
        // browser kept from starting the game. The other two starts go through ServicesStart,
        // which differs between them by the splash flag.
        if (file->start == ReplayStart::Bot) {
            botScene.emplace(content::GameScene::StartMode::ByAppManager);
            PlayerData::Instance().levelNumber = file->level;
            WorldDev* browser = botScene->root->AddComponent<WorldDev>();
            browser->startsGame = false;
            ServicesStart::StartNow();
        } else {
            start.emplace(/*splashScene=*/file->start == ReplayStart::Splash);
        }
        // Made once the run is built and before its first frame, and fed after each frame, as the
        // recorder does; the digests are comparable only if both sides watch alike.
        AttemptScore score(file->level);
        double due = window ? WindowRun::RealSeconds() : 0.0;
        while (played < frames) {
            // Asked before the frame is played, so played counts finished frames. Without a window
            // the second half is skipped and SDL is not polled.
            if (InterruptWatch::Interrupted() || (window && !WindowStaysOpen())) {
                stopped = true;
                break;
            }
            // The game is given the recorded duration, not the time that really passed, so a slow
            // machine does not change the outcome.
            engine.runtime.Frame(file->input.frameSeconds[played]);
            score.Watch();
            ++played;
            // The picture is read from the frame just drawn, before it is swapped away.
            if (screenshot && (played == frames || (options.seconds && engine::Time::GameTimeAsDouble() >= *options.seconds)))
                break;
            if (window) {
                window->SwapBuffers();
                // Shown at the pace it was played; a screenshot runs flat out.
                due += file->input.frameSeconds[played - 1];
                // The deadline adds up over the frames instead of restarting at each one. If
                // frames last 16 ms and one takes 20, its wait is negative and skipped, and the
                // next wait is 4 ms shorter, so the replay catches up.
                const double wait = due - WindowRun::RealSeconds();
                if (!screenshot && wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
        if (screenshot && !stopped) saved = WindowRun::SaveScreenshot(*backend, *options.screenshotPath, out, err);
        // Taken before the teardown below, while the state the score describes is still in place.
        digest = score.Digest();
        summary = score.Summary();
        if (file->start == ReplayStart::Bot) VeltoMob::Reset();
        // The backend lives outside this block and the engine inside it, so the engine lets go of
        // it before being destroyed.
        if (backend) engine.render.SetBackend(nullptr);
    }
    // Tested first because a stopped run also has played below frames and would otherwise be
    // reported as a screenshot.
    if (stopped) {
        err << "spinbrawl: the replay was stopped after frame " << played << " of " << frames
            << "; its digest was not compared\n";
        return 1;
    }
    // Only the screenshot's early exit leads here. A picture taken on the last frame has played
    // equal to frames and goes on to the comparison.
    if (played < frames) {
        out << "replay: stopped after frame " << played << " of " << frames
            << " for the screenshot; the digest is compared at the end of a whole replay\n";
        return saved ? 0 : 1;
    }
    if (digest != file->digest) {
        err << "spinbrawl: replay mismatch: '" << path << "' ended with digest " << file->digest << " ("
            << file->end.dump() << ") and the replay with " << digest << " (" << summary.dump() << ")\n";
        return 1;
    }
    out << "replay: digest matches: level " << file->level << ", " << summary["result"].get<std::string>() << ", "
        << frames << " frames, " << digest << "\n";
    // A matching digest does not hide a failed screenshot: the run still returns 1.
    return saved ? 0 : 1;
}
