#pragma once
// The hero on a ground cell, as the game sets it up: built from the hero template, wearing the
// first skin of the catalogue, with the time-scale manager, camera follower, zoom, sound and
// haptics in the scene. The cell is centred on the origin; its walls stand 7 units out.
#include <vector>

#include "actors/ChargeControl.h"
#include "actors/DragInput.h"
#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "content/GroundCellTemplate.h"
#include "content/HeroTemplate.h"
#include "content/SkinCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/SkinData.h"
#include "presentation/AudioHub.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraZoomManager.h"
#include "presentation/HapticManager.h"
#include "presentation/TimeScaleManager.h"
#include "tests/support/GameSceneFixture.h"

class HeroScene : public GameSceneFixture {
protected:
    HeroScene() : skins(content::SkinCatalogue()) {
        using engine::GameObject;
        Spawn(content::GroundCellTemplate());
        GameObject* managers = GameObject::Create("Managers");
        game = managers->AddComponent<GameManager>();
        timeScale = managers->AddComponent<TimeScaleManager>();
        audio = managers->AddComponent<AudioHub>();
        haptics = managers->AddComponent<HapticManager>();
        GameObject* rig = GameObject::Create("CameraRig");
        follow = rig->AddComponent<CameraFollow>();
        GameObject* offsetPoint = GameObject::Create("OffsetPoint", rig->transform);
        offsetPoint->transform->SetLocalPosition({0.0f, 0.0f, -10.0f});
        zoom = rig->AddComponent<CameraZoomManager>();
        zoom->offsetPoint = offsetPoint->transform;

        hero = Spawn(content::HeroTemplate());
        player = hero->GetComponent<Player>();
        controller = hero->GetComponent<PlayerController>();
        charge = hero->GetComponent<ChargeControl>();
        drag = hero->GetComponent<DragInput>();
        controller->timeScaleManager = timeScale;
        player->UpdateSkin(skins.front());
        player->BindCameraFollow(follow);
        player->Reset({0.0f, 0.0f, 0.0f});
        controller->StartController();
        // Lets the first frame settle the hero on the ground before a test starts.
        Frames(2);
    }

    engine::Vector3 HeroPosition() const { return hero->transform->Position(); }

    /// Pixels of a drag of `units` drag units (12 across the screen) along the screen direction.
    static engine::Vector2 DragPixels(engine::Vector2 direction, float units) {
        const float pixelsPerUnit = static_cast<float>(engine::Screen::Width()) / DragInput::PIXELS_PER_UNIT;
        return {direction.x * units * pixelsPerUnit, direction.y * units * pixelsPerUnit};
    }

    /// Presses at the screen centre and drags by offset pixels, the frame after.
    void PressAndDrag(engine::Vector2 offset) {
        const engine::Vector2 center = ScreenCenter();
        script.Press(center);
        Frames(1);
        script.MoveTo({center.x + offset.x, center.y + offset.y});
        Frames(1);
    }

    std::vector<SkinData> skins;
    GameManager* game = nullptr;
    TimeScaleManager* timeScale = nullptr;
    AudioHub* audio = nullptr;
    HapticManager* haptics = nullptr;
    CameraFollow* follow = nullptr;
    CameraZoomManager* zoom = nullptr;
    engine::GameObject* hero = nullptr;
    Player* player = nullptr;
    PlayerController* controller = nullptr;
    ChargeControl* charge = nullptr;
    DragInput* drag = nullptr;
};
