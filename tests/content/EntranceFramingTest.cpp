// The entrance barrier stands between the camera and the hero at a level start and slides away
// towards the camera. In the start framing it must stay below the hero on screen the whole way:
// a crossbar drawn across the hero hides the one thing the player looks at first.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"

namespace {

/// Screen height (pixels from the bottom) of the lowest or highest corner of what object draws.
float ScreenExtreme(const engine::GameObject& object, bool highest) {
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    const engine::Camera& camera = *engine::Camera::Main();
    float extreme = highest ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    for (const engine::Renderer* renderer : renderers) {
        const engine::Bounds bounds = renderer->WorldBounds();
        const engine::Vector3 low = bounds.Min(), high = bounds.Max();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 point{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
            const float y = camera.WorldToScreenPoint(point).y;
            extreme = highest ? std::max(extreme, y) : std::min(extreme, y);
        }
    }
    return extreme;
}

/// Every level starts in the same framing: the hero on the first cell, the camera behind it.
constexpr int LEVEL = 3;

using EntranceFramingTest = GameSceneFixture;

TEST_F(EntranceFramingTest, TheBarrierStaysBelowTheHeroUntilItIsGone) {
    PlayerData::CreateDefaultData();
    PlayerData::Instance().levelNumber = LEVEL;
    VeltoMob::Reset();
    AdsHelper::Instance().Reset();
    content::GameScene scene(content::GameScene::StartMode::ByAppManager);
    Frames(2);
    engine::GameObject* gate = runtime.GetScene().FindRoot("LevelEntrance");
    ASSERT_NE(gate, nullptr) << "a level starts behind its entrance";
    ASSERT_NE(scene.gameManager->player, nullptr);
    int frames = 0;
    for (; runtime.GetScene().FindRoot("LevelEntrance") != nullptr && frames < 600; ++frames) {
        const float gateTop = ScreenExtreme(*gate, true);
        const float heroBottom = ScreenExtreme(*scene.gameManager->player->gameObject, false);
        ASSERT_LT(gateTop, heroBottom) << "the barrier crosses the hero " << frames << " frames into the level";
        Frames(1);
    }
    EXPECT_LT(frames, 600) << "the entrance should slide away";
}

} // namespace
