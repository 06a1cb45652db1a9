#pragma once
// The game's own scene with level 1 started through the controller and fresh progress (put back
// afterwards), the hero's light attack set to plain numbers: the ground for hit-rule tests.
#include "actors/Attack.h"
#include "actors/Player.h"
#include "content/GameScene.h"
#include "game/GameManager.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"

class HitRulesScene : public GameSceneFixture {
protected:
    HitRulesScene() : _saved(PlayerData::Instance()) {
        PlayerData::Instance() = PlayerData{};
        game = scene.gameManager;
        player = scene.player;
        game->RestartLevel(1);
        Frames(2);
        attack = player->LightAttack();
        attack->power = 0.5f;
        attack->minPower = 0.4f;
        attack->powerScale = 1.0f;
    }
    ~HitRulesScene() override { PlayerData::Instance() = _saved; }

    content::GameScene scene;
    GameManager* game = nullptr;
    Player* player = nullptr;
    Attack* attack = nullptr;

private:
    PlayerData _saved;
};
