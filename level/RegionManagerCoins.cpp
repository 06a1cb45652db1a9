// The region builder's coin and chest placement. Every draw here is part of the level's layout
// and happens in the order written.
#include "engine/log/Log.h"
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
    // A row along x, centred on the cell, GameOptions::CHEST_GAP apart. The fall from the sky
    // (one every GameOptions::CHEST_DROP_DELAY seconds) comes with the chest gameplay.
    for (int i = 0; i < chestCount; ++i) {
        const engine::Vector3 at{c.x - static_cast<float>(chestCount - 1) * GameOptions::CHEST_GAP / 2.0f +
                                     static_cast<float>(i) * GameOptions::CHEST_GAP,
                                 c.y, c.z + z};
        engine::GameObject* copy = Chest::chestPool->Get(at, engine::Quaternion::Identity());
        if (Chest* chest = copy ? copy->GetComponent<Chest>() : nullptr)
            chest->Reset(c, rewardChest);
        else
            engine::Log::Error("The chest pool's template has no Chest");
    }
}
