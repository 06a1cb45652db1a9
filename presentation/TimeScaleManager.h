#pragma once
// Owns the game's time scale and the length of the fixed physics step. Every change of the scale
// is paired with a change of the step, so physics takes as many steps per real second in slow
// motion as at normal speed. The slow-motion and ramp routines arrive with the effects work; the
// snap back to normal speed that a released attack needs is here.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class TimeScaleManager : public engine::Component, public engine::Published<TimeScaleManager> {
public:
    TimeScaleManager();

    /// The normal time scale, which every slow motion starts from and returns to.
    float defaultTimeScale = 1.0f;

    /// Time scale back to defaultTimeScale and the fixed step back to its length when this
    /// component first became active, at once. A running slow motion is not stopped.
    void RestoreTimeScale();

    /// Seconds of game time: the fixed step as it was when this component first became active.
    float OriginalFixedDeltaTime() const { return _originalFixedDeltaTime; }

protected:
    void Start() override;

private:
    float _originalFixedDeltaTime;
};
