#include "level/Chest.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Chest::Awake() { BoxColliderOf(); }

engine::BoxCollider* Chest::BoxColliderOf() {
    if (!_boxCollider) _boxCollider = gameObject->GetComponent<engine::BoxCollider>();
    return _boxCollider;
}

void Chest::Reset(engine::Vector3 center, bool isRewardChest) {
    cellCenter = center;
    _isRewardChest = isRewardChest;
    if (engine::BoxCollider* box = BoxColliderOf()) box->SetEnabled(true);
    _isOpen = false;
    if (hinge) hinge->SetLocalRotation(engine::Quaternion::Identity());
    if (backPivot) backPivot->SetLocalRotation(engine::Quaternion::Identity());
    if (lightFX) lightFX->SetActive(false);
    _landSequence.Kill();
    _landSequence = {};
}
