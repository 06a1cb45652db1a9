#pragma once
// Starts the game when the game scene first runs, reports a new app version once, and writes the
// player's progress whenever the app loses focus (the only place progress is written).
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class AppManager : public engine::Component, public engine::Published<AppManager> {
public:
    /// Stored-settings key of the last app version seen.
    static constexpr const char* VERSION_KEY = "F_APP_VER";

    /// Reports "APP_VER_" and the version when it differs from the stored one, then stores it.
    void TrackAppVersion();
    /// Losing focus saves the progress record; gaining it does nothing.
    void OnApplicationFocus(bool hasFocus);

protected:
    /// The game controller's start-up, the first level at the stored level, the version report.
    void Start() override;
};
