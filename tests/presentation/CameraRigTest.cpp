// The camera rig: the follow's look-ahead and reward-game framing, the zoom-out timeline after
// an attack (and a new attack taking over a running zoom), and the fixed viewing angle.
#include <cmath>
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "game/GameOptions.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraRotationInit.h"
#include "presentation/CameraZoomManager.h"
#include "tests/support/GameSceneFixture.h"

using engine::Vector3;

namespace {

/// Real seconds per frame: no frame ends exactly on a phase boundary of the timelines below.
constexpr double STEP = 1.0 / 64.0;
constexpr float REST_DEPTH = -10.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR((actual - expected).Magnitude(), 0.0f, tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class CameraRigTest : public GameSceneFixture {
protected:
    CameraRigTest() {
        rig = engine::GameObject::Create("CameraRig");
        follow = rig->AddComponent<CameraFollow>();
        follow->offset = {0.0f, 12.0f, -9.0f};
        offsetPoint = engine::GameObject::Create("OffsetPoint", rig->transform)->transform;
        offsetPoint->SetLocalPosition({0.0f, 0.0f, REST_DEPTH});
        zoom = rig->AddComponent<CameraZoomManager>();
        zoom->offsetPoint = offsetPoint;
        hero = engine::GameObject::Create("Hero")->transform;
        Step(1); // the components start and take their rest values
    }
    void Step(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(STEP);
    }
    float Depth() const { return offsetPoint->LocalPosition().z; }

    engine::GameObject* rig = nullptr;
    CameraFollow* follow = nullptr;
    CameraZoomManager* zoom = nullptr;
    engine::Transform* offsetPoint = nullptr;
    engine::Transform* hero = nullptr;
};

// Each case looks ahead by its own distance along the hero's facing, whatever the offset.
TEST_F(CameraRigTest, FollowSettlesBehindTheHeroLookingAheadAlongItsFacing) {
    const struct {
        bool enabled;
        float scale, lookAhead;
    } cases[] = {{true, 0.0f, 1.0f}, {true, 0.5f, 2.0f}, {true, 1.0f, 3.0f}, {false, 1.0f, 0.0f}};
    hero->SetPosition({4.0f, 0.0f, 20.0f});
    hero->SetEulerAngles({0.0f, 90.0f, 0.0f}); // facing +x
    for (const auto& c : cases) {
        follow->forwardEnabled = c.enabled;
        follow->forwardScale = c.scale;
        follow->SetTarget(hero);
        ExpectNear(rig->transform->Position(), hero->Position(), 1e-4f, "the rig jumps to the hero, without the offset");
        runtime.Advance(3.0, STEP); // many smoothing times
        const Vector3 expected = hero->Position() + follow->offset + Vector3::Right() * c.lookAhead;
        ExpectNear(rig->transform->Position(), expected, 1e-2f, c.enabled ? "look-ahead" : "no look-ahead");
    }
}

TEST_F(CameraRigTest, TheRewardGameFramingIsUndoneWhateverItChanged) {
    const Vector3 atStart = follow->offset;
    follow->ChangeStateForRewardGame();
    ExpectNear(follow->offset, {atStart.x, GameOptions::OFFSET_Y_FOR_REWARD_GAME, GameOptions::OFFSET_Z_FOR_REWARD_GAME},
               1e-6f, "reward framing");
    EXPECT_FALSE(follow->forwardEnabled);
    follow->offset.x = 5.0f; // the reward game may move the rig sideways too
    follow->RestoreDefaultState();
    ExpectNear(follow->offset, atStart, 1e-6f, "restored");
    EXPECT_TRUE(follow->forwardEnabled);
}

TEST_F(CameraRigTest, FollowingADestroyedHeroStopsInPlace) {
    follow->SetTarget(hero);
    Step(10);
    engine::Destroy(hero->gameObject);
    Step(1);
    const Vector3 stopped = rig->transform->Position();
    Step(10);
    EXPECT_EQ(follow->Target(), nullptr);
    ExpectNear(rig->transform->Position(), stopped, 1e-6f, "nothing to follow");
}

struct ZoomCase {
    float multiplier, delay, duration;
    engine::Ease ease;
    float hold, back; ///< seconds the depth rests pulled back, and its way home
};

/// The depth the zoom asks for, t seconds of game time after the call.
float ExpectedDepth(const ZoomCase& c, float t) {
    const float out = REST_DEPTH * c.multiplier;
    const float outEnd = c.delay + c.duration;
    const float backStart = outEnd + c.hold;
    if (t <= c.delay) return REST_DEPTH;
    if (t < outEnd)
        return engine::Mathf::LerpUnclamped(REST_DEPTH, out, engine::Easing::Evaluate(c.ease, (t - c.delay) / c.duration));
    if (t <= backStart) return out;
    if (t < backStart + c.back)
        return engine::Mathf::LerpUnclamped(
            out, REST_DEPTH, engine::Easing::Evaluate(GameOptions::ZOOM_IN_BACK_EASE, (t - backStart) / c.back));
    return REST_DEPTH;
}

// Out over the duration, held at least 0.3 s, home over at least 1 s (else twice the duration)
// with in-out sine: the whole timeline, frame by frame, allowing one frame of lag.
TEST_F(CameraRigTest, ZoomOutFollowsItsTimelineAndComesHome) {
    const ZoomCase cases[] = {{1.25f, 0.0f, 0.2f, engine::Ease::OutQuad, 0.3f, 1.0f},
                              {1.25f, 0.0f, 0.8f, engine::Ease::OutQuad, 0.8f, 1.6f},
                              {1.1f, 0.25f, 0.4f, engine::Ease::Linear, 0.4f, 1.0f}};
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", delay " << c.delay);
        zoom->PlayZoomOutEffect(c.multiplier, c.delay, c.duration, c.ease);
        const float total = c.delay + c.duration + c.hold + c.back;
        float t = 0.0f;
        float deepest = REST_DEPTH;
        while (t < total + 0.1f) {
            Step(1);
            t += static_cast<float>(STEP);
            const float lag = std::fabs(ExpectedDepth(c, t) - ExpectedDepth(c, t - static_cast<float>(STEP)));
            ASSERT_NEAR(Depth(), ExpectedDepth(c, t), lag + 1e-3f) << "at " << t << " s";
            deepest = engine::Mathf::Min(deepest, Depth());
        }
        EXPECT_NEAR(deepest, REST_DEPTH * c.multiplier, 1e-4f);
        EXPECT_FLOAT_EQ(Depth(), REST_DEPTH);
        EXPECT_FALSE(zoom->IsZooming());
    }
}

