/*
 * Sets an enemy up, tints it, and unhooks it when it is destroyed. Init needs enemyManager first;
 * it builds the model and top, derives levels from the tier, has ApplyTypeSettings add the numbers
 * of the kind, and then uses those for range, coins, scale and materials. UpdateMaterialColor
 * works on the renderers Init collected. OnDestroy removes the enemy from the manager and from the
 * neighbour lists of others, which hold plain pointers to it.
 */
#include "actors/Enemy.h"

#include <cmath>

#include "actors/Attack.h"
#include "actors/EnemyAnimation.h"
#include "actors/EnemyManager.h"
#include "actors/GyroRotating.h"
#include "actors/ModelInfo.h"
#include "actors/RangeDetector.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"

void Enemy::Init(EnemyType type, int tier, bool elite, bool boss) {
    isBoss = boss;
    enemyType = type;
    isElite = elite;
    if (!enemyManager) {
        engine::Log::Error("Enemy '", gameObject->Name(), "' set up without its manager");
        return;
    }

    const ModelData& modelData = enemyManager->GetModelData(type);
    if (modelData.modelTemplate) {
        engine::GameObject* model = engine::Instantiate(modelData.modelTemplate, transform);
        model->transform->SetLocalPosition(modelData.spawnPosition);
        _model = model->transform;
        if (const ModelInfo* info = model->GetComponentInChildren<ModelInfo>(true)) {
            _shootPoint = info->shootPoint;
            _renderers = info->renderers;
        } else {
            engine::Log::Error("Enemy model '", modelData.modelTemplate.name, "' has no ModelInfo");
        }
        _animator = model->GetComponentInChildren<engine::Animator>(true);
    }

    if (gyroRotating) {
        const engine::Template& gyroTemplate = isBoss ? bossGyroTemplate : normalGyroTemplate;
        if (gyroTemplate) {
            engine::GameObject* gyro = engine::Instantiate(gyroTemplate, gyroRotating->transform);
            _gyroRenderer = gyro->GetComponentInChildren<engine::Renderer>(true);
        }
    }

    // Rounded down, so neighbouring tiers can share a level when the factor is below 1.
    attackLevel = static_cast<int>(std::floor(static_cast<float>(tier) * GameOptions::ENEMY_STRENGTH_LEVEL_PER_TIER));
    defenseLevel = attackLevel;
    // Each tier spans five indices and an elite counts as one tier higher: tier 2 gives 10, an
    // elite of tier 2 gives 15. The kind adds 0 to 2 later, so it stays within its own five.
    colorIndex = (tier + (elite ? 1 : 0)) * 5;

    // Has to follow the model set-up, because it writes speeds to _animator, and the base levels,
    // because it adds to them. The lines below depend on the rangedEnemy, _size and _coinDropCount
    // it sets.
    ApplyTypeSettings();

    // Melee reach grows with the body, so a kind of size 1.2 detects at 1.2 times the melee
    // radius. The ranged radius ignores size.
    if (attackRangeDetector)
        attackRangeDetector->UpdateRadius(rangedEnemy ? GameOptions::ENEMY_RANGED_ATTACK_RADIUS
                                                      : GameOptions::ENEMY_MELEE_ATTACK_RADIUS * _size);
    // Multiplies the amount set for the kind: an elite Big drops 3 x 3 = 9 coins, an elite
    // BasicMelee 3.
    if (elite) _coinDropCount *= 3;
    if (GameOptions::instance && GameOptions::instance->enemiesAlwaysFallOffTheEdge) _edgeStumbleResistHPThreshold = 1.0f;

    // Created standing on its cell: the fall-off check measures from here.
    _groundHeight = transform->Position().y;
    transform->SetEulerAngles({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
    // Only the model is scaled, on top of the scale its template gave it; the enemy's own
    // transform keeps its scale.
    if (_model) _model->SetLocalScale(_model->LocalScale() * _size);
    if (defeatTrails) defeatTrails->SetActive(false);

    // Up to a tenth slower or faster, so a group of one kind does not animate in step.
    _animationSpeed = engine::Random::Range(0.9f, 1.1f);
    if (_animator) _animator->speed = _animationSpeed;

    // Every tint its hits can turn it to is made now, with the level: a fight never makes one.
    enemyManager->PrepareEnemyMaterials(this, !_renderers.empty(), _gyroRenderer != nullptr);
    UpdateMaterialColor();
    _collider = gameObject->GetComponent<engine::Collider>();
    _rigidbody = gameObject->GetComponent<engine::Rigidbody>();
}

// Fields a case leaves out keep their defaults from the class: BasicMelee, for example, drops 1
// coin at size 1. Strength and colour bonuses are gathered in locals and added after the switch,
// so a Titan whose tier gave attack level 3 ends at 9.
void Enemy::ApplyTypeSettings() {
    // Lunge: the enemy's own attack reaches further for the heavier kinds.
    float lunge = 1.0f;
    int attackBonus = 0;
    int defenseBonus = 0;
    int colorBonus = 0;
    switch (enemyType) {
    case EnemyType::BasicMelee:
        _maxSpeed = 8.0f;
        _attackPrepareTime = 0.2f;
        _attackCooldownTime = 1.0f;
        _hitStreakThreshold = 5;
        break;
    case EnemyType::BasicRanged:
        rangedEnemy = true;
        _maxSpeed = 8.0f;
        _shootPrepareTime = 0.63f;
        _attackCooldownTime = 1.0f;
        _hitStreakThreshold = 5;
        if (_animator) _animator->SetFloat(EnemyAnimation::SHOOT_SPEED_ID, 2.0f);
        colorBonus = 2;
        break;
    case EnemyType::Big:
        _maxSpeed = 7.0f;
        _attackPrepareTime = 0.4f;
        _attackCooldownTime = 1.25f;
        _hitStreakThreshold = 8;
        _coinDropCount = 3;
        _size = 1.2f;
        if (_animator) _animator->SetFloat(EnemyAnimation::ATTACK_SPEED_ID, 2.0f);
        lunge = 1.2f;
        attackBonus = 2;
        defenseBonus = 2;
        break;
    case EnemyType::Rapid:
        rangedEnemy = true;
        _maxSpeed = 9.0f;
        // This kind starts out ranged but can switch during play, so it needs both prepare times.
        _attackPrepareTime = 0.16f;
        _shootPrepareTime = 0.36f;
        _attackCooldownTime = 1.0f;
        _hitStreakThreshold = 12;
        _coinDropCount = 15;
        if (_animator) _animator->SetFloat(EnemyAnimation::ATTACK_SPEED_ID, 2.0f);
        attackBonus = 3;
        defenseBonus = 5;
        colorBonus = 1;
        break;
    case EnemyType::FastMelee:
        _maxSpeed = 10.0f;
        _attackPrepareTime = 0.08f;
        _attackCooldownTime = 0.7f;
        _hitStreakThreshold = 5;
        if (_animator) _animator->SetFloat(EnemyAnimation::ATTACK_SPEED_ID, 2.3f);
        // The one kind that changes this from its default of 0.1.
        _damageThresholdForStoppingPlayer = 0.0f;
        attackBonus = 1;
        defenseBonus = 1;
        colorBonus = 1;
        break;
    case EnemyType::SpecialRanged:
        rangedEnemy = true;
        tripleShot = true;
        _maxSpeed = 8.0f;
        _shootPrepareTime = 0.56f;
        _attackCooldownTime = 1.0f;
        _hitStreakThreshold = 6;
        _coinDropCount = 7;
        if (_animator) _animator->SetFloat(EnemyAnimation::SHOOT_SPEED_ID, 2.4f);
        attackBonus = 3;
        defenseBonus = 3;
        colorBonus = 1;
        break;
    case EnemyType::SpecialMelee:
        _maxSpeed = 8.0f;
        _attackPrepareTime = 0.33f;
        _attackCooldownTime = 0.85f;
        _hitStreakThreshold = 10;
        _coinDropCount = 7;
        _size = 1.5f;
        lunge = 2.0f;
        attackBonus = 6;
        defenseBonus = 2;
        break;
    case EnemyType::Giant:
        _maxSpeed = 6.0f;
        _attackPrepareTime = 0.66f;
        _attackCooldownTime = 1.75f;
        _hitStreakThreshold = 10;
        _coinDropCount = 7;
        _size = 1.5f;
        lunge = 1.5f;
        attackBonus = 4;
        defenseBonus = 4;
        colorBonus = 1;
        break;
    case EnemyType::Titan:
        _maxSpeed = 5.0f;
        _attackPrepareTime = 0.46f;
        _attackCooldownTime = 1.75f;
        _hitStreakThreshold = 15;
        _coinDropCount = 15;
        _size = 2.2f;
        lunge = 2.2f;
        attackBonus = 6;
        defenseBonus = 6;
        colorBonus = 2;
        break;
    // Marks the number of kinds and is not one itself. An enemy set up with it keeps the default
    // numbers, including a top speed of 0.
    case EnemyType::TotalCount:
        engine::Log::Error("Enemy '", gameObject->Name(), "' set up with no real kind");
        break;
    }
    // An enemy's lunge length is the minimum distance, so only that is scaled: the default 3
    // becomes 6.6 for a Titan. It multiplies in place, and a second call would lengthen the lunge
    // again.
    if (attack && lunge != 1.0f) attack->minMoveDistance *= lunge;
    attackLevel += attackBonus;
    defenseLevel += defenseBonus;
    colorIndex += colorBonus;
}

void Enemy::UpdateMaterialColor() {
    if (!enemyManager) return;
    // The tier is asked for afresh on every call, so this has to be called again whenever
    // something the tint depends on changes. Body and top use the same tier and so change
    // together.
    const int tier = enemyManager->GetMaterialTierIndex(this);
    if (!_renderers.empty()) {
        engine::Material* body = enemyManager->GetEnemyMaterial(this, tier);
        for (engine::Renderer* renderer : _renderers)
            if (renderer) renderer->SetSharedMaterial(body);
    }
    if (_gyroRenderer) _gyroRenderer->SetSharedMaterial(enemyManager->GetEnemyGyroMaterial(this, tier));
}

// The first renderer stands for the whole model. With no renderers, or a null first one, the enemy
// counts as not visible.
bool Enemy::IsVisible() const { return !_renderers.empty() && _renderers.front() && _renderers.front()->IsVisible(); }

void Enemy::OnDestroy() {
    Unsubscribe();
    // A tween left running would go on moving a transform that no longer exists.
    engine::Tween::KillTarget(transform);
    // The manager may already be gone when the scene is torn down; forgetting also frees the
    // enemy's attack slot.
    if (enemyManager && EnemyManager::instance.Get() == enemyManager) enemyManager->ForgetEnemy(this);
    // A destroyed collider reports no exit, so the enemies that keep this one as a neighbour drop
    // it here, or they would steer by a dead enemy.
    for (Enemy* holder : _heldBy) holder->ForgetNeighbour(this);
    // Emptied only after the loop, which walks this list directly; ForgetNeighbour must therefore
    // not alter it. The call below handles the opposite direction, the neighbours this enemy
    // itself keeps.
    _heldBy.clear();
    ClearNeighbours();
}
