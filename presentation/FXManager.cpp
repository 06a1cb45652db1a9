#include "presentation/FXManager.h"

#include "engine/log/Log.h"
#include "presentation/TimeScaleManager.h"

void FXManager::Init(engine::Transform* player) { _player = player; }

void FXManager::PlayDefaultSlowMotionEffect() { PlaySlowMotion(0.2f, 0.5f, 0.1f, 0.1f); }
void FXManager::PlayLevelTransitionSlowMotionEffect() { PlaySlowMotion(0.15f, 0.5f, 0.1f, 0.1f); }
void FXManager::PlayRewardTargetHitSlowMotionEffect() { PlaySlowMotion(0.2f, 0.5f, 0.025f, 0.1f); }

void FXManager::PlaySlowMotion(float timeScale, float duration, float easeIn, float easeOut) {
    if (!timeScaleManager) {
        engine::Log::Error("FXManager has no time-scale manager for its slow motion");
        return;
    }
    timeScaleManager->PlaySlowMotionEffect(timeScale, duration, easeIn, easeOut);
}

void FXManager::PlayUpgradeFx() { ++_upgradeFxCount; }
void FXManager::PlayWinFx(engine::Vector3) { ++_winFxCount; }
void FXManager::PlayReviveFx() { ++_reviveFxCount; }
