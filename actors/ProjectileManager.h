#pragma once
// Owns the pool of enemy projectiles. A ranged enemy's shot is taken from it by the game
// controller; a level restart takes every one of them back (hero shots end by themselves).
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"

class Projectile;

namespace Velto::Pooling {
class AutoPooler;
}

class ProjectileManager : public engine::Component, public engine::Published<ProjectileManager> {
public:
    /// Copies made when the pool is created; it grows on demand after that.
    static constexpr int ENEMY_PROJECTILE_POOL_SIZE = 8;

    engine::Template enemyProjectileTemplate; ///< must build an object carrying a Projectile; set in the scene

    ProjectileManager();
    ~ProjectileManager() override;

    /// Game start: creates the pool once (a second call keeps it).
    void Init();
    /// A shot from the pool placed at position and rotation, with its pool set; the caller sets
    /// its numbers and fires it. Null (with an error) before Init or when the template builds
    /// no Projectile.
    Projectile* CreateEnemyProjectile(engine::Vector3 position, engine::Quaternion rotation);
    /// Every enemy shot still out goes back to the pool.
    void ClearAllProjectiles();

    /// Null before Init.
    const Velto::Pooling::AutoPooler* EnemyProjectilePool() const { return _enemyProjectilePool.get(); }

private:
    std::unique_ptr<Velto::Pooling::AutoPooler> _enemyProjectilePool;
};
