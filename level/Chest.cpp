/*
 * Moves a pooled chest through its life as a chain of tween callbacks: DropToScene leads to Land,
 * and Open leads through FinishOpen and ExitScene to OnExitComplete, which gives the object back.
 * Reset has to run before each reuse, because the open flag and the disabled collider survive the
 * return to the pool. The callbacks hold a bare this pointer, so disabling the chest has to stop
 * the tweens that carry them.
 */
#include "level/Chest.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"
#include "util/AutoPooler.h"

void Chest::Awake() { BoxColliderOf(); }

// A chest freed or swept back mid-drop, mid-opening or mid-sink must not land, open or free itself
// from the pool.
void Chest::OnDisable() {
    engine::Tween::KillTarget(transform);
    if (hinge) engine::Tween::KillTarget(hinge);
    if (backPivot) engine::Tween::KillTarget(backPivot);
    _landSequence.Kill();
    _landSequence = {};
}

engine::BoxCollider* Chest::BoxColliderOf() {
    // Only a found collider is cached; while there is none, each call searches again and returns
    // null, which the callers check for.
    if (!_boxCollider) _boxCollider = gameObject->GetComponent<engine::BoxCollider>();
    return _boxCollider;
}

void Chest::Reset(engine::Vector3 center, bool isRewardChest) {
    cellCenter = center;
    _isRewardChest = isRewardChest;
    // Open switched the collider off, and without this a reused chest could be neither hit nor
    // bumped.
    if (engine::BoxCollider* box = BoxColliderOf()) box->SetEnabled(true);
    _isOpen = false;
    if (hinge) hinge->SetLocalRotation(engine::Quaternion::Identity());
    if (backPivot) backPivot->SetLocalRotation(engine::Quaternion::Identity());
    if (lightFX) lightFX->SetActive(false);
    _landSequence.Kill();
    _landSequence = {};
}

void Chest::DropToScene(float delay) {
    // The landing height is read before the lift, so the chest must already stand at its resting
    // place when this is called. Calling it again in mid-air would take the current height as the
    // ground.
    const float landY = transform->Position().y;
    transform->SetPosition(transform->Position() + engine::Vector3(0.0f, GameOptions::CHEST_DROP_HEIGHT, 0.0f));
    engine::Tween::MoveY(transform, landY, GameOptions::CHEST_DROP_DURATION)
        .SetDelay(delay)
        .SetEase(engine::Ease::InSine)
        .OnComplete([this] { Land(); });
    // Plays at the call rather than after the delay, since the sound is not part of the tween.
    if (AudioHub* audio = AudioHub::instance) audio->PlaySoundWithRandomPitch(SoundEffectType::Drop);
}

void Chest::Land() {
    _landSequence.Kill();
    // How long the chest wobbles back to shape differs from chest to chest (seconds).
    const float settle = engine::Random::Value();
    // The squash runs first, then the chest springs back to scale 1; the elastic ease overshoots
    // and swings around that size before it settles.
    _landSequence = engine::Tween::NewSequence()
                        .Append(engine::Tween::Scale(transform,
                                                     engine::Vector3(GameOptions::CHEST_SQUASH_X, GameOptions::CHEST_SQUASH_Y,
                                                                     GameOptions::CHEST_SQUASH_Z),
                                                     GameOptions::CHEST_SQUASH_DURATOIN))
                        .Append(engine::Tween::Scale(transform, 1.0f, settle).SetEase(engine::Ease::OutElastic));
    if (HapticManager* haptics = HapticManager::instance; haptics && haptics->Enabled())
        haptics->PlayAndroidImpact(HapticLevel::Heavy);
    if (AudioHub* audio = AudioHub::instance) audio->PlaySound(SoundEffectType::HeavyHit, 1);
}

bool Chest::Open() {
    if (_isOpen) return false;
    // Set first, so that nothing the game manager does in answer can open it again.
    _isOpen = true;
    if (_isRewardChest) {
        // The game manager shows the level exit.
        if (GameManager* game = GameManager::instance) game->PlayerOpenRewardChest();
    }
    // With the collider off, the chest gets no new contacts while it tips and sinks.
    if (engine::BoxCollider* box = BoxColliderOf()) box->SetEnabled(false);
    if (backPivot) {
        // The back tips and returns in CHEST_OPEN_DURATION each, so FinishOpen comes after twice
        // that time. The lid's tween runs beside the first half and is not part of this chain, so
        // a chest without a hinge leaves on the same schedule.
        engine::Tween::NewSequence()
            .Append(engine::Tween::LocalRotate(backPivot, {GameOptions::CHEST_BACK_ROTATE_X, 0.0f, 0.0f},
                                               GameOptions::CHEST_OPEN_DURATION))
            .Append(engine::Tween::LocalRotate(backPivot, engine::Vector3::Zero(), GameOptions::CHEST_OPEN_DURATION)
                        .SetEase(engine::Ease::InSine))
            .AppendCallback([this] { FinishOpen(); });
    } else {
        // Without a back to tip the chest still leaves after the same time.
        engine::Tween::NewSequence()
            .AppendInterval(GameOptions::CHEST_OPEN_DURATION * 2.0f)
            .AppendCallback([this] { FinishOpen(); })
            .SetTarget(transform);
    }
    if (lightFX) lightFX->SetActive(true);
    if (hinge)
        engine::Tween::LocalRotate(hinge, {90.0f, 0.0f, 0.0f}, GameOptions::CHEST_OPEN_DURATION)
            .SetEase(engine::Ease::InOutBack);
    return true;
}

void Chest::FinishOpen() { ExitScene(GameOptions::CHEST_EXIT_DELAY); }

void Chest::ExitScene(float delay) {
    engine::Tween::MoveY(transform, GameOptions::CHEST_SINK_Y, GameOptions::CHEST_SINK_DURATION)
        .SetDelay(delay)
        .OnComplete([this] { OnExitComplete(); });
    // The glow goes out at once, while the sinking still waits for the delay.
    if (lightFX) lightFX->SetActive(false);
}

void Chest::OnExitComplete() {
    // A chest that was not taken from the pool, or has no pool at all, is only switched off. IsOut
    // keeps it from being freed into a pool that has not handed it out.
    if (chestPool && chestPool->IsOut(gameObject))
        chestPool->Free(gameObject);
    else
        gameObject->SetActive(false);
}

void Chest::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject->Layer() != Layers::PLAYER_ATTACK) return;
    if (GameManager* game = GameManager::instance) game->PlayerAttackHitsChest(this);
}

void Chest::OnCollisionEnter(const engine::Collision& collision) {
    GameManager* game = GameManager::instance;
    if (!game) return;
    // A bump by the hero and a hit go to different game manager methods, so the two can be
    // answered differently. Contacts on other layers, the ground among them, are ignored.
    switch (collision.Layer()) {
    case Layers::PLAYER: game->PlayerBumpIntoChest(this); return;
    case Layers::MOVABLE_PROP:
    case Layers::PLAYER_PROJECTILE: game->PlayerAttackHitsChest(this); return;
    default: return;
    }
}
