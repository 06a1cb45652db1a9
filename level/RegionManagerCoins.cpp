// The region builder's coin and chest placement. Every draw here is part of the level's layout
// and happens in the order written.
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "util/AutoPooler.h"

namespace {
/// Above this draw a side slot gets a square block of coins instead of lines.
constexpr float LINES_OF_COINS_CHANCE = 0.5f;
} // namespace

void RegionManager::CreateCoinGroup(GroundCell* cell, SlotOnGroundCell slot) {
    const engine::Vector3 position = PositionForSlot(slot);
    switch (slot) {
    case SlotOnGroundCell::Center:
        CreateLinesOfCoins(cell, position, engine::Random::Value() <= LINES_OF_COINS_CHANCE);
        return;
    case SlotOnGroundCell::Top:
    case SlotOnGroundCell::Bottom:
    case SlotOnGroundCell::Left:
    case SlotOnGroundCell::Right:
        if (engine::Random::Value() <= LINES_OF_COINS_CHANCE) {
            // Lines run along the side the slot sits on.
            CreateLinesOfCoins(cell, position, slot == SlotOnGroundCell::Top || slot == SlotOnGroundCell::Bottom);
            return;
        }
        break;
    default: break; // corners always get a block
    }
    const int blockSize = engine::Random::Range(3, 5);
    CreateCoins(cell, position, blockSize, blockSize);
}

void RegionManager::CreateLinesOfCoins(GroundCell* cell, engine::Vector3 position, bool horizontal) {
    // Lines run through the cell's centre line and span most of its width.
    const int lineCount = engine::Random::Range(2, 4);
    if (horizontal)
        CreateCoins(cell, {0.0f, position.y, position.z}, GameOptions::MAX_ONE_LINE_COINS, lineCount);
    else
        CreateCoins(cell, {position.x, position.y, 0.0f}, lineCount, GameOptions::MAX_ONE_LINE_COINS);
}

void RegionManager::CreateCoins(GroundCell* cell, engine::Vector3 position, int xCount, int zCount) {
    if (!cell) {
        engine::Log::Error("CreateCoins needs a cell");
        return;
    }
    if (!Coin::coinPool) {
        engine::Log::Error("CreateCoins: the coin pool has not been created");
        return;
    }
    const engine::Vector3 base = cell->transform->Position() + position * _slotSizeUnit;
    const float pad = _coinPadding;
    // Coins are not children of the cell: they stay put until collected or swept back by ClearRegions.
    for (int h = 0; h < zCount; ++h) {
        for (int j = 0; j < xCount; ++j) {
            const engine::Vector3 at{base.x - pad * static_cast<float>(xCount - 1) / 2.0f + pad * static_cast<float>(j),
                                     base.y + GameOptions::COIN_ON_GROUND_Y,
                                     base.z - pad * static_cast<float>(zCount - 1) / 2.0f + pad * static_cast<float>(h)};
            engine::GameObject* copy = Coin::coinPool->Get(at, engine::Quaternion::Identity());
            if (Coin* coin = copy ? copy->GetComponent<Coin>() : nullptr)
                coin->ResetCoinType(CoinType::SceneCoin);
            else
                engine::Log::Error("The coin pool's template has no Coin");
        }
    }
}

void RegionManager::CreateEnemyCoins(engine::Transform* enemy, int coinCount, bool enemyFalls) {
    if (coinCount <= 0) return;
    if (!enemy) {
        engine::Log::Error("CreateEnemyCoins needs the enemy");
        return;
    }
    const engine::Vector3 p = enemy->Position() + engine::Vector3(0.0f, GameOptions::ENEMY_COIN_START_Y, 0.0f);
    // A falling enemy's coins shoot straight up, so they stay in view above the path; otherwise
    // they fly up and away from where the enemy faces.
    const engine::Vector3 direction =
        enemyFalls ? engine::Vector3::Up() : (enemy->Forward() * -1.0f + engine::Vector3::Up()).Normalized();
    CreateEnemyCoin(p, direction);
    if (coinCount < 2) return;
    // The others sit evenly on a circle around the first, starting at a random angle (degrees).
    const float start = engine::Random::Value() * 180.0f;
    const float step = 360.0f / static_cast<float>(coinCount - 1);
    for (int i = 1; i < coinCount; ++i) {
        const engine::Vector3 offset = engine::Quaternion::AngleAxis(start + step * static_cast<float>(i), engine::Vector3::Up()) *
                                       engine::Vector3::Forward() * GameOptions::ENEMY_COIN_CIRCLE_RADIUS;
        CreateEnemyCoin(p + offset, direction);
    }
}

void RegionManager::CreateEnemyCoin(engine::Vector3 position, engine::Vector3 direction) {
    if (!Coin::coinPool) {
        engine::Log::Error("CreateEnemyCoin: the coin pool has not been created");
        return;
    }
    engine::GameObject* copy = Coin::coinPool->Get(position, engine::Quaternion::Identity());
    Coin* coin = copy ? copy->GetComponent<Coin>() : nullptr;
    if (!coin) {
        engine::Log::Error("The coin pool's template has no Coin");
        return;
    }
    // Never picked up by hand: credited when its flight ends.
    coin->ResetCoinType(CoinType::EnemyCoin);
    coin->StartBeingCollected(direction);
}

