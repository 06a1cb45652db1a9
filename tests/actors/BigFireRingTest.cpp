/*
 * Runs a BigFireRing on simulated time and checks, for two showings in a row, when its flames
 * appear and when its collider grows. A template builds the ring with its collider, flames and
 * sparks; the test then moves the clock by fixed amounts and reads the state just before and just
 * after each change. Hiding and showing the object has to restart the whole sequence, while the
 * particle size stays as set at creation.
 */
#include "actors/BigFireRing.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

using engine::GameObject;

namespace {

// A power of two is exact in binary, so 0.0625 s is exactly 4 frames and the waits add up without
// rounding.
constexpr double FRAME = 1.0 / 64.0;

class BigFireRingTest : public ::testing::Test {
protected:
    BigFireRingTest() { runtime.AddSubsystem(&physics); }
    // Declared later, physics is destroyed before runtime, so it has to be unregistered here
    // first.
    ~BigFireRingTest() override { runtime.RemoveSubsystem(&physics); }

    void Seconds(double seconds) { runtime.Advance(seconds, FRAME); }

    engine::Runtime runtime;
    engine::PhysicsWorld physics;
};

// Default waits: 0.4 s at the start radius, then the flames, then 0.2 s later the end radius.
TEST_F(BigFireRingTest, GrowsInTwoTimedStepsEveryTimeItIsShown) {
    const engine::Template ringTemplate{"Ring", [](GameObject& root) {
                                            auto* ring = root.AddComponent<BigFireRing>();
                                            ring->sphereCollider = root.AddComponent<engine::SphereCollider>(3.0f);
                                            ring->sphereCollider->isTrigger = true;
                                            ring->fxObj = GameObject::Create("Flames", root.transform);
                                            auto* sparks = GameObject::Create("Sparks", root.transform)
                                                               ->AddComponent<engine::ParticleSystem>();
                                            sparks->main.startSizeMultiplier = 2.0f;
                                            ring->sizeParticleSystems = {sparks};
                                        }};
    GameObject* object = engine::Instantiate(ringTemplate);
    auto* ring = object->GetComponent<BigFireRing>();
    auto* sparks = object->transform->Find("Sparks")->gameObject->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks->main.startSizeMultiplier, 2.0f * 5.0f / BigFireRing::RING_FX_DEFAULT_RADIUS);

    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_FALSE(ring->fxObj->ActiveSelf());
        EXPECT_EQ(ring->sphereCollider->Radius(), 1.0f);
        Seconds(0.375);
        EXPECT_FALSE(ring->fxObj->ActiveSelf());
        // Now at 0.4375 s, just past the first wait of 0.4 s.
        Seconds(0.0625);
        EXPECT_TRUE(ring->fxObj->ActiveSelf());
        EXPECT_EQ(ring->sphereCollider->Radius(), 1.0f);
        Seconds(0.125);
        EXPECT_EQ(ring->sphereCollider->Radius(), 1.0f);
        // Now at 0.625 s, past 0.4 + 0.2; the check before this one stood at 0.5625 s.
        Seconds(0.0625);
        EXPECT_EQ(ring->sphereCollider->Radius(), 5.0f);

        object->SetActive(false);
        object->SetActive(true);
    }
    EXPECT_FLOAT_EQ(sparks->main.startSizeMultiplier, 2.5f) << "scaled once, at creation";
}

} // namespace
