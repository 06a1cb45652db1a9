/*
 * Switches the two marker objects in opposite directions, skipping whichever is not set, and
 * resolves the restart position.
 */
#include "level/CheckPointZone.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

engine::Vector3 CheckPointZone::SpawnPosition() const {
    return (spawnPoint ? spawnPoint : transform)->Position();
}

void CheckPointZone::SetActivated(bool activated) {
    if (offObject) offObject->SetActive(!activated);
    if (onObject) onObject->SetActive(activated);
}
