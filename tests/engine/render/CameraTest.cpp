/*
 * Checks how a camera maps between world points, screen pixels and rays, what its frustum culls,
 * and which camera counts as the main one. Each test runs with its own Runtime and a freshly reset
 * Screen, and places its cameras through NewCamera. Expected pixels rest on the default screen of
 * 540 by 960, with its centre at (270, 480), unless a test sets another resolution.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Screen keeps its settings in static state, so it is reset on both sides: before, so that the
// expected pixels hold, and after, so that a changed resolution does not reach other tests.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    Camera* NewCamera(Vector3 position = Vector3::Zero(), Vector3 euler = Vector3::Zero()) {
        GameObject* object = GameObject::Create("camera");
        object->transform->SetPosition(position);
        object->transform->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    // As a member it exists before the test body creates its first object and is destroyed only
    // after TearDown.
    Runtime runtime;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, PointsProjectToPixelsFromTheBottomLeft) {
    Camera* camera = NewCamera();
    // 10 * tan(30°) is about 5.77, so the test also fixes the default vertical field of view at 60
    // degrees. Half the width is 5.77 * 0.5625, about 3.25.
    const float edge = 10.0f * Mathf::Tan(30.0f * Mathf::Deg2Rad); // half the view height at depth 10
    const float aspect = 540.0f / 960.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 10}, {270, 480, 10}},
        {{0, edge, 10}, {270, 960, 10}},
        {{0, -edge, 10}, {270, 0, 10}},
        {{edge * aspect, 0, 10}, {540, 480, 10}},
        {{-edge * aspect * 0.5f, 0, 10}, {135, 480, 10}},
    };
    // The z of a screen point is the depth along the view in world units, not a value scaled to
    // 0..1.
    for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
}

TEST_F(CameraTest, PointBehindHasNegativeDepthAndIsCulled) {
    Camera* camera = NewCamera({0, 5, 0});
    EXPECT_LT(camera->WorldToScreenPoint({0, 5, -10}).z, 0.0f);
    EXPECT_FALSE(camera->CanSee(Bounds({0, 5, -10}, Vector3::One())));
    EXPECT_TRUE(camera->CanSee(Bounds({0, 5, 10}, Vector3::One())));
    EXPECT_FALSE(camera->CanSee(Bounds({0, 5, 2000}, Vector3::One()))) << "beyond the far plane";
    EXPECT_FALSE(camera->CanSee(Bounds({0, 5, 0.1f}, Vector3(0.05f, 0.05f, 0.05f)))) << "before the near plane";
    // The centre of this box lies behind the camera, so culling has to consider the whole box and
    // not just its centre.
    EXPECT_TRUE(camera->CanSee(Bounds({0, 5, -1}, Vector3(1, 1, 4)))) << "a box reaching into view";
}

TEST_F(CameraTest, ProjectionFollowsTheCameraAfterEarlierProjections) {
    GameObject* rig = GameObject::Create("rig");
    Camera* camera = NewCamera();
    camera->transform->SetParent(rig->transform, false);
    const Vector3 point{1, 2, 10};
    camera->WorldToScreenPoint(point); // what it derives here must not outlive the changes below
    // Moves only the parent, so the camera has to notice a changed pose although its own transform
    // was not touched.
    rig->transform->SetPosition({0, 3, -4});
    rig->transform->SetEulerAngles({15, 0, 0});
    camera->fieldOfView = 40.0f;
    // A second camera in the same pose, with no earlier projection to remember, supplies the
    // reference.
    Camera* fresh = NewCamera({0, 3, -4}, {15, 0, 0});
    fresh->fieldOfView = 40.0f;
    ExpectNear(camera->WorldToScreenPoint(point), fresh->WorldToScreenPoint(point), 1e-3f);
    ExpectNear(camera->ScreenToWorldPoint({100, 200, 7}), fresh->ScreenToWorldPoint({100, 200, 7}), 1e-4f);
}

TEST_F(CameraTest, FrustumTestStartingAtAnyPlaneGivesTheSameAnswer) {
    const Frustum frustum = NewCamera({0, 5, 0}, {30, 20, 0})->GetFrustum();
    // Boxes all around the camera, on screen, off every side and straddling the edges.
    for (int x = -6; x <= 6; ++x)
        for (int y = -6; y <= 6; ++y)
            for (int z = -6; z <= 6; ++z) {
                // The grid reaches 42 units to each side and 1020 forwards and backwards, so it
                // passes the far plane as well as the sides.
                const Bounds box({x * 7.0f, 5.0f + y * 7.0f, z * 170.0f}, Vector3(2, 3, 40));
                const bool expected = frustum.Intersects(box);
                // Runs up to PLANE_COUNT itself, one past the last plane index, so a hint that
                // names no plane must work too.
                for (std::uint8_t first = 0; first <= Frustum::PLANE_COUNT; ++first) {
                    // Intersects takes the hint by reference and may overwrite it, so the loop
                    // counter is copied first.
                    std::uint8_t hint = first;
                    // The unary plus prints the std::uint8_t as a number instead of a character.
                    ASSERT_EQ(frustum.Intersects(box, hint), expected) << x << " " << y << " " << z << " from " << +first;
                    if (expected) {
                        EXPECT_EQ(hint, first) << "a box on screen leaves the hint alone";
                    } else {
                        // Starting from the returned plane must reject the box again and leave the
                        // hint as it is, so a box that stays outside can be rejected by the first
                        // plane tried.
                        std::uint8_t again = hint;
                        EXPECT_FALSE(frustum.Intersects(box, again));
                        EXPECT_EQ(again, hint) << "the plane that showed it outside is kept";
                    }
                }
            }
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForAPlacedCamera) {
    Screen::SetResolution(720, 1280);
    for (bool orthographic : {false, true}) {
        Camera* camera = NewCamera({3, 12, -8}, {40, 25, 0});
        camera->orthographic = orthographic;
        for (Vector3 world : {Vector3(0, 0, 0), Vector3(4, -1, 6), Vector3(-5, 2, 10)}) {
            // The depth in screen.z is what allows a pixel to be turned back into a single world
            // point.
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        }
    }
}

TEST_F(CameraTest, RayThroughTheCentreGoesAlongTheView) {
    Camera* camera = NewCamera({1, 2, 3}, {30, 45, 0});
    const Ray ray = camera->ScreenPointToRay(Vector2(270, 480));
    ExpectNear(ray.direction, camera->transform->Forward(), 1e-4f);
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, camera->transform->Position() + camera->transform->Forward() * camera->nearClipPlane, 1e-4f);
    // A ray through any pixel meets what that pixel shows.
    const Vector3 target(2, 0, 9);
    const Ray toTarget = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
    const Vector3 along = target - toTarget.origin;
    EXPECT_NEAR(Vector3::Angle(along, toTarget.direction), 0.0f, 0.05f);
}

TEST_F(CameraTest, AspectFollowsTheScreenAndBadSizesAreRefused) {
    Camera* camera = NewCamera();
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
    EXPECT_TRUE(Screen::IsPortrait());
    ASSERT_TRUE(Screen::SetResolution(1000, 500));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    ScopedLogCapture log;
    EXPECT_FALSE(Screen::SetResolution(0, 500));
    EXPECT_FALSE(Screen::SetResolution(500, -1));
    // One entry for each refused call; the size accepted before stays in force.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_EQ(Screen::Height(), 500);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* ui = NewCamera();
    ui->isMainCamera = false;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = NewCamera();
    Camera* second = NewCamera();
    // Both cameras are eligible without being marked, so creation order decides.
    EXPECT_EQ(Camera::Main(), first);
    // Switching off the object disqualifies its camera just as disabling the component does below.
    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The second camera is still disabled, so the first is the only candidate and becomes main
    // again without being marked anew.
    first->gameObject->SetActive(true);
    EXPECT_EQ(Camera::Main(), first);
}

} // namespace
