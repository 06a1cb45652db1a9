// The hit rules of movable props: the hero's blows throw them (heavy ones stop the dash), and a
// prop flying into an enemy pushes it.
#include <algorithm>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/UpgradeManager.h"

using engine::Vector3;

namespace {
/// A blow at least this strong moves the prop out of the hero's way at once.
constexpr float PROP_NUDGE_POWER = 0.4f;
constexpr float PROP_NUDGE_DISTANCE = 1.0f; ///< world units
/// How far the blow effect shows in front of the prop, along the push, world units.
constexpr float BLOW_FX_OFFSET = 0.5f;
constexpr float HEAVY_PROP_PUSH_SCALE = 2.0f;
} // namespace

void GameManager::PlayerAttackHitsMovableProp(Attack* attack, engine::Rigidbody* propBody) {
    const int attackLevel = upgradeManager ? upgradeManager->AttackLevel() : 0;
    float factor = engine::Mathf::Lerp(GameOptions::PROP_ATTACK_MIN_LERP, GameOptions::PROP_ATTACK_MAX_LERP,
                                       static_cast<float>(attackLevel) / GameOptions::PROP_ATTACK_LERP_LEVEL);
    if (propBody->mass > GameOptions::PROP_MASS_THRESHOLD) {
        // A heavy prop stops the dash and takes the blow twice as hard.
        player->StopAttackMovement();
        factor *= HEAVY_PROP_PUSH_SCALE;
    }
    comboManager->RefreshComboTime();
    const float power = std::max(attack->power, attack->minPower) * attack->powerScale;
    const Vector3 direction = attack->transform->Forward();
    if (power > PROP_NUDGE_POWER) propBody->MovePosition(propBody->Position() + direction * PROP_NUDGE_DISTANCE);
    ProcessBlowFX(propBody->Position() + direction * BLOW_FX_OFFSET, direction, power, attack->hitStyle);
    PushMovableProp(propBody, direction, factor * power);
}

void GameManager::MovablePropHitsEnemy(engine::Rigidbody* propBody, Enemy* enemy) {
    if (propBody->Velocity().Magnitude() * propBody->mass < GameOptions::PROP_HIT_MOMENTUM) return;
    const Vector3 direction = (enemy->transform->Position() - propBody->Position()).Normalized();
    PushEnemy(enemy, direction, GameOptions::PROP_HIT_ENEMY_POWER, GameOptions::PROP_HIT_ENEMY_DAMAGE, 0.0f, 1.0f,
              HitStyle::Impact);
}
