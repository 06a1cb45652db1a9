/*
 * Describes the alert object as a template: its callback adds a trigger sphere, disabled from the
 * start, and hands it to EnemyAlert, so the component holds the very collider that must be
 * enabled.
 */
#include "content/EnemyAlertTemplate.h"

#include "actors/EnemyAlert.h"
#include "content/EnemyTemplate.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/GameOptions.h"

namespace content {

engine::Template EnemyAlertTemplate() {
    return {"EnemyAlert", [](engine::GameObject& root) {
                auto* sphere = root.AddComponent<engine::SphereCollider>(GameOptions::ENEMY_ALERT_RADIUS);
                sphere->isTrigger = true;
                sphere->SetEnabled(false);
                root.AddComponent<EnemyAlert>()->sphereCollider = sphere;
                root.SetLayer(ENEMY_ALERT_LAYER);
            }};
}

} // namespace content
