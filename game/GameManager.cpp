#include "game/GameManager.h"

// The hit rules arrive with the game-controller work; until then a contact changes nothing.
void GameManager::PlayerCollidesEnemy(Enemy*) {}
void GameManager::PlayerAttackHitsEnemy(Attack*, Enemy*) {}
void GameManager::PlayerAttackHitsMovableProp(Attack*, engine::Rigidbody*) {}
void GameManager::EnemyAttackHitsPlayer(Enemy*, Attack*) {}

// The check-point rules arrive with the level-lifecycle work.
void GameManager::PlayerEnterCheckPointZone(CheckPointZone*) {}
void GameManager::PlayerExitCheckPointZone(CheckPointZone*) {}
void GameManager::ContinueToNextLevel() {}
