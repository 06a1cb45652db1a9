#pragma once
// A coin: scene coins lie in groups on coin cells and are collected by touch (their collider is
// on layer COIN), enemy coins burst out of a defeated enemy, chest coins spray from an opened
// chest. Every coin comes from the shared pool published in coinPool.
//
// A collected coin flies off along a direction for GameOptions::COIN_COLLECT_DURATION seconds,
// growing and spinning, and goes back to the pool when the flight ends.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/CoinType.h"

namespace engine {
class Collider;
}
namespace Velto::Pooling {
class AutoPooler;
}

class Coin : public engine::Component {
public:
    /// The shared coin pool (GameOptions::POOL_INIT_COIN_NUMBER copies of the coin template),
    /// made and owned by whoever starts the game (the game manager, or the level dump), which
    /// clears this pointer before the pool goes.
    static inline Velto::Pooling::AutoPooler* coinPool = nullptr;

    /// Stores the type. Scene coins switch their collider on; scene and chest coins start their
    /// endless idle spin (one turn per GameOptions::COIN_ROTATE_DURATION) unless it runs already.
    /// Enemy coins neither spin nor collide. A chest coin's collider stays off until it lands.
    void ResetCoinType(CoinType coinType);
    /// Starts collecting the coin: its collider goes off at once, so it is collected only once.
    /// It then flies GameOptions::COIN_COLLECT_MOVE_DISTANCE along direction (a unit vector) for
    /// GameOptions::COIN_COLLECT_DURATION seconds of game time and completes its collection.
    void StartBeingCollected(engine::Vector3 direction);
    /// A chest coin's hop from the chest to target (world): across in
    /// GameOptions::CHEST_COIN_JUMP_DURATION seconds, up and back down in twice that; the coin can
    /// be touched only once it is down.
    void StartChestJump(engine::Vector3 targetPosition);
    void EnableCollider();
    /// The end of the collection flight: the game manager credits the coin and it goes back to
    /// coinPool.
    void CompleteBeingCollected();

    CoinType GetCoinType() const { return _coinType; }
    bool IsBeingCollected() const { return _beingCollected; }
    bool IsSpinning() const { return _rotating.IsActive(); }
    /// The coin's collider, or null when its object has none.
    engine::Collider* CoinCollider();

protected:
    void Awake() override;
    /// A freed or swept-back coin stops its spin and its collider goes off.
    void OnDisable() override;

private:
    void StopSpin();

    CoinType _coinType = CoinType::SceneCoin;
    engine::Collider* _collider = nullptr;
    engine::TweenHandle _rotating;
    engine::Vector3 _restScale = engine::Vector3::One(); ///< the template's scale
    bool _beingCollected = false;
};
