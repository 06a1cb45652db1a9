#pragma once
// The game scene as a --dev run builds it: wired but not started, so that the developer tool
// added to it starts the game in its first frame; on a fresh process's progress and services.
#include "content/DevScenes.h"
#include "content/GameScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/AdsHelper.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/ServicesDouble.h"

class DevSceneFixture : public GameSceneFixture {
protected:
    /// Down in one frame, up in the next, at the centre of an element as the last layout placed it.
    void TapOn(const engine::Component& widget) {
        engine::Canvas::LayoutAll();
        const auto* rect = widget.gameObject->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        script.Tap(rect->WorldRect().Center());
        Frames(2);
    }

    ServicesDouble services;

private:
    struct FreshProcess {
        FreshProcess() {
            PlayerData::CreateDefaultData();
            AdsHelper::Instance().Reset();
            engine::UIEventSystem::Reset();
        }
    } _fresh;

protected:
    content::GameScene scene{content::GameScene::StartMode::ByDevTool};
};
