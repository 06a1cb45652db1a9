#pragma once
// Owns the game's time scale and the length of the fixed physics step. Every change of the scale
// is paired with a change of the step, so physics takes as many steps per real second in slow
// motion as at normal speed. One routine runs at a time: a new slow motion or ramp stops the one
// in progress and takes over from wherever it left the scale.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class TimeScaleManager : public engine::Component, public engine::Published<TimeScaleManager> {
public:
    TimeScaleManager();

    /// The normal time scale, which every slow motion starts from and returns to.
    float defaultTimeScale = 1.0f;

    /// Eases from defaultTimeScale down to timeScale over easeInDuration, holds it until duration
    /// after the start (the ease in counts towards it), and eases back over easeOutDuration; every
    /// duration in seconds of real time, so a slow motion lasts the same whatever its scale. The
    /// first scale is set inside the call.
    void PlaySlowMotionEffect(float timeScale, float duration, float easeInDuration, float easeOutDuration);
    /// Ramps from the current time scale to timeScale over duration seconds of real time and
    /// leaves it there.
    void AnimateTimeScale(float timeScale, float duration);
    /// Time scale back to defaultTimeScale and the fixed step back to its length when this
    /// component first became active, at once. A running slow motion is not stopped.
    void RestoreTimeScale();

    /// Seconds of game time: the fixed step as it was when this component first became active.
    float OriginalFixedDeltaTime() const { return _originalFixedDeltaTime; }
    bool IsRunning() const { return _runningRoutine.IsRunning(); }

protected:
    void Start() override;

private:
    /// Time scale s and fixed step s times the original step.
    void SetScale(float scale);
    engine::Routine SlowMotion(float from, float to, float easeIn, float hold, float easeOut);
    engine::Routine Ramp(float from, float to, float duration);
    void StopRunning();

    float _originalFixedDeltaTime;
    engine::RoutineHandle _runningRoutine;
};
