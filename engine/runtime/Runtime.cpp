#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Subsystem.h"
#include "engine/time/Time.h"

namespace engine {

Runtime::Runtime(std::string sceneName) : _previous(s_current), _previousScene(Scene::Active()) {
    Time::Reset();
    _scene = std::make_unique<Scene>(std::move(sceneName));
    Scene::SetActive(_scene.get());
    s_current = this;
}

Runtime::~Runtime() {
    // The scene goes first so that components stop their routines while the scheduler lives.
    _scene.reset();
    Scene::SetActive(_previousScene);
    if (s_current == this) s_current = _previous;
}

void Runtime::AddSubsystem(Subsystem* subsystem) {
    if (subsystem && std::find(_subsystems.begin(), _subsystems.end(), subsystem) == _subsystems.end())
        _subsystems.push_back(subsystem);
}

void Runtime::RemoveSubsystem(Subsystem* subsystem) {
    _subsystems.erase(std::remove(_subsystems.begin(), _subsystems.end(), subsystem), _subsystems.end());
}

void Runtime::Frame(double realSeconds) {
    _frameSeconds = realSeconds;
    if (_paused) {
        // A resume from the hook takes effect from the next frame, so input is read once a frame.
        for (Subsystem* s : _subsystems) s->BeginFrame();
        if (_whilePaused) _whilePaused();
        if (_paused)
            for (Subsystem* s : _subsystems) s->Draw();
        return;
    }
    if (_whilePaused) _whilePaused = nullptr;
    // The frame's time passes for what is sounding before its game code plays anything, so a sound
    // played at a game time is heard from that time on.
    AudioDevice::Advance(realSeconds);
    _clock.BeginFrame(realSeconds);
    for (Subsystem* s : _subsystems) s->BeginFrame();
    while (_clock.BeginFixedStep()) {
        _scene->FixedUpdate();
        _routines.FixedStep();
        for (Subsystem* s : _subsystems) s->FixedStep();
        _clock.EndFixedStep();
    }
    _clock.EndFixedSteps();
    _scene->Update();
    _routines.FrameStep();
    for (Subsystem* s : _subsystems) s->FrameStep();
    _scene->LateUpdate();
    for (Subsystem* s : _subsystems) s->LateFrame();
    for (Subsystem* s : _subsystems) s->Draw();
    _scene->EndOfFrame();
    for (Subsystem* s : _subsystems) s->EndFrame();
}

void Runtime::Pause(std::function<void()> whilePaused) {
    _paused = true;
    _whilePaused = std::move(whilePaused);
}

void Runtime::Resume() {
    // The hook may be the caller: it is dropped when the next frame starts, not from inside it.
    _paused = false;
}

void Runtime::Advance(double realSeconds, double frameSeconds) {
    // Counted in whole frames so that rounding cannot add a sliver of a frame at the end.
    while (realSeconds > 1e-9) {
        double step = std::min(frameSeconds, realSeconds);
        Frame(step);
        realSeconds -= step;
    }
}

} // namespace engine