int RegionManager::ChestCoinCount(int level, bool rewardChest) {
    const int scale = rewardChest ? GameOptions::CHEST_COINS_NORMAL_SCALE : GameOptions::CHEST_COINS_BONUS_SCALE;
    return std::min((level + GameOptions::CHEST_COINS_BASE) * scale, GameOptions::CHEST_MAX_COINS);
}

void RegionManager::CreateChestCoins(Chest* chest, int level) {
    if (!chest) {
        engine::Log::Error("CreateChestCoins needs the chest");
        return;
    }
    const int coinCount = ChestCoinCount(level, chest->IsRewardChest());
    // The spray lasts about GameOptions::CHEST_COINS_DURATOIN seconds whatever the count.
    StartRoutine(CreateChestCoins(chest, coinCount, GameOptions::CHEST_COINS_DURATOIN / static_cast<float>(coinCount)));
}

engine::Routine RegionManager::CreateChestCoins(Chest* chest, int coinCount, float stepTime) {
    // Angles in degrees, distances in world units from the cell centre.
    float angle = engine::Random::Value() * 180.0f;
    float distance = 1.0f + 2.0f * engine::Random::Value();
    const engine::Vector3 baseDirection{0.0f, 0.0f, -1.0f};
    engine::Vector3 spawn = chest->transform->Position();
    spawn.y = GameOptions::COIN_ON_GROUND_Y;
    engine::Vector3 centre = chest->cellCenter;
    centre.y = GameOptions::COIN_ON_GROUND_Y;
    const auto count = static_cast<float>(coinCount);
    for (int i = 0; i < coinCount; ++i) {
        // Early coins step farther round the spiral than late ones.
        const float k = engine::Mathf::Lerp(3.0f, 1.0f, static_cast<float>(i) / count);
        angle += k * 300.0f / count;
        distance += k / count;
        const engine::Vector3 target =
            centre + engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * baseDirection * distance;
        const float a = engine::Random::Value();
        const float b = engine::Random::Value();
        if (!Coin::coinPool) {
            engine::Log::Error("CreateChestCoins: the coin pool has not been created");
            co_return;
        }
        engine::GameObject* copy = Coin::coinPool->Get({spawn.x + a - 0.5f, GameOptions::COIN_ON_GROUND_Y, spawn.z + b - 0.5f},
                                                       engine::Quaternion::Identity());
        if (Coin* coin = copy ? copy->GetComponent<Coin>() : nullptr) {
            coin->ResetCoinType(CoinType::ChestCoin);
            coin->StartChestJump(target);
        } else {
            engine::Log::Error("The coin pool's template has no Coin");
        }
        co_await engine::WaitForSeconds{stepTime};
    }
}

void RegionManager::DropRewardChests(int chestCount) {
    // A quarter cell towards the far (Up) edge, clear of the ball stand's fence.
    DropChests(LastCell(), chestCount, cellSize * GameOptions::REWARD_CHEST_OFFSET_Z, true);
}

void RegionManager::DropBonusChests(int groundCellIndex, int chestCount) {
    if (groundCellIndex < 0 || groundCellIndex >= static_cast<int>(_cells.size())) {
        engine::Log::Error("DropBonusChests: no ground cell ", groundCellIndex, " in a chain of ", _cells.size());
        return;
    }
    DropChests(_cells[static_cast<std::size_t>(groundCellIndex)], chestCount, 0.0f, false);
}

void RegionManager::DropChests(GroundCell* cell, int chestCount, float z, bool rewardChest) {
    if (chestCount <= 0) return;
    if (!cell) {
        engine::Log::Error("DropChests needs a cell");
        return;
    }
    if (!Chest::chestPool) {
        engine::Log::Error("DropChests: the chest pool has not been created");
        return;
    }
    const engine::Vector3 c = cell->transform->Position();
    // A row along x, centred on the cell, GameOptions::CHEST_GAP apart, falling from the sky one
    // every GameOptions::CHEST_DROP_DELAY seconds, the first after one such delay.
    for (int i = 0; i < chestCount; ++i) {
        const engine::Vector3 at{c.x - static_cast<float>(chestCount - 1) * GameOptions::CHEST_GAP / 2.0f +
                                     static_cast<float>(i) * GameOptions::CHEST_GAP,
                                 c.y, c.z + z};
        engine::GameObject* copy = Chest::chestPool->Get(at, engine::Quaternion::Identity());
        if (Chest* chest = copy ? copy->GetComponent<Chest>() : nullptr) {
            chest->Reset(c, rewardChest);
            chest->DropToScene(static_cast<float>(i + 1) * GameOptions::CHEST_DROP_DELAY);
        } else
            engine::Log::Error("The chest pool's template has no Chest");
    }
}
