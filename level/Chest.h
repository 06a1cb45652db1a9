#pragma once
// A chest that falls from the sky: reward chests after the reward game, bonus chests at the
// start of a level after repeated failures. Opening one sprays coins around the centre of the
// cell it was dropped on. Every chest comes from the pool published in chestPool.
//
// A dropped chest falls GameOptions::CHEST_DROP_HEIGHT units, lands with a squash, waits to be
// opened, tips its back and flips its lid, then sinks away and goes back to the pool. Times are
// seconds of game time.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
} // namespace engine
namespace Velto::Pooling {
class AutoPooler;
}

class Chest : public engine::Component, public engine::PhysicsEvents {
public:
    /// The chest pool (3 copies of the chest template), made and owned by the region builder's
    /// Init, which clears this pointer before the pool goes.
    static inline Velto::Pooling::AutoPooler* chestPool = nullptr;

    engine::Transform* hinge = nullptr;      ///< the lid, flipped open about its local x
    engine::Transform* backPivot = nullptr;  ///< the back, tipped while the chest opens
    engine::GameObject* lightFX = nullptr;   ///< glow shown while it opens
    /// World centre of the cell the chest was dropped on; its coins spiral around it.
    engine::Vector3 cellCenter;

    bool IsRewardChest() const { return _isRewardChest; }
    bool IsOpen() const { return _isOpen; }

    /// Ready for a new drop: closed, colliding, lid and back shut, glow hidden, no landing running.
    void Reset(engine::Vector3 center, bool isRewardChest);

    /// Lifts the chest into the sky at once and lets it fall after delay seconds; it lands
    /// GameOptions::CHEST_DROP_DURATION later.
    void DropToScene(float delay);
    /// The landing squash, with its thud.
    void Land();
    /// Once only: the lid flips open and the glow shows; a reward chest first tells the game
    /// manager, which shows the level exit. The chest then sinks away. True when this call opened
    /// it; false, doing nothing, when it was already open.
    bool Open();
    void FinishOpen();
    /// Sinks the chest to GameOptions::CHEST_SINK_Y after delay seconds, then frees it.
    void ExitScene(float delay);
    void OnExitComplete();

    engine::BoxCollider* BoxColliderOf();

    // Contacts: the chest reports them and the game manager decides (it opens the chest and
    // starts its coins). An attack volume entering it or a flung prop or projectile striking it is
    // a hit; the hero riding into it is a bump.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool _isRewardChest = false;
    bool _isOpen = false;
    engine::BoxCollider* _boxCollider = nullptr;
    engine::Sequence _landSequence;
};
