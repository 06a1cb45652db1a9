#pragma once
// The coin economy: prices and buys the hero's attack and defence upgrades, grants one free
// upgrade after a rewarded ad, and turns attack and defence levels into the damage scales every
// hit uses. Coins and levels live in the player data record and persist with it.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class Enemy;
class PlayerData;

class UpgradeManager : public engine::Component, public engine::Published<UpgradeManager> {
public:
    /// Ad slot of the free upgrade's rewarded video.
    static constexpr int FREE_UPGRADE_AD_SLOT = 0;

    /// Takes the player data record; the record must outlive the manager.
    void Init();
    void Init(PlayerData* playerData);

    int Coins() const;
    int AttackLevel() const;
    int DefenseLevel() const;

    /// Coins an upgrade from that level (1 to PlayerData::MAX_UPGRADE_LEVEL) costs: level 1 costs
    /// 100, each level 50 more.
    static int CostForUpgradeLevel(int level) { return 50 * level + 50; }
    /// False at PlayerData::MAX_UPGRADE_LEVEL, which has no upgrade to buy.
    bool CanAffordAttackUpgrade() const;
    bool CanAffordDefenseUpgrade() const;
    /// Pays and raises the level; false (nothing changed) when the coins do not reach the cost or
    /// the level is already the highest.
    bool BuyAttackUpgrade();
    bool BuyDefenseUpgrade();
    /// Raises the level without paying, with the upgrade effect; nothing at the highest level.
    void DoAttackUpgrade();
    void DoDefenseUpgrade();

    /// Shows the rewarded video of the free upgrade when one is ready, otherwise reports false at
    /// once. The caller upgrades when told true. onAdComplete is called once.
    void TryFreeAdUpgrade(const std::function<void(bool)>& onAdComplete);

    /// 2^(attackLevel - defenseLevel), exact in single precision for any reachable difference.
    static float DamageScale(int attackLevel, int defenseLevel);
    /// Multiplies the damage of every push the hero's side deals to this enemy.
    float PlayerDamageScale(const Enemy* enemy) const;
    /// The whole damage one melee hit or projectile of this enemy deals to the hero (full health is 1).
    float EnemyDamageScale(const Enemy* enemy) const;

private:
    void PlayUpgradeFx();

    PlayerData* _playerData = nullptr;
};
