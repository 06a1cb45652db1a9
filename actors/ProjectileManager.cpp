/*
 * Hands out enemy shots from one shared pool and takes them back. Init must run first, because
 * until then CreateEnemyProjectile returns null and ClearAllProjectiles does nothing.
 */
#include "actors/ProjectileManager.h"

#include "actors/Projectile.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "util/AutoPooler.h"

// Constructor and destructor are defined here, where AutoPooler is a complete type, as the
// unique_ptr member requires.
ProjectileManager::ProjectileManager() = default;

ProjectileManager::~ProjectileManager() {
    if (_enemyProjectilePool) _enemyProjectilePool->Destroy();
}

void ProjectileManager::Init() {
    if (_enemyProjectilePool) return;
    if (!enemyProjectileTemplate) {
        engine::Log::Error("ProjectileManager has no enemy projectile template");
        return;
    }
    _enemyProjectilePool =
        std::make_unique<Velto::Pooling::AutoPooler>(enemyProjectileTemplate, ENEMY_PROJECTILE_POOL_SIZE);
}

Projectile* ProjectileManager::CreateEnemyProjectile(engine::Vector3 position, engine::Quaternion rotation) {
    if (!_enemyProjectilePool) {
        engine::Log::Error("An enemy shot was asked for before the projectile pool was made");
        return nullptr;
    }
    engine::GameObject* shot = _enemyProjectilePool->Get(position, rotation);
    auto* projectile = shot->GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("Enemy projectile template '", enemyProjectileTemplate.name, "' builds no Projectile");
        // The object goes back to the pool, since the caller gets null and could not return it.
        _enemyProjectilePool->Free(shot);
        return nullptr;
    }
    // FinishLife uses this to return the shot here instead of destroying it.
    projectile->pooler = _enemyProjectilePool.get();
    return projectile;
}

void ProjectileManager::ClearAllProjectiles() {
    if (_enemyProjectilePool) _enemyProjectilePool->FreeAll();
}
