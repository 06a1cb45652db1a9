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

bool UpgradeManager::CanAffordAttackUpgrade() const {
    return _playerData->coins >= CostForUpgradeLevel(_playerData->attackLevel);
}

bool UpgradeManager::CanAffordDefenseUpgrade() const {
    return _playerData->coins >= CostForUpgradeLevel(_playerData->defenseLevel);
}

bool UpgradeManager::BuyAttackUpgrade() {
    const int cost = CostForUpgradeLevel(_playerData->attackLevel);
    if (_playerData->coins < cost) return false;
    _playerData->coins -= cost;
    DoAttackUpgrade();
    return true;
}

bool UpgradeManager::BuyDefenseUpgrade() {
    const int cost = CostForUpgradeLevel(_playerData->defenseLevel);
    if (_playerData->coins < cost) return false;
    _playerData->coins -= cost;
    DoDefenseUpgrade();
    return true;
}

void UpgradeManager::DoAttackUpgrade() {
    ++_playerData->attackLevel;
    PlayUpgradeFx();
}

void UpgradeManager::DoDefenseUpgrade() {
    ++_playerData->defenseLevel;
    PlayUpgradeFx();
}

void UpgradeManager::PlayUpgradeFx() {
    if (FXManager::instance) FXManager::instance->PlayUpgradeFx();
}

void UpgradeManager::TryFreeAdUpgrade(const std::function<void(bool)>& onAdComplete) {
    if (Velto::Mob::VeltoMob::IsRewardedVdieoAdAvailable(0)) {
        Velto::Mob::VeltoMob::ShowRewardedVideoAd(0, [onAdComplete](bool success) {
            if (onAdComplete) onAdComplete(success);
        });
    } else if (onAdComplete) {
        onAdComplete(false);
    }
}

float UpgradeManager::DamageScale(int attackLevel, int defenseLevel) {
    // ldexp scales by a power of two exactly, where pow may round.
    return std::ldexp(1.0f, attackLevel - defenseLevel);
}

float UpgradeManager::PlayerDamageScale(const Enemy* enemy) const {
    return DamageScale(_playerData->attackLevel, enemy->defenseLevel);
}

float UpgradeManager::EnemyDamageScale(const Enemy* enemy) const {
    return DamageScale(enemy->attackLevel, _playerData->defenseLevel + GameOptions::PLAYER_DEFENSE_APPEND);
}
