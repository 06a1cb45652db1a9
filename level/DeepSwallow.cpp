/*
 * Sorts what enters by the layer of the touching collider, then finds the object that owns this
 * collider before removing it.
 */
#include "level/DeepSwallow.h"

#include "actors/Enemy.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"

void DeepSwallow::OnTriggerEnter(engine::Collider& other) {
    switch (other.gameObject->Layer()) {
    case Layers::ENEMY: {
        // The collider may belong to a child object of the enemy, so the search climbs through the
        // parents.
        Enemy* enemy = other.gameObject->GetComponentInParent<Enemy>();
        if (!enemy) {
            engine::Log::Error("Failed to find the component Enemy: ", gameObject->Name());
            return;
        }
        enemy->Die(true);
        enemy->DestroyEnemy();
        return;
    }
    case Layers::MOVABLE_PROP: {
        // The prop is its body's object (a crate's collider may sit on a child).
        engine::Rigidbody* body = other.AttachedRigidbody();
        (body ? body->gameObject : other.gameObject)->SetActive(false);
        return;
    }
    default: return;
    }
}
