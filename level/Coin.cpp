#include "level/Coin.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "presentation/FXManager.h"
#include "util/AutoPooler.h"

// The coin template builds its collider switched off (a new coin does not collide until it is
// typed); Awake only finds it, so a coin put together by hand keeps the collider it was given.
void Coin::Awake() {
    CoinCollider();
    _restScale = transform->LocalScale();
}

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
    if (engine::Collider* collider = CoinCollider()) collider->SetEnabled(false);
    if (_beingCollected) return;
    _beingCollected = true;
    // The flight replaces the spin and, for a chest coin still in the air, its hop.
    engine::Tween::KillTarget(transform);
    _rotating = {};
    transform->SetLocalScale(engine::Vector3::One() * GameOptions::COIN_COLLECT_START_SIZE);
    engine::Tween::Scale(transform, GameOptions::COIN_COLLECT_END_SIZE, GameOptions::COIN_COLLECT_DURATION)
        .SetEase(engine::Ease::Linear);
    engine::Tween::Rotate(transform, {0.0f, GameOptions::COIN_COLLECT_ROTATE_Y, 0.0f}, GameOptions::COIN_COLLECT_DURATION,
                          engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::OutCubic);
    engine::Tween::Move(transform, transform->Position() + direction * GameOptions::COIN_COLLECT_MOVE_DISTANCE,
                        GameOptions::COIN_COLLECT_DURATION)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this] { CompleteBeingCollected(); });
    // An enemy's coins fly off by the dozen when it falls; only coins the hero touches click.
    if (_coinType != CoinType::EnemyCoin)
        if (FXManager* fx = FXManager::instance) fx->PlayCoinCollectStartFx();
}

void Coin::StartChestJump(engine::Vector3 targetPosition) {
    constexpr float duration = GameOptions::CHEST_COIN_JUMP_DURATION;
    engine::Tween::MoveX(transform, targetPosition.x, duration).SetEase(engine::Ease::Linear);
    engine::Tween::MoveZ(transform, targetPosition.z, duration).SetEase(engine::Ease::Linear);
    // Up and back down to the start height: the coin lands where it took off, at the target's x and z.
    engine::Tween::MoveY(transform, targetPosition.y + GameOptions::CHEST_COIN_JUMP_Y, duration)
        .SetEase(engine::Ease::OutSine)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { EnableCollider(); });
}

void Coin::CompleteBeingCollected() {
    if (GameManager* game = GameManager::instance) game->PlayerCollectedCoin(this);
    _beingCollected = false;
    if (coinPool && coinPool->IsOut(gameObject))
        coinPool->Free(gameObject);
    else
        gameObject->SetActive(false);
}

void Coin::EnableCollider() {
    if (engine::Collider* collider = CoinCollider()) collider->SetEnabled(true);
}

void Coin::OnDisable() {
    // A coin swept back mid-flight or mid-hop must not finish it from the pool.
    engine::Tween::KillTarget(transform);
    StopSpin();
    // The collection flight leaves the coin grown; a coin reused from the pool lies at its own size.
    transform->SetLocalScale(_restScale);
    if (engine::Collider* collider = CoinCollider()) collider->SetEnabled(false);
    // A coin taken from the pool again starts fresh.
    _beingCollected = false;
}

void Coin::StopSpin() {
    _rotating.Kill();
    _rotating = {};
}
