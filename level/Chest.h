#pragma once
// A chest that falls from the sky: reward chests after the reward game, bonus chests at the
// start of a level after repeated failures. Opening one sprays coins around the centre of the
// cell it was dropped on. Every chest comes from the pool published in chestPool.
//
// This holds the chest's data and its reset. The drop, landing squash, opening and sinking
// sequences and the contacts that open it come with the chest gameplay.
#include "engine/math/Vector3.h"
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

class Chest : public engine::Component {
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

    engine::BoxCollider* BoxColliderOf();

protected:
    void Awake() override;

private:
    bool _isRewardChest = false;
    bool _isOpen = false;
    engine::BoxCollider* _boxCollider = nullptr;
    engine::Sequence _landSequence;
};
