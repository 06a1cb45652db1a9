/*
 * Works on a borrowed player data record, which Init must set before the other methods use it. A
 * purchase checks the level cap and the coins, pays, then raises the level through the matching Do
 * method, which tests the cap again and plays the effect. The damage scales read the same levels
 * at each call, so an upgrade counts from the next hit computed.
 */
#include "game/UpgradeManager.h"

#include <cmath>

#include "actors/Enemy.h"
#include "engine/log/Log.h"
#include "game/GameOptions.h"
#include "presentation/FXManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"

void UpgradeManager::Init() { Init(&PlayerData::Instance()); }

void UpgradeManager::Init(PlayerData* playerData) { _playerData = playerData; }

int UpgradeManager::Coins() const { return _playerData->coins; }
int UpgradeManager::AttackLevel() const { return _playerData->attackLevel; }
int UpgradeManager::DefenseLevel() const { return _playerData->defenseLevel; }

namespace {

bool CanUpgrade(int level) { return level < PlayerData::MAX_UPGRADE_LEVEL; }

} // namespace

bool UpgradeManager::CanAffordAttackUpgrade() const {
    return CanUpgrade(_playerData->attackLevel) && _playerData->coins >= CostForUpgradeLevel(_playerData->attackLevel);
}

bool UpgradeManager::CanAffordDefenseUpgrade() const {
    return CanUpgrade(_playerData->defenseLevel) &&
           _playerData->coins >= CostForUpgradeLevel(_playerData->defenseLevel);
}

bool UpgradeManager::BuyAttackUpgrade() {
    if (!CanAffordAttackUpgrade()) return false;
    // The cost is taken before the level rises: at level 2 this charges 150, whereas after the
    // raise it would charge 200.
    _playerData->coins -= CostForUpgradeLevel(_playerData->attackLevel);
    DoAttackUpgrade();
    return true;
}

bool UpgradeManager::BuyDefenseUpgrade() {
    if (!CanAffordDefenseUpgrade()) return false;
    _playerData->coins -= CostForUpgradeLevel(_playerData->defenseLevel);
    DoDefenseUpgrade();
    return true;
}

void UpgradeManager::DoAttackUpgrade() {
    if (!CanUpgrade(_playerData->attackLevel)) return;
    ++_playerData->attackLevel;
    PlayUpgradeFx();
}

void UpgradeManager::DoDefenseUpgrade() {
    if (!CanUpgrade(_playerData->defenseLevel)) return;
    ++_playerData->defenseLevel;
    PlayUpgradeFx();
}

void UpgradeManager::PlayUpgradeFx() {
    if (FXManager::instance) FXManager::instance->PlayUpgradeFx();
}

void UpgradeManager::TryFreeAdUpgrade(const std::function<void(bool)>& onAdComplete) {
    if (VeltoMob::IsRewardedVdieoAdAvailable(0)) {
        // The lambda keeps its own copy of the callback, because the caller's function object may
        // be gone by the time the ad ends.
        VeltoMob::ShowRewardedVideoAd(0, [onAdComplete](bool success) {
            if (onAdComplete) onAdComplete(success);
        });
    } else if (onAdComplete) {
        onAdComplete(false);
    }
}

// Equal levels give 1, and each level of difference doubles or halves the scale: attack 4 against
// defence 2 gives 4, attack 2 against defence 4 gives 0.25.
float UpgradeManager::DamageScale(int attackLevel, int defenseLevel) {
    // ldexp scales by a power of two exactly, where pow may round.
    return std::ldexp(1.0f, attackLevel - defenseLevel);
}

float UpgradeManager::PlayerDamageScale(const Enemy* enemy) const {
    return DamageScale(_playerData->attackLevel, enemy->defenseLevel);
}

float UpgradeManager::EnemyDamageScale(const Enemy* enemy) const {
    // The constant counts as extra defence levels for the hero, so each point of it halves the
    // damage.
    return DamageScale(enemy->attackLevel, _playerData->defenseLevel + GameOptions::PLAYER_DEFENSE_APPEND);
}
