/*
 * Moves a target through rising, bobbing, sweeping and either breaking or shrinking away. Height
 * and scale are tweened on the child part, while the sweep turns this component's own transform,
 * so the two motions run side by side. Break and Hide therefore kill the tweens of both
 * transforms. Breaking only deactivates the part; the object itself is destroyed through Hide.
 */
#include "level/RewardTarget.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "presentation/AudioHub.h"
#include "presentation/FXManager.h"
#include "game/GameOptions.h"

namespace {
/// Seconds after the start of its rise before a target starts to swing.
constexpr float SWING_DELAY = 0.25f;
constexpr float HIDDEN_SCALE = 0.1f;
constexpr float HIDE_DURATION = 1.0f; ///< seconds
} // namespace

void RewardTarget::Show(float angle, float distance, float delay, float moveDuration) {
    _angle = angle;
    _distance = distance;
    _delay = delay;
    _moveDuration = moveDuration;
    if (target) {
        // The distance goes into the part's local z, so turning the parent carries the part along
        // an arc of that radius around the stand.
        target->SetLocalPosition({target->LocalPosition().x, GameOptions::REWARD_TARGET_INIT_Y, distance});
        target->SetLocalScale({GameOptions::REWARD_TARGET_FINAL_SCALE, GameOptions::REWARD_TARGET_Y_SCALE,
                               GameOptions::REWARD_TARGET_FINAL_SCALE});
    }
    transform->SetEulerAngles({0.0f, angle, 0.0f});
    if (!target) return;
    engine::Tween::LocalMoveY(target, GameOptions::REWARD_TARGET_FINAL_Y, GameOptions::REWARD_TARGET_UP_DURATION)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { OnShowComplete(); });
    if (moveDuration > 0.0f) {
        // Sweeps across the arc to the far side, starting a little after it begins to rise.
        const float farSide = angle >= 0.0f ? -GameOptions::REWARD_TARGET_ANGLE_RANGE : GameOptions::REWARD_TARGET_ANGLE_RANGE;
        engine::Tween::Rotate(transform, engine::Vector3(0.0f, farSide, 0.0f), moveDuration)
            .SetDelay(delay + SWING_DELAY)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void RewardTarget::OnShowComplete() {
    if (AudioHub* audio = AudioHub::instance) audio->PlaySoundWithRandomPitch(SoundEffectType::Pop);
    if (!target) return;
    engine::Tween::LocalMoveY(target, GameOptions::REWARD_TARGET_SHAKE_Y, GameOptions::REWARD_TARGET_SHAKE_DURATION)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// False when there is no part at all, so callers test target separately.
bool RewardTarget::IsBroken() const { return target && !target->gameObject->ActiveSelf(); }

void RewardTarget::Break() {
    // A broken part is inactive and touches nothing more; a second report would count it twice.
    if (!target || IsBroken()) return;
    // Ends the rise or bob and the sweep, so nothing keeps moving a part that is about to vanish.
    engine::Tween::KillTarget(target);
    engine::Tween::KillTarget(transform);
    if (GameManager* game = GameManager::instance) game->RewardTargetHit(coinMultiplier);
    if (FXManager* fx = FXManager::instance) fx->PlayRewardTargetFx(target->Position());
    if (AudioHub* audio = AudioHub::instance) audio->PlaySoundWithRandomPitch(SoundEffectType::EnemyDefeat);
    target->gameObject->SetActive(false);
}

void RewardTarget::Hide(float delay) {
    if (!target || IsBroken()) {
        engine::Destroy(gameObject);
        return;
    }
    engine::Tween::KillTarget(target);
    engine::Tween::KillTarget(transform);
    // InBack swells the part slightly before it shrinks. It stops at a tenth of its size, and the
    // callback then removes the whole object.
    engine::Tween::Scale(target, HIDDEN_SCALE, HIDE_DURATION)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] { OnHideComplete(); });
}

void RewardTarget::OnHideComplete() { engine::Destroy(gameObject); }
