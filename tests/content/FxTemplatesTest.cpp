// The effect looks: they touch nothing physical, a pooled effect bursts afresh wherever it is
// placed next, the win's confetti keeps popping, and a blast's sparks and flash follow its size.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/Explosion.h"
#include "content/ExplosionTemplates.h"
#include "content/FxTemplates.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ExplosionFX.h"
#include "presentation/FxPulse.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/Printers.h"
#include "util/SimplePool.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// build is a function pointer, so the template is made inside the running test, after the fixture
// is set up, not while the static table is initialised. name ends up in the test's name and must
// be unique.
struct EffectCase {
    const char* name;
    engine::Template (*build)();
    float reach; ///< world units from its placement within which everything it shows starts
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

const EffectCase EFFECTS[] = {
    {"CoinFlash", content::CoinFxTemplate, 1.0f},     {"CoinUnitsText", content::SceneTextTemplate, 0.1f},
    {"Upgrade", content::UpgradeFxTemplate, 1.5f},    {"Revive", content::ReviveFxTemplate, 1.0f},
    {"Win", content::WinFxTemplate, 4.0f},            {"RewardTarget", content::RewardTargetFxTemplate, 0.5f},
};

class FxTemplatesTest : public GameSceneFixture {
protected:
    // Returned by value, so callers can loop straight over All<T>(fx). The pointers belong to
    // root's tree and go stale with it.
    template <typename T> std::vector<T*> All(GameObject* root) {
        std::vector<T*> found;
        root->GetComponentsInChildren(found, true);
        return found;
    }
};

class EffectLook : public FxTemplatesTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectLook, TouchesNothingPhysical) {
    GameObject* fx = Spawn(GetParam().build());
    EXPECT_TRUE(All<engine::Collider>(fx).empty());
    EXPECT_TRUE(All<engine::Rigidbody>(fx).empty());
}

// Plays the effect in one place, hands it back part-way, takes it out elsewhere and looks one
// frame later. The places are about 47 units apart and the widest reach is 4, so a particle left
// from the first run cannot pass for a new one.
TEST_P(EffectLook, APooledCopyBurstsAfreshWhereItIsPlacedNext) {
    const EffectCase c = GetParam();
    Velto::Pooling::SimplePool pool(c.build(), 1);
    const Vector3 first{0.0f, 0.0f, 0.0f};
    const Vector3 second{40.0f, 1.0f, 25.0f};

    GameObject* fx = pool.Get(first, engine::Quaternion::Identity());
    // Ages the effect before it is freed; otherwise a copy that was never restarted could still
    // look fresh.
    Advance(0.3);
    pool.Free(fx);
    ASSERT_EQ(pool.Get(second, engine::Quaternion::Identity()), fx);
    Frames(1);

    for (FxPulse* pulse : All<FxPulse>(fx))
        EXPECT_LT(pulse->Growth(), 0.8f) << "a flash starts small again";
    int particles = 0;
    for (ParticleSystem* system : All<ParticleSystem>(fx)) {
        for (const ParticleSystem::Particle& p : system->Particles()) {
            // The extra 0.2 leaves room for one frame of flight: a Win particle may be 4.2 units
            // from second.
            EXPECT_LT((system->WorldPosition(p) - second).Magnitude(), c.reach + 0.2f) << "nothing left from the last place";
            ++particles;
        }
    }
    // An effect without particle systems has nothing to count, so zero is accepted there.
    if (!All<ParticleSystem>(fx).empty()) {
        EXPECT_GT(particles, 0) << "it bursts at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectLook, ::testing::ValuesIn(EFFECTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FxTemplatesTest, FlashesGrowAndFadeOut) {
    GameObject* fx = Spawn(content::CoinFxTemplate());
    std::vector<FxPulse*> pulses = All<FxPulse>(fx);
    ASSERT_FALSE(pulses.empty());
    Advance(0.6);
    for (FxPulse* pulse : pulses) {
        EXPECT_NEAR(pulse->Growth(), 1.0f, 1e-4f);
        const auto* sprite = pulse->gameObject->GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(sprite->size.x, pulse->size.x, 1e-4f);
        EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f) << "gone by the end of the flash";
    }
}

