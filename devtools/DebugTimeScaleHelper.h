#pragma once
// A keyboard control of the time scale for those who tune the game: [ slows time down by one
// step, ] speeds it up, \ toggles between stopped and normal speed, and P pauses and resumes the
// whole game loop (the time scale stays as it is).
#include "engine/scene/Component.h"

class DebugTimeScaleHelper : public engine::Component {
public:
    float timeScale = 1.0f;  ///< the scale set on start and by the keys, >= 0
    float changeStep = 0.1f; ///< what [ and ] take off or add

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyTimeScale();
    /// P in the development host: holds the game loop, and the next P lets it go on.
    void TogglePause();
};
