// The backdrop's motion: water drifting out and back on the fixed-step clock, a scrolling
// texture wrapping along its axis, a steady spin on game time; the moving textures change only
// their renderer's own material and are put back when the component goes.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "presentation/AnimateUV.h"
#include "presentation/RotateY.h"
#include "presentation/Water.h"
#include "tests/support/GameSceneFixture.h"

using engine::Vector2;

namespace {

// The surfaces of a test are all given the same shared material, so a component that wrote to it,
// and not to its renderer's own, would be caught by reading it.
class BackdropMotionTest : public GameSceneFixture {
protected:
    engine::MeshRenderer* Surface(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        return object->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Plane(10.0f, 10.0f, 1), &shared);
    }
    // Reads through the renderer, so the result is what this surface shows, whatever the shared
    // material holds.
    static Vector2 OffsetOf(engine::Renderer* renderer) {
        return renderer->GetMaterial()->GetTextureOffset(engine::Material::MAIN_TEXTURE);
    }

    engine::Material shared{"Water", "SharedWater"};
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(BackdropMotionTest, WaterDriftsOutToItsTargetAndBackEveryTwoLoops) {
    engine::MeshRenderer* surface = Surface("Water");
    Water* water = surface->gameObject->AddComponent<Water>();
    // MaxOffset() is the drift target picked on activation, so it is set before any frame has run;
    // the maxOffset field is the limit on its length.
    ASSERT_GT(water->MaxOffset().Magnitude(), 0.0f);
    EXPECT_LE(water->MaxOffset().Magnitude(), water->maxOffset + 1e-6f);

    // Out at 4 s of the fixed-step clock, home at 8 s, easing at both ends.
    for (double until : {1.0, 3.0, 4.0, 6.5, 8.0}) {
        // The listed times are absolute on the fixed-step clock, so the time already run is
        // subtracted and rounding does not add up from one reading to the next.
        Advance(until - engine::Time::FixedTime());
        // With a 4 s loop, 1 s gives 1 / 4 = 0.25, which SmoothStep turns into about 0.156 of the
        // target. At 6.5 s the way back leaves 1.5 s, so 0.375 and about 0.316.
        const float t = engine::Mathf::PingPong(engine::Time::FixedTime(), water->loopDuration);
        const Vector2 expected = water->MaxOffset() * engine::Mathf::SmoothStep(0.0f, 1.0f, t / water->loopDuration);
        ExpectNear(water->Offset(), expected, "drift");
        ExpectNear(OffsetOf(surface), expected, "the material shows it");
    }
    ExpectNear(shared.GetTextureOffset(engine::Material::MAIN_TEXTURE), Vector2::Zero(), "the shared material untouched");

    const Vector2 firstTarget = water->MaxOffset();
    // Taken after the first activation and before the second, so the comparison covers just the
    // new pick of a target.
    const engine::Random::State before = engine::Random::GetState();
    surface->gameObject->SetActive(false);
    surface->gameObject->SetActive(true);
    EXPECT_NE(water->MaxOffset(), firstTarget) << "each activation drifts somewhere new";
    EXPECT_EQ(engine::Random::GetState(), before) << "the game's own random sequence goes on undisturbed";

    // At 8 s the drift is back at zero. One more second moves the texture away, so that the reset
    // checked below has something to undo.
    Advance(1.0);
    // Only the component goes; the surface stays, and its material can be read once the frame has
    // carried out the destruction.
    engine::Destroy(water);
    Frames(1);
    ExpectNear(OffsetOf(surface), Vector2::Zero(), "put back when the water goes");
}

TEST_F(BackdropMotionTest, AScrollingTextureMovesAlongItsAxisAndWraps) {
    for (int uvIndex : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "uv index " << uvIndex);
        engine::MeshRenderer* surface = Surface("Lava");
        AnimateUV* scroll = surface->gameObject->AddComponent<AnimateUV>();
        scroll->uvIndex = uvIndex;
        scroll->speed = 0.3f;
        // The distance is worked out from the steps that really ran, not from the nominal 5 s, so
        // one step more or less does not upset the check.
        const auto stepsBefore = engine::Time::FixedStepCount();
        Advance(5.0); // 1.5 texture widths
        const float moved = static_cast<float>(engine::Time::FixedStepCount() - stepsBefore) *
                            engine::Time::FixedDeltaTime() * scroll->speed;
        // About 5 s * 0.3 = 1.5 widths wraps to 0.5. The assertion below makes sure the scroll
        // went far enough to wrap at all.
        const float wrapped = engine::Mathf::Repeat(moved, 1.0f);
        ASSERT_GT(moved, 1.0f);
        ExpectNear(OffsetOf(surface), uvIndex == 0 ? Vector2(wrapped, 0.0f) : Vector2(0.0f, wrapped), "scrolled");
        engine::Destroy(surface->gameObject->GetComponent<AnimateUV>());
        Frames(1);
        ExpectNear(OffsetOf(surface), Vector2::Zero(), "put back when the scroll goes");
    }
}

