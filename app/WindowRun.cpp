#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "app/BotSession.h"
#include "app/CommandLine.h"
#include "app/DevToolStart.h"
#include "app/HeadlessEngine.h"
#include "app/InterruptWatch.h"
#include "app/ProgressStore.h"
#include "app/ReplayRecorder.h"
#include "app/ServicesStart.h"
#include "content/DevScenes.h"
#include "content/GameScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/haptics/ControllerRumble.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/VirtualFinger.h"
#include "engine/platform/AppFocus.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/GameWindow.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/FrameCap.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/AppManager.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

namespace {

constexpr double SCREENSHOT_DEFAULT_SECONDS = 2.0;
/// Game seconds a knock-down picture waits for the enemies to knock the hero down.
constexpr double KNOCK_DOWN_DEFAULT_SECONDS = 60.0;
/// For a knock-down picture the finger goes down this long into the level (the entrance is
/// over) and drags ahead, a sixth of the screen's height, and never lets go: the hero rides
/// into the enemies and never strikes.
constexpr double KNOCK_DOWN_DRAG_AFTER = 1.0;

/// The knock-down picture's finger, moved once a frame.
void DriveIntoTheEnemies(engine::ScriptedInputSource& finger, int& step) {
    if (step >= 2 || engine::Time::GameTimeAsDouble() < KNOCK_DOWN_DRAG_AFTER) return;
    const engine::Vector2 start(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                static_cast<float>(engine::Screen::Height()) * 0.35f);
    if (step == 0) {
        finger.Press(start);
    } else {
        finger.MoveTo({start.x, start.y + static_cast<float>(engine::Screen::Height()) / 6.0f});
    }
    ++step;
}
/// A frame's real time is capped, so a stall (a dragged window) does not jump the game ahead.
constexpr double MAX_FRAME_SECONDS = 0.1;

/// What a run may write back to the stored progress.
struct SaveRule {
    bool saves = true; ///< false: a screenshot run, a picture only, saves nothing
    /// Set while --level browses a level other than the stored one: coins, upgrades and skins
    /// earned there are kept, but the stored level stays the one the player had reached.
    std::optional<int> storedLevel;
};

void SaveProgress(const SaveRule& rule) {
    if (!rule.saves || !AppManager::instance) return;
    PlayerData& data = PlayerData::Instance();
    const int playing = data.levelNumber;
    if (rule.storedLevel) data.levelNumber = *rule.storedLevel;
    AppManager::instance->OnApplicationFocus(false);
    data.levelNumber = playing;
}

/// The run's last save under the rule; false, with one line saying where, when it failed.
bool SaveFinalProgress(const SaveRule& rule, std::ostream& err) {
    return !rule.saves || ProgressStore::SaveAndReport(err, rule.storedLevel);
}

/// How long a window that cannot be seen sleeps between looks at its events.
constexpr int UNSEEN_WAIT_MILLISECONDS = 100;

/// Keeps the screen size and the viewport on the window's drawable size.
void FollowWindowSize(engine::GameWindow& window, engine::GLRenderBackend& backend) {
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    if (width < 1 || height < 1) return;
    if (width != engine::Screen::Width() || height != engine::Screen::Height()) engine::Screen::SetResolution(width, height);
    backend.SetViewportSize(width, height);
}

/// The game's key for a key of the window, or None for a key the game does not read.
engine::KeyCode KeyOf(SDL_Keycode key) {
    using engine::KeyCode;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    default: return KeyCode::None;
    }
}

/// A person's controllers and steering keys, played as the finger (see VirtualFinger).
struct PadPlay {
    engine::VirtualFinger& finger;
    engine::GamepadInput& controllers;
};