// Compares the particles emitted so far with two full bursts: a popper with a burstCount of 30
// must have reached 60 by 4.5 s, which its opening burst alone cannot give.
TEST_F(FxTemplatesTest, TheWinsConfettiKeepsPoppingThroughItsLife) {
    GameObject* fx = Spawn(content::WinFxTemplate());
    std::vector<ParticleSystem*> poppers = All<ParticleSystem>(fx);
    ASSERT_GE(poppers.size(), 3u);
    Advance(4.5);
    for (ParticleSystem* popper : poppers)
        EXPECT_GE(popper->EmittedCount(), static_cast<std::uint64_t>(2 * popper->emission.burstCount));
}

// A blast's sparks fly sparkReach radii in their life and grow with the radius; the flash spans it.
struct BlastCase {
    ExplosionFX kind;
    float size; ///< sphere radius, world units
};

/// "BarrelRadius5": the kind and its sphere radius in whole units.
std::string Label(const BlastCase& c) {
    // A dot is not allowed in a test name, so the radius is cut to whole units. Radii 5.0 and 5.5
    // would both give Radius5, and gtest refuses duplicates.
    return std::string(testutil::names::Of(c.kind)) + "Radius" + std::to_string(static_cast<int>(c.size));
}

void PrintTo(const BlastCase& c, std::ostream* os) { *os << Label(c); }

class BlastLook : public FxTemplatesTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastLook, SparksAndFlashFollowTheSphereRadius) {
    const BlastCase c = GetParam();
    const Vector3 at{5.0f, 1.0f, -2.0f};
    // The kind doubles as the index, so ExplosionTemplates() must keep the order of the enum.
    GameObject* blast = Spawn(content::ExplosionTemplates()[static_cast<std::size_t>(c.kind)], at);
    Explosion* explosion = blast->GetComponent<Explosion>();
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(explosion->sparks, nullptr);
    ASSERT_NE(explosion->flash, nullptr);
    explosion->UpdateStrength(1.0f, c.size);
    explosion->Restart();
    EXPECT_FLOAT_EQ(explosion->Radius(), c.size);

    // Four fifths of a spark's life: the sparks are four fifths of the way out.
    const float life = explosion->sparks->main.startLifetime;
    // The added half rounds to the nearest frame. With a life of 0.5 s and a frame of 0.02 s, 20.5
    // is cut to 20; without it a quotient of 19.9999 would lose a frame.
    const int frames = static_cast<int>(0.8f * life / static_cast<float>(FRAME) + 0.5f);
    Frames(frames);
    // Worked out again from whole frames, because after rounding the share of the life flown is
    // rarely exactly 0.8.
    const float flown = static_cast<float>(frames * FRAME) / life;
    ASSERT_GT(explosion->sparks->ParticleCount(), 0);
    float farthest = 0.0f;
    for (const ParticleSystem::Particle& p : explosion->sparks->Particles()) {
        // Sparks may differ in speed, so just the farthest is held to sparkReach. Subtracting at
        // relies on p.position being in world space.
        farthest = std::max(farthest, (p.position - at).Magnitude());
        EXPECT_NEAR(p.size, explosion->sparks->main.startSize * c.size, 1e-4f);
    }
    EXPECT_NEAR(farthest, explosion->sparkReach * c.size * flown, 0.01f * c.size);
    const auto* flash = explosion->flash->gameObject->GetComponent<engine::SpriteRenderer>();
    // Read at the same moment as the sparks, so the flash must be fully grown by four fifths of a
    // spark's life.
    EXPECT_NEAR(flash->size.x, explosion->flashSpan * c.size, 1e-3f * c.size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlastLook,
                         ::testing::Values(BlastCase{ExplosionFX::Barrel, 1.0f}, BlastCase{ExplosionFX::Barrel, 5.0f},
                                           BlastCase{ExplosionFX::SmallFireball, 3.0f},
                                           BlastCase{ExplosionFX::Thunder, 8.0f}),
                         [](const ::testing::TestParamInfo<BlastCase>& info) { return Label(info.param); });

} // namespace