TEST_F(CameraRigTest, ANewZoomTakesOverFromWhereTheLastOneStands) {
    zoom->PlayZoomOutEffect(1.25f, 0.0f, 0.2f, engine::Ease::OutQuad);
    Step(24); // 0.375 s: holding at -12.5
    ASSERT_FLOAT_EQ(Depth(), -12.5f);
    zoom->PlayZoomOutEffect(1.1f, 0.0f, 0.2f, engine::Ease::OutQuad);
    Step(1);
    EXPECT_LT(Depth(), -12.0f) << "the killed zoom did not jump to its end";
    Step(20); // 0.33 s: the new one holds at its own depth
    EXPECT_FLOAT_EQ(Depth(), -11.0f);
    runtime.Advance(1.5, STEP);
    EXPECT_FLOAT_EQ(Depth(), REST_DEPTH) << "the last zoom's return brings the camera home";
    EXPECT_FALSE(zoom->IsZooming());
}

TEST_F(CameraRigTest, TheRigTakesItsViewingAngleAtCreation) {
    engine::GameObject* pitched = engine::GameObject::Create("Rig");
    pitched->AddComponent<CameraRotationInit>();
    EXPECT_LT(pitched->transform->Forward().y, -0.6f) << "40 degrees down by default";
    EXPECT_NEAR(engine::Quaternion::Angle(pitched->transform->Rotation(), engine::Quaternion::Euler(40.0f, 0.0f, 0.0f)),
                0.0f, 1e-2f);

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform->SetEulerAngles({0.0f, 30.0f, 0.0f});
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform);
    child->AddComponent<CameraRotationInit>(Vector3{25.0f, -10.0f, 0.0f});
    EXPECT_NEAR(engine::Quaternion::Angle(child->transform->Rotation(), engine::Quaternion::Euler(25.0f, -10.0f, 0.0f)),
                0.0f, 1e-2f)
        << "the angle is a world rotation, whatever the parent's";
}

} // namespace
