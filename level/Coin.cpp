#include "level/Coin.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "game/GameOptions.h"

// The coin template builds its collider switched off (a new coin does not collide until it is
// typed); Awake only finds it, so a coin put together by hand keeps the collider it was given.
void Coin::Awake() { CoinCollider(); }

engine::Collider* Coin::CoinCollider() {
    if (!_collider) _collider = gameObject->GetComponent<engine::Collider>();
    return _collider;
}

void Coin::ResetCoinType(CoinType coinType) {
    _coinType = coinType;
    if (coinType == CoinType::EnemyCoin) return;
    if (coinType == CoinType::SceneCoin) EnableCollider();
    // Tools that build a level without a running tween service (the level dump) get still coins.
    if (!_rotating.IsActive() && engine::TweenManager::Current()) {
        _rotating = engine::Tween::LocalRotate(transform, {0.0f, 360.0f, 0.0f}, GameOptions::COIN_ROTATE_DURATION,
                                               engine::RotateMode::FastBeyond360)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart);
    }
}

void Coin::StartBeingCollected(engine::Vector3 direction) {
    (void)direction; // the flight along it comes with coin collection
    if (engine::Collider* collider = CoinCollider()) collider->SetEnabled(false);
    if (_beingCollected) return;
    _beingCollected = true;
    StopSpin();
}

void Coin::EnableCollider() {
    if (engine::Collider* collider = CoinCollider()) collider->SetEnabled(true);
}

void Coin::OnDisable() {
    StopSpin();
    if (engine::Collider* collider = CoinCollider()) collider->SetEnabled(false);
    // A coin taken from the pool again starts fresh.
    _beingCollected = false;
}

void Coin::StopSpin() {
    _rotating.Kill();
    _rotating = {};
}