/// Reads the window's events; false once the window was closed. Mouse and key events go to
/// finger when there is one (a person plays), y turned to the screen's bottom-left origin, and
/// controller and key events to the pad when there is one.
bool PumpEvents(engine::ScriptedInputSource* finger, const SaveRule& rule, const PadPlay* pad = nullptr) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SaveProgress(rule);
                engine::AppFocus::Notify(false);
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (AppManager::instance) AppManager::instance->OnApplicationFocus(true);
                engine::AppFocus::Notify(true);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key's repeats are not presses of their own.
            const engine::KeyCode key = KeyOf(event.key.keysym.sym);
            if (!finger || event.key.repeat != 0 || key == engine::KeyCode::None) break;
            if (pad) pad->finger.SetKey(key, event.type == SDL_KEYDOWN);
            if (event.type == SDL_KEYDOWN) finger->PressKey(key);
            else finger->ReleaseKey(key);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (!finger) break;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            // Window points to drawable pixels (they differ on high-density screens).
            int windowWidth = 1;
            int windowHeight = 1;
            SDL_GetWindowSize(SDL_GetWindowFromID(event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID),
                              &windowWidth, &windowHeight);
            const float px = static_cast<float>(x) * static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(windowWidth, 1));
            const float py = static_cast<float>(engine::Screen::Height()) -
                             static_cast<float>(y) * static_cast<float>(engine::Screen::Height()) / static_cast<float>(std::max(windowHeight, 1));
            const engine::Vector2 at(px, py);
            if (event.type == SDL_MOUSEMOTION) {
                finger->MoveTo(at);
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    finger->Press(at, 0);
                } else {
                    finger->Release(at, 0);
                }
            }
            break;
        }
        default:
            if (pad) pad->controllers.Handle(event);
            break;
        }
    }
    return open;
}

} // namespace

double WindowRun::RealSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool WindowRun::SaveScreenshot(const engine::GLRenderBackend& backend, const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    backend.ReadPixels(rgba, width, height);
    std::string error;
    if (!engine::PngWriter::Write(path, width, height, rgba, error)) {
        err << "spinbrawl: the screenshot was not saved: " << error << "\n";
        return false;
    }
    out << "screenshot: " << path << " (" << width << "x" << height << ", level " << PlayerData::Instance().levelNumber
        << ", " << engine::Time::GameTime() << " s of game time, " << backend.LastFrameDrawCalls()
        << " draw calls in the last frame)\n";
    return true;
}

