#pragma once
// The main loop and what it owns: the scene, the routine scheduler and the subsystems.
//
// Once per frame: the frame's real time passes for the sound output; begin (input); as many fixed
// steps as the frame's game time asks for (fixed updates, fixed-step routines, then each
// subsystem's fixed step, e.g. fixed-step tweens and one physics step with its contact events);
// then updates, frame routines, subsystems' frame step
// (frame tweens), late updates, late frame (visibility), draw; then deferred destruction and
// scene loading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/time/FixedStepClock.h"

namespace engine {

class Subsystem;

class Runtime {
public:
    /// Headless frames last this much real time, so that a run is the same every time.
    static constexpr double DEFAULT_FRAME_SECONDS = 1.0 / 60.0;

    /// Resets Time and becomes the current runtime; the scene it owns becomes the active one.
    explicit Runtime(std::string sceneName = "Main");
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return s_current; }

    Scene& GetScene() { return *_scene; }
    RoutineScheduler& Routines() { return _routines; }

    /// Adds a subsystem, driven in the order of addition. The runtime does not own it; it must
    /// live until it is removed or the runtime ends.
    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);

    /// Runs one frame that lasted realSeconds of real time.
    void Frame(double realSeconds);
    /// The real seconds the frame running now (or the last one) was given, exactly as passed to
    /// Frame, paused or not: what a recording of the run keeps to play it again.
    double FrameSeconds() const { return _frameSeconds; }
    /// Runs frames of frameSeconds real time until realSeconds have passed (the last frame may
    /// be shorter). Tests advance time this way.
    void Advance(double realSeconds, double frameSeconds = DEFAULT_FRAME_SECONDS);

    /// Holds the game loop, as a development host's pause does: until Resume, a frame only reads
    /// input, runs whilePaused (which may call Resume) and draws the held scene again. No time
    /// passes and nothing in the scene updates. whilePaused must stay callable until Resume.
    void Pause(std::function<void()> whilePaused = {});
    void Resume();
    bool IsPaused() const { return _paused; }

private:
    static inline Runtime* s_current = nullptr;
    Runtime* _previous;
    Scene* _previousScene;
    RoutineScheduler _routines;
    std::unique_ptr<Scene> _scene;
    FixedStepClock _clock;
    std::vector<Subsystem*> _subsystems;
    bool _paused = false;
    std::function<void()> _whilePaused;
    double _frameSeconds = 0.0;
};

} // namespace engine
