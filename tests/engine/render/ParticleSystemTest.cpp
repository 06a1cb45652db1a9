/*
 * Builds particle systems in a live runtime, steps time and then reads their particle counts,
 * positions and play states. Time moves in two ways: runtime.Advance drives the whole scene, while
 * Simulate steps one system by an exact amount, which is what makes exact counts possible. Most
 * tests start from the fixture's looping system and override the fields they care about before
 * calling Play. The last test starts its system by waking the object instead.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The 100 second lifetime outlasts the time these tests step through, so unless a test
    // shortens it, a count changes only through emission, Stop with clearing, Clear or hiding. A
    // null parent puts the object at the top of the scene.
    ParticleSystem* NewSystem(const char* name, Transform* parent = nullptr) {
        auto* system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        system->main.loop = true;
        system->main.startLifetime = 100.0f;
        system->emission.rateOverTime = 10.0f;
        return system;
    }
    // GoogleTest builds a new fixture for each test, so no objects or game time carry over from
    // one test to the next.
    Runtime runtime;
};

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildrenWhenAsked) {
    ParticleSystem* root = NewSystem("root");
    GameObject* plain = GameObject::Create("no system", root->transform); // systems below it still count
    ParticleSystem* child = NewSystem("child", root->transform);
    ParticleSystem* grandChild = NewSystem("grand child", plain->transform);
    ParticleSystem* all[] = {root, child, grandChild};

    for (ParticleSystem* s : all) EXPECT_FALSE(s->IsPlaying()) << "playOnAwake is off by default";
    // Passing false limits the call to this system; without an argument Play, Stop, Clear and
    // IsAlive take the children in as well.
    root->Play(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    // The second argument also removes the particles already out, so the root is back at its
    // starting state before the whole tree is played.
    root->Stop(false, true);

    root->Play();
    for (ParticleSystem* s : all) EXPECT_TRUE(s->IsPlaying());
    runtime.Advance(0.5);
    for (ParticleSystem* s : all) EXPECT_GT(s->ParticleCount(), 0);

    root->Stop(); // stops emitting; what is out lives on
    // Taken after Stop, so the later equality shows both that nothing new was emitted and that
    // nothing was removed early.
    const int left = grandChild->ParticleCount();
    runtime.Advance(0.5);
    for (ParticleSystem* s : all) {
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_FALSE(s->IsEmitting());
    }
    EXPECT_EQ(grandChild->ParticleCount(), left);
    EXPECT_TRUE(root->IsAlive());

    root->Clear(false);
    EXPECT_EQ(root->ParticleCount(), 0);
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive()) << "the children still show particles";
    root->Clear();
    EXPECT_FALSE(root->IsAlive());

    root->Play();
    runtime.Advance(0.5);
    // No frame runs between this call and the checks, so stopping with clearing has to empty the
    // whole tree at once.
    root->Stop(true, true);
    for (ParticleSystem* s : all) EXPECT_EQ(s->ParticleCount(), 0);
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, OneShotBurstEndsOnItsOwn) {
    ParticleSystem* burst = NewSystem("hit");
    burst->main.loop = false;
    burst->main.duration = 1.0f;
    burst->main.startLifetime = 0.5f;
    burst->emission.rateOverTime = 0.0f;
    burst->emission.burstCount = 12;
    burst->Play();
    // The burst comes out inside Play itself, before any time has passed.
    EXPECT_EQ(burst->ParticleCount(), 12);
    // 0.6 s is past the 0.5 s lifetime but short of the 1 s duration, so the particles are gone
    // while the system still plays. The next step brings the clock to 1.1 s and ends the cycle.
    burst->Simulate(0.6f);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_TRUE(burst->IsPlaying()) << "its cycle is not over yet";
    burst->Simulate(0.5f);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(burst->IsAlive());
    // The emitted count is a running total: it stays at 12 although no particle is left.
    EXPECT_EQ(burst->EmittedCount(), 12u);
}

TEST_F(ParticleSystemTest, RateDelayLoopsAndTheParticleCap) {
    ParticleSystem* system = NewSystem("sparks");
    system->main.startDelay = 0.5f;
    system->main.duration = 1.0f;
    system->emission.burstCount = 3;
    system->Play();
    EXPECT_FALSE(system->IsEmitting());
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 3) << "the first cycle starts with its burst after the delay";
    // Half a second at 10 per second adds 5 to the burst of 3, giving 8. The next half second adds
    // 5 more and lands exactly on the end of the 1 s cycle, where the new burst of 3 makes 16.
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 8);
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 16) << "the second cycle brings its own burst";

    ParticleSystem* capped = NewSystem("capped");
    capped->main.maxParticles = 8;
    // The burst asks for 100 and is cut to the 8 places there are. The particles live 100 s, so no
    // place comes free for what the rate would add during the next second.
    capped->emission.burstCount = 100;
    capped->Play();
    EXPECT_EQ(capped->ParticleCount(), 8);
    capped->Simulate(1.0f);
    EXPECT_EQ(capped->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, ParticlesFlyOnGameTimeAndDrawNoRandomNumbers) {
    GameObject* emitter = GameObject::Create("emitter");
    emitter->transform->SetPosition({5, 1, 0});
    auto* system = emitter->AddComponent<ParticleSystem>();
    system->main.simulationSpace = ParticleSimulationSpace::World;
    system->main.startSpeed = 2.0f;
    system->main.startLifetime = 10.0f;
    system->main.startSizeMultiplier = 2.5f;
    system->emission.rateOverTime = 0.0f;
    system->emission.burstCount = 20;
    // Read before Play so that both the burst and the flight are covered. Effects must leave the
    // shared random sequence alone, or showing one would change later draws in the game.
    const auto draws = Random::DrawCount();
    system->Play();
    emitter->transform->SetPosition({100, 0, 0}); // world-space particles stay behind
    system->Simulate(0.5f);
    EXPECT_EQ(Random::DrawCount(), draws);
    for (const auto& p : system->Particles()) {
        // Speed 2 for 0.5 s is 1 unit of travel, measured from where the emitter stood when Play
        // was called. In world space the stored position can be compared with that point directly.
        EXPECT_NEAR(Vector3::Distance(p.position, {5, 1, 0}), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.size, 0.2f * 2.5f);
    }
    // The directions spread out: their mean stays near the centre.
    Vector3 mean;
    for (const auto& p : system->Particles()) mean += system->WorldPosition(p) - Vector3(5, 1, 0);
    // Each particle is 1 unit out, so the mean would have length 1 if they all flew the same way.
    EXPECT_LT((mean / 20.0f).Magnitude(), 0.3f);
}

} // namespace

namespace {

// Pools hide their copies and show them again somewhere else: a hidden effect is over, and an
// effect that plays on waking bursts afresh at its new place.
TEST_F(ParticleSystemTest, AHiddenEffectEndsAndBurstsAfreshWhenShownAgain) {
    ParticleSystem* burst = NewSystem("spark");
    burst->main.loop = false;
    burst->main.playOnAwake = true;
    burst->main.simulationSpace = ParticleSimulationSpace::World;
    burst->emission.rateOverTime = 0.0f;
    burst->emission.burstCount = 8;
    // playOnAwake was set after the component was added, so the object is switched off and on to
    // make the system wake with the flag in place.
    burst->gameObject->SetActive(false);
    burst->gameObject->SetActive(true);
    runtime.Advance(0.1);
    ASSERT_EQ(burst->ParticleCount(), 8);

    // Hiding ends the effect within the call: the checks below run without a frame in between.
    burst->gameObject->SetActive(false);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(burst->ParticleCount(), 0);

    // The move must come before SetActive(true), because the burst is emitted during that call and
    // world-space particles keep the place where they were born.
    burst->transform->SetPosition({10.0f, 0.0f, 0.0f});
    burst->gameObject->SetActive(true);
    EXPECT_TRUE(burst->IsPlaying());
    ASSERT_EQ(burst->ParticleCount(), 8);
    for (const ParticleSystem::Particle& p : burst->Particles())
        EXPECT_NEAR(burst->WorldPosition(p).x, 10.0f, 1.0f) << "sparks start at the new place";
}

} // namespace
