/*
 * Fills one ground cell with enemies to look at, driven by the keyboard. Start needs the game
 * controller; it starts the game if asked to, aims the camera at the player and lays out the
 * models, and the level keys change level and lay them out afresh. ResetModels creates the enemies
 * first and places them in a second pass by their position in the enemy manager's list, the same
 * list HitEnemies walks.
 */
#include "devtools/ModelDev.h"

#include <algorithm>
#include <array>
#include <vector>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/EnemyType.h"
#include "game/GameManager.h"
#include "level/GroundCell.h"
#include "presentation/CameraFollow.h"

using engine::Input;
using engine::KeyCode;

namespace {

constexpr int KIND_COUNT = static_cast<int>(EnemyType::TotalCount);
/// World placement of the rows: the first column's x, the first row's z, the gap between both.
constexpr float FIRST_COLUMN_X = -7.5f;
constexpr float FIRST_ROW_Z = 3.0f;
constexpr float GAP = 3.0f;
constexpr float FACING_CAMERA_YAW = 180.0f; ///< degrees

} // namespace

void ModelDev::Start() {
    GameManager* game = GameManager::instance;
    if (!game) {
        engine::Log::Error("The model gallery has no game controller");
        return;
    }
    if (startsGame) game->Init();
    if (CameraFollow::instance && game->player) CameraFollow::instance->SetTarget(game->player->transform);
    ResetModels();
}

void ModelDev::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) {
        ResetModels();
    } else if (Input::GetKeyDown(KeyCode::Minus)) {
        level = std::max(level - 1, 1);
        ResetModels();
    } else if (Input::GetKeyDown(KeyCode::Equals)) {
        level += 1;
        ResetModels();
    } else if (Input::GetKeyDown(KeyCode::H)) {
        HitEnemies();
    }
}

void ModelDev::ResetModels() {
    EnemyManager* enemies = EnemyManager::instance;
    if (!enemies || !cell) {
        engine::Log::Error("The model gallery needs the enemy manager and a ground cell to stand on");
        return;
    }
    enemies->ClearTheRestOfEnemies();
    engine::Log::Info("Current level: ", level);
    // The second argument rises by one every five levels: 1 to 5 give 0, 6 to 10 give 1.
    enemies->UpdateWithLevel(level, (level - 1) / 5);
    int index = 0;
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        // The boss is added before the ordinary enemy of its kind, so the backward walk in
        // HitEnemies meets the ordinary one first.
        for (const bool boss : {true, false}) {
            Enemy* enemy = enemies->CreateEnemy(cell, index++, {}, static_cast<EnemyType>(kind), false, boss);
            enemies->AddToCurrentEnemies(enemy);
        }
    }
    const std::vector<Enemy*>& current = enemies->CurrentEnemies();
    const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, FACING_CAMERA_YAW, 0.0f);
    for (int a = 0; a < ROWS; ++a) {
        for (int i = 0; i < COLUMNS; ++i) {
            // Row by row: entry 7 is row 1, column 1, at x = -7.5 + 3 = -4.5 and z = 3 + 3 = 6.
            // Entries beyond the 18 places are not moved.
            const std::size_t k = static_cast<std::size_t>(a * COLUMNS + i);
            if (k >= current.size()) return;
            current[k]->transform->SetPositionAndRotation(
                {FIRST_COLUMN_X + GAP * static_cast<float>(i), 0.0f, FIRST_ROW_Z + GAP * static_cast<float>(a)}, facing);
        }
    }
}

void ModelDev::HitEnemies() {
    EnemyManager* enemies = EnemyManager::instance;
    if (!enemies) return;
    // One flag per kind, cleared by its first hit, so further enemies of that kind are passed
    // over.
    std::array<bool, KIND_COUNT> hitLeft;
    hitLeft.fill(true);
    const std::vector<Enemy*>& current = enemies->CurrentEnemies();
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
        const int kind = static_cast<int>((*it)->enemyType);
        // The range test comes first because the kind indexes hitLeft.
        if (kind < 0 || kind >= KIND_COUNT || !hitLeft[static_cast<std::size_t>(kind)]) continue;
        hitLeft[static_cast<std::size_t>(kind)] = false;
        (*it)->TakeDamage(HIT_DAMAGE);
    }
}
