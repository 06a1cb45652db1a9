#pragma once
// The game controller: every rule of the game meets here. Actors detect a contact by the other
// object's layer and call the handler named after source and target; the handlers decide.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class Attack;
class CheckPointZone;
class Enemy;

namespace engine {
class Rigidbody;
}

class GameManager : public engine::Component, public engine::Published<GameManager> {
public:
    // Contacts reported by the hero.
    void PlayerCollidesEnemy(Enemy* enemy);
    void PlayerEnterCheckPointZone(CheckPointZone* zone);
    void PlayerExitCheckPointZone(CheckPointZone* zone);

    // Contacts reported by attack volumes.
    void PlayerAttackHitsEnemy(Attack* attack, Enemy* enemy);
    void PlayerAttackHitsMovableProp(Attack* attack, engine::Rigidbody* propBody);
    void EnemyAttackHitsPlayer(Enemy* enemy, Attack* attack);

    // Reported by the level exit when the hero steps into it.
    void ContinueToNextLevel();
};
