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

void Runtime::Advance(double realSeconds, double frameSeconds) {
    // Counted in whole frames so that rounding cannot add a sliver of a frame at the end.
    while (realSeconds > 1e-9) {
        double step = std::min(frameSeconds, realSeconds);
        Frame(step);
        realSeconds -= step;
    }
}

} // namespace engine