int WindowRun::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::unique_ptr<engine::GameWindow> window =
        engine::GameWindow::Open("Spin Brawl", options.windowWidth, options.windowHeight, error);
    if (!window) {
        err << "spinbrawl: cannot open the game window: " << error << "; try --headless\n";
        return 1;
    }
    if (!ProgressStore::Open(options, err)) return 1;
    const bool screenshot = options.screenshotPath.has_value();
    const bool atKnockDown = options.screenshotAtKnockDown;
    const double stopAt =
        options.seconds ? *options.seconds : (atKnockDown ? KNOCK_DOWN_DEFAULT_SECONDS : SCREENSHOT_DEFAULT_SECONDS);
    engine::GLRenderBackend backend;
    FollowWindowSize(*window, backend);
    // A window plays aloud and rumbles a connected game controller; a screenshot run stays silent.
    if (!screenshot) engine::AudioDevice::UseSpeakers();
    engine::ControllerRumble rumble;
    engine::Haptics::SetBackend(&rumble);
    bool saved = true;
    {
        const InterruptWatch watch;
        if (options.bot) {
            if (!options.keepProgress) PlayerData::CreateDefaultData();
            BotSession::Settings settings;
            settings.firstLevel = options.playLevel ? *options.playLevel : options.botFirstLevel;
            settings.lastLevel = options.playLevel ? *options.playLevel : options.botLastLevel;
            settings.maxSeconds = options.botMaxSeconds;
            BotSession session(settings);
            engine::RenderSystem::Current()->SetBackend(&backend);
            const SaveRule botRule{/*saves=*/false, std::nullopt}; // the session saves for itself
            while (!session.Finished() && !InterruptWatch::Interrupted() && PumpEvents(nullptr, botRule)) {
                FollowWindowSize(*window, backend);
                if (std::optional<BotLevelResult> line = session.Step()) out << line->ToJsonLine() << std::endl;
                if (screenshot && engine::Time::GameTimeAsDouble() >= stopAt) break;
                window->SwapBuffers();
            }
            if (screenshot) saved = SaveScreenshot(backend, *options.screenshotPath, out, err);
            engine::RenderSystem::Current()->SetBackend(nullptr);
            // A screenshot of the bot on fresh progress must not replace the player's progress.
            if ((!screenshot || options.keepProgress) && !ProgressStore::SaveAndReport(err)) saved = false;
        } else {
            SaveRule rule;
            // A developer tool browses levels and models; the player's progress stays as it was.
            rule.saves = !screenshot && !options.dev;
            const int storedLevel = PlayerData::Instance().levelNumber;
            if (options.playLevel && *options.playLevel != storedLevel) rule.storedLevel = storedLevel;
            if (options.playLevel) PlayerData::Instance().levelNumber = *options.playLevel;
            // A screenshot stops at its moment; play stops after --seconds when given.
            const std::optional<double> playFor = screenshot ? std::optional<double>(stopAt) : options.seconds;
            // --record: the person's play from the splash on, made before anything of the run is built.
            std::optional<ReplayRecorder> recorder;
            if (options.recordPath)
                recorder.emplace(*options.recordPath, ReplayStart::Splash, PlayerData::Instance().levelNumber);
            HeadlessEngine engine;
            bool knockedDown = false;
            int dragStep = 0;
            engine.render.SetBackend(&backend);
            // A person's controllers and keys play as the finger does, in the finger's own stream.
            engine::VirtualFinger padFinger(&engine.pointer);
            padFinger.keysSteer = !options.dev; // the developer tools read the keys themselves
            padFinger.confirmPointFinder = engine::UIEventSystem::ConfirmPoint;
            padFinger.pressesWidget = engine::UIEventSystem::PressesWidget;
            engine::GamepadInput controllers(padFinger);
            controllers.onControllerAdded = [&rumble] { rumble.ControllerPlugged(); };
            const PadPlay pad{padFinger, controllers};
            if (!screenshot) engine.input.SetSource(&padFinger);
            // A person at the window meets the splash scene first; a screenshot starts on the game,
            // and a developer tool on its own scene.
            std::optional<ServicesStart> start;
            std::optional<DevToolStart> devTool;
            if (options.dev) {
                devTool.emplace(*options.dev, options.playLevel);
            } else {
                start.emplace(/*splashScene=*/!screenshot);
                if (options.fps) content::BuildDevOverlay(/*timeScaleKeys=*/false);
            }
            if (recorder) recorder->Attach(engine.runtime);
            double last = RealSeconds();
            // Without vsync a person's game is held to a steady rate; a screenshot runs flat out.
            std::optional<engine::FrameCap> cap;
            if (!screenshot && !window->HasVsync()) cap.emplace(last);
            while (!InterruptWatch::Interrupted() &&
                   PumpEvents(screenshot ? nullptr : &engine.pointer, rule, screenshot ? nullptr : &pad)) {
                if (!screenshot && !window->IsSeen()) {
                    // Minimised or hidden: nothing is drawn and the game waits, as when it loses focus.
                    SDL_WaitEventTimeout(nullptr, UNSEEN_WAIT_MILLISECONDS);
                    last = RealSeconds();
                    if (cap) cap.emplace(last);
                    continue;
                }
                FollowWindowSize(*window, backend);
                const double now = RealSeconds();
                // A screenshot steps as the headless game does, so the same seconds show the same game.
                const double frameSeconds =
                    screenshot ? engine::Runtime::DEFAULT_FRAME_SECONDS : std::min(now - last, MAX_FRAME_SECONDS);
                last = now;
                if (atKnockDown) DriveIntoTheEnemies(engine.pointer, dragStep);
                engine.runtime.Frame(frameSeconds);
                if (recorder) recorder->AfterFrame();
                // The frame just drawn is the first with the revive panel up.
                if (atKnockDown && UIManager::instance && UIManager::instance->IsRevivePanelShown()) {
                    knockedDown = true;
                    break;
                }
                if (playFor && engine::Time::GameTimeAsDouble() >= *playFor) break;
                window->SwapBuffers();
                if (cap) {
                    const double wait = cap->WaitBeforeNextFrame(RealSeconds());
                    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                }
            }
            if (atKnockDown && !knockedDown) {
                err << "spinbrawl: the hero was not knocked down within " << stopAt
                    << " s of game time; no screenshot was taken (try a longer --seconds)\n";
                saved = false;
            } else if (screenshot) {
                saved = SaveScreenshot(backend, *options.screenshotPath, out, err);
            }
            if (!SaveFinalProgress(rule, err)) saved = false;
            if (recorder && !recorder->Finish(out, err)) saved = false;
            engine.input.SetSource(&engine.pointer);
            engine.render.SetBackend(nullptr);
        }
    }
    engine::Haptics::SetBackend(nullptr);
    return saved ? 0 : 1;
}
