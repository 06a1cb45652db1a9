#pragma once
// The effects the game asks for by moment: slow motion presets, and the upgrade, win and revive
// effects. The slow motions are real (through the time-scale manager); the particle effects
// arrive with the effects work, so for now each one counts how often it was asked for.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class TimeScaleManager;

namespace engine {
class Transform;
}

class FXManager : public engine::Component, public engine::Published<FXManager> {
public:
    TimeScaleManager* timeScaleManager = nullptr; ///< set in the scene

    /// Takes the hero's transform, which the effects that follow the hero attach to.
    void Init(engine::Transform* player);

    // Slow motion presets: target scale / hold / ease in / ease out, seconds of real time.
    void PlayDefaultSlowMotionEffect();         ///< 0.2 / 0.5 / 0.1 / 0.1
    void PlayLevelTransitionSlowMotionEffect(); ///< 0.15 / 0.5 / 0.1 / 0.1
    void PlayRewardTargetHitSlowMotionEffect(); ///< 0.2 / 0.5 / 0.025 / 0.1

    void PlayUpgradeFx();
    void PlayWinFx(engine::Vector3 position);
    void PlayReviveFx();

    int UpgradeFxCount() const { return _upgradeFxCount; }
    int WinFxCount() const { return _winFxCount; }
    int ReviveFxCount() const { return _reviveFxCount; }

private:
    void PlaySlowMotion(float timeScale, float duration, float easeIn, float easeOut);

    engine::Transform* _player = nullptr;
    int _upgradeFxCount = 0;
    int _winFxCount = 0;
    int _reviveFxCount = 0;
};