TEST_F(BackdropMotionTest, ASpinTurnsItsTargetAboutUpOnGameTime) {
    engine::GameObject* prop = engine::GameObject::Create("Prop");
    engine::GameObject* part = engine::GameObject::Create("Part", prop->transform);
    // The tilt separates the part's own up axis from its parent's. Without it, a spin about the
    // wrong one of the two would give the same rotation.
    part->transform->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    RotateY* spin = prop->AddComponent<RotateY>();
    spin->target = part->transform;
    Frames(1); // the spin starts

    const engine::Quaternion before = part->transform->LocalRotation();
    const double gameBefore = engine::Time::GameTimeAsDouble();
    engine::Time::SetTimeScale(0.5f);
    Advance(1.0);
    // The time scale is global, so it is put back before the checks. Game time has advanced by
    // about 0.5 s for the 1 s run.
    engine::Time::SetTimeScale(1.0f);
    const float degrees = spin->speed * static_cast<float>(engine::Time::GameTimeAsDouble() - gameBefore);
    EXPECT_NEAR(degrees, 30.0f, 1.0f) << "half speed in slow motion";
    // Multiplying on the right turns about the part's own tilted up axis; on the left it would be
    // the parent's.
    const engine::Quaternion expected = before * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up());
    EXPECT_NEAR(engine::Quaternion::Angle(part->transform->LocalRotation(), expected), 0.0f, 0.05f);
    EXPECT_NEAR(engine::Quaternion::Angle(prop->transform->LocalRotation(), engine::Quaternion::Identity()), 0.0f, 1e-4f)
        << "only the target turns";
}

// Off screen the spin is only summed up; the moment the prop comes into view it stands where a
// spin of every frame would have put it.
TEST_F(BackdropMotionTest, AnUnseenSpinCatchesUpWhenSeen) {
    engine::GameObject* floe = engine::GameObject::Create("Floe");
    // No target is assigned here, and the spin turns the object it sits on.
    RotateY* spin = floe->AddComponent<RotateY>();
    Frames(1);
    const engine::Quaternion start = floe->transform->LocalRotation();
    const double gameBefore = engine::Time::GameTimeAsDouble();
    // The visibility callbacks are called by hand, so the test does not depend on a camera or on
    // drawing.
    spin->OnBecameInvisible();
    Advance(2.0);
    EXPECT_NEAR(engine::Quaternion::Angle(floe->transform->LocalRotation(), start), 0.0f, 1e-4f) << "no work unseen";
    spin->OnBecameVisible();
    // No frame runs between the callback and this reading, so the whole owed turn has to be
    // applied inside the callback itself.
    const float degrees = spin->speed * static_cast<float>(engine::Time::GameTimeAsDouble() - gameBefore);
    const engine::Quaternion expected = start * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up());
    EXPECT_NEAR(engine::Quaternion::Angle(floe->transform->LocalRotation(), expected), 0.0f, 0.05f);
    Advance(0.5);
    // Continues from the caught-up rotation with the nominal 0.5 s, not measured game time, hence
    // a tolerance ten times wider than above.
    const engine::Quaternion later = expected * engine::Quaternion::AngleAxis(spin->speed * 0.5f, engine::Vector3::Up());
    EXPECT_NEAR(engine::Quaternion::Angle(floe->transform->LocalRotation(), later), 0.0f, 0.5f) << "and spins on in view";
}

} // namespace
