/*
 * Turns key presses into changes of the engine's time scale or a hold of the game loop. The
 * component's own timeScale is the source: Start and the scale keys push it to the engine, so a
 * scale set elsewhere lasts only until the next push. Pausing goes through the runtime instead and
 * leaves the scale alone.
 */
#include "devtools/DebugTimeScaleHelper.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

using engine::Input;
using engine::KeyCode;

void DebugTimeScaleHelper::Start() {
    engine::Time::SetTimeScale(timeScale);
    engine::Log::Info("Time scale debug: 按 [ 键变慢，按 ] 键变快，按 \\ 键切换到 0 或 1。按 P 键暂停。");
}

void DebugTimeScaleHelper::Update() {
    if (Input::GetKeyDown(KeyCode::LeftBracket)) {
        timeScale = std::max(timeScale - changeStep, 0.0f);
        ApplyTimeScale();
    } else if (Input::GetKeyDown(KeyCode::RightBracket)) {
        timeScale += changeStep;
        ApplyTimeScale();
    } else if (Input::GetKeyDown(KeyCode::Backslash)) {
        // Any positive scale goes to 0 and 0 goes to 1, so a tuned 0.3 comes back as 1.
        timeScale = timeScale > 0.0f ? 0.0f : 1.0f;
        ApplyTimeScale();
    } else if (Input::GetKeyDown(KeyCode::P)) {
        TogglePause();
    }
}

void DebugTimeScaleHelper::OnDestroy() {
    // A held loop would wait for a key that nobody reads any more.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime && runtime->IsPaused()) runtime->Resume();
}

void DebugTimeScaleHelper::ApplyTimeScale() {
    engine::Time::SetTimeScale(timeScale);
    engine::Log::Info("Time scale: ", timeScale);
}

void DebugTimeScaleHelper::TogglePause() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    engine::Log::Info("Game paused: press P again to go on");
    // While the loop is held, this callback polls for the next press of P.
    runtime->Pause([runtime] {
        if (!Input::GetKeyDown(KeyCode::P)) return;
        runtime->Resume();
        engine::Log::Info("Game resumed");
    });
}
