/*
 * Moves an object along x in steps of 0.1 s and checks which points its trail keeps. Points leave
 * in two ways, by age and by running out of room, and each test sets the trail's time so that one
 * of them decides.
 */
#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() {
        trail = GameObject::Create("projectile")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
    }
    /// One frame after moving the object along x by dx.
    void Step(float dx) {
        // Moved before the frame runs, so that frame sees the new position.
        trail->transform->Translate({dx, 0, 0}, Space::World);
        runtime.Frame(0.1);
    }
    Runtime runtime;
    TrailRenderer* trail;
};

TEST_F(TrailRendererTest, KeepsTheLastSecondsOfThePath) {
    for (int i = 0; i < 10; ++i) Step(1.0f);
    // Points older than 0.5 s have gone; the newest is where the object is.
    ASSERT_GE(trail->PointCount(), 5);
    // At 0.1 s a frame, 0.5 s spans five steps. Whether the point right at the age limit still
    // counts depends on rounding, so five and six are both accepted.
    ASSERT_LE(trail->PointCount(), 6);
    EXPECT_EQ(trail->GetPoint(trail->PointCount() - 1).position, trail->transform->Position());
    for (int i = 1; i < trail->PointCount(); ++i) EXPECT_LT(trail->GetPoint(i - 1).time, trail->GetPoint(i).time);
    EXPECT_TRUE(trail->WorldBounds().Contains(trail->GetPoint(0).position));

    Step(0.01f); // less than minVertexDistance: no new point
    const int count = trail->PointCount();
    EXPECT_EQ(trail->GetPoint(count - 1).position.x, 10.0f);

    trail->emitting = false;
    // Ten frames make 1 s, twice the trail's time, so even the newest point expires.
    for (int i = 0; i < 10; ++i) Step(1.0f);
    EXPECT_EQ(trail->PointCount(), 0) << "old points age out while not emitting";

    trail->emitting = true;
    Step(1.0f);
    EXPECT_EQ(trail->PointCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailRendererTest, FullRingDropsTheOldest) {
    // Long enough that age plays no part and only the ring's capacity removes points.
    trail->time = 1000.0f;
    for (int i = 0; i < TrailRenderer::MAX_POINTS + 10; ++i) Step(1.0f);
    EXPECT_EQ(trail->PointCount(), TrailRenderer::MAX_POINTS);
    // The steps record x = 1, 2, 3 and so on; the ten extra ones push out 1 to 10, leaving 11 as
    // the oldest.
    EXPECT_EQ(trail->GetPoint(0).position.x, 11.0f);
    EXPECT_EQ(trail->GetPoint(TrailRenderer::MAX_POINTS - 1).position.x, static_cast<float>(TrailRenderer::MAX_POINTS + 10));
}

} // namespace
