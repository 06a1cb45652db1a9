// The hit rules of shots and blasts: projectiles against enemies, the hero and each other, the
// shots of ranged enemies, and explosions against enemies and projectiles.
#include <algorithm>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/Explosion.h"
#include "actors/Player.h"
#include "actors/Projectile.h"
#include "actors/ProjectileManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/UpgradeManager.h"
#include "level/RegionManager.h"

using engine::Vector3;

namespace {
/// Power, damage range and style of a blast's push on an enemy.
constexpr float EXPLOSION_MIN_DAMAGE_SCALE = 0.0f;
constexpr float EXPLOSION_MAX_DAMAGE_SCALE = 1.0f;

/// The id of the hero's current blow, which a shot sent back by the hero takes on; 0 before the
/// hero has an attack.
int CurrentAttackHitID(const Player* player) {
    return player && player->currentAttack ? player->currentAttack->hitID : 0;
}
} // namespace

void GameManager::ProjectileHitsEnemy(Projectile* projectile, Enemy* enemy) {
    float damage = projectile->damage;
    if (projectile->reflected)
        damage = std::max(damage * GameOptions::REFLECT_DAMAGE_SCALE, GameOptions::REFLECT_MIN_DAMAGE);
    CheckForFeverSlowMoFX();
    const float power = std::clamp(damage, projectile->minPower, std::max(projectile->minPower, projectile->maxPower)) *
                        projectile->powerScale;
    enemy->lastHitID = projectile->hitID;
    PushEnemy(enemy, projectile->direction, power, damage, projectile->minDamageScale, projectile->maxDamageScale,
              projectile->hitStyle);
}

void GameManager::ProjectileHitsProjectile(Projectile* playerProjectile, Projectile* enemyProjectile) {
    enemyProjectile->Reflect(CurrentAttackHitID(player), playerProjectile->direction, fxManager, false);
}

void GameManager::EnemyProjectileHitsPlayer(Projectile* projectile) {
    if (player->IsAttacking() && player->currentAttack) {
        if (player->currentAttack->canBeStoppedByEnemies) player->StopAttackMovement();
        const engine::Transform* facing = player->root ? player->root : player->transform;
        projectile->Reflect(player->currentAttack->hitID, facing->Forward(), fxManager, projectile->damage >= 1.0f);
        return;
    }
    // Read before the shot goes back to its pool.
    const Vector3 direction = projectile->direction;
    const float damage = projectile->damage;
    projectile->FinishLife();
    if (!IsPlayerInvincible()) PlayerGetHit(direction, damage);
}

void GameManager::EnemyShootProjectile(Enemy* enemy, Vector3 position, Vector3 direction, float speedScale) {
    if (!projectileManager) {
        engine::Log::Error("A ranged enemy fired but the scene has no projectile manager");
        return;
    }
    Projectile* projectile =
        projectileManager->CreateEnemyProjectile(position, engine::Quaternion::LookRotation(direction, Vector3::Up()));
    if (!projectile) return; // reported by the manager
    projectile->speed = speedScale * GameOptions::ENEMY_PROJECTILE_DEFAULT_SPEED;
    projectile->direction = direction;
    projectile->damage = upgradeManager->EnemyDamageScale(enemy);
    projectile->SetAsEnemyProjectile();
    projectile->Fire();
}

void GameManager::ExplosionHitsEnemy(Explosion* explosion, Enemy* enemy) {
    const Vector3 direction = (enemy->transform->Position() - explosion->transform->Position()).Normalized();
    PushEnemy(enemy, direction, GameOptions::EXPLOSION_PUSH_ENEMY_POWER, explosion->strength,
              EXPLOSION_MIN_DAMAGE_SCALE, EXPLOSION_MAX_DAMAGE_SCALE, HitStyle::Impact);
}

void GameManager::ExplosionHitsProjectile(Explosion* explosion, Projectile* projectile) {
    const Vector3 away = (projectile->transform->Position() - explosion->transform->Position()).Normalized();
    projectile->Reflect(CurrentAttackHitID(player), away, fxManager, false);
}

void GameManager::ProjectileHitsRewardBall(Projectile*, engine::Rigidbody*) { regionManager->CloseLastRegion(); }
