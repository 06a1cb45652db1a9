// The vertex arrays of a frame's effects, built without a window: particles placed, faded, sorted
// and culled; trails as camera-facing ribbons from tail to head; texts as glyph quads centred on
// their object and sized by it.
#include "engine/render/GLEffectsGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

Vector3 At(const float p[3]) { return {p[0], p[1], p[2]}; }

// Base for the particle, trail and text tests, which share the camera and one geometry builder.
// Begin discards what an earlier build left, so a test can build several times with the same
// object.
class GLEffectsGeometryTest : public ::testing::Test {
protected:
    GLEffectsGeometryTest() {
        // At -10 on z looking along +z: right is +x, up is +y.
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->transform->SetPosition({0, 0, -10});
    }

    /// A system with one still particle at its place, already `age` seconds into a 1 s life.
    ParticleSystem* OneParticle(Vector3 place, float age, ParticleSimulationSpace space = ParticleSimulationSpace::World,
                                float speed = 0.0f) {
        auto* system = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        system->transform->SetPosition(place);
        system->main.simulationSpace = space;
        system->main.startLifetime = 1.0f;
        system->main.startSpeed = speed;
        system->main.startColor = Color(1.0f, 0.5f, 0.0f, 0.8f);
        // No steady rate, a burst of one and no looping leave exactly one particle, and a speed of
        // zero keeps it where it was emitted.
        system->emission.rateOverTime = 0.0f;
        system->emission.burstCount = 1;
        system->main.loop = false;
        system->Play();
        // Advances the system directly, without running frames. The age has to stay below the
        // lifetime of 1 s, or there would be no particle left to draw.
        system->Simulate(age);
        return system;
    }

    // Particles are read only after Finish, once all systems have been added, because their order
    // from far to near spans systems. The trail and text tests read their vertices without it.
    void BuildParticles() {
        geometry.Begin(*camera);
        for (const ParticleSystem* system : ParticleSystem::EnabledSystems()) geometry.AddParticles(*system);
        geometry.Finish();
    }

    // Declared first, so it exists before the constructor body creates the camera object and is
    // destroyed after the other members here.
    Runtime runtime;
    Camera* camera;
    GLEffectsGeometry geometry;
};

TEST_F(GLEffectsGeometryTest, ParticlesFadeAtTheEndOfLifeSortFarToNearAndSkipSystemsOutOfView) {
    OneParticle({0, 0, 0}, 0.0f);
    OneParticle({0, 0, 5}, 0.85f); // 0.15 s left of the last 0.3 s: half faded
    OneParticle({0, 0, -30}, 0.0f); // behind the camera
    OneParticle({500, 0, 0}, 0.0f); // far to the side
    BuildParticles();

    ASSERT_EQ(geometry.Particles().size(), 2u);
    EXPECT_EQ(geometry.CulledSystems(), 2);
    // The nearer particle was created first, so finding the farther one in front shows sorting and
    // not creation order.
    const auto& far = geometry.Particles()[0];
    const auto& near = geometry.Particles()[1];
    EXPECT_EQ(At(far.center), Vector3(0, 0, 5));
    // Depth is measured from the camera at z = -10: 5 + 10 = 15.
    EXPECT_FLOAT_EQ(far.depth, 15.0f);
    // The start alpha of 0.8 is scaled by the share of the fade time left, 0.15 / 0.3, which gives
    // 0.4.
    EXPECT_NEAR(far.color[3], 0.8f * 0.5f, 1e-4f);
    EXPECT_EQ(At(near.center), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(near.color[3], 0.8f) << "no fade before the last part of life";
    EXPECT_FLOAT_EQ(near.color[1], 0.5f);
    EXPECT_FLOAT_EQ(near.size, 0.2f);
}

TEST_F(GLEffectsGeometryTest, LocalParticlesMoveWithTheirObject) {
    // At 2 units per second the particle is about 0.5 away from the centre after 0.25 s, before
    // the object is moved, turned and scaled.
    ParticleSystem* system = OneParticle({0, 0, 0}, 0.25f, ParticleSimulationSpace::Local, 2.0f);
    system->transform->SetPosition({1, 2, 3});
    system->transform->SetLocalScale({2, 2, 2});
    system->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    BuildParticles();
    ASSERT_EQ(geometry.Particles().size(), 1u);
    // The system's own conversion is the reference, so drawing and simulation must agree on where
    // a local particle is.
    const Vector3 expected = system->WorldPosition(system->Particles()[0]);
    EXPECT_LT(Vector3::Distance(At(geometry.Particles()[0].center), expected), 1e-4f);
    // Guards the check above: a particle still at the centre would match even if rotation and
    // scale were ignored.
    EXPECT_GT(Vector3::Distance(expected, {1, 2, 3}), 0.5f) << "the particle left the object's centre";
}

TEST_F(GLEffectsGeometryTest, OnlyEnabledSystemsAreListedForDrawing) {
    ParticleSystem* a = OneParticle({0, 0, 0}, 0.0f);
    ParticleSystem* b = OneParticle({0, 0, 1}, 0.0f);
    // Searches by address and does not dereference the pointer, so it can also be asked about a
    // system whose object has been destroyed.
    const auto listed = [](const ParticleSystem* s) {
        const auto& all = ParticleSystem::EnabledSystems();
        return std::find(all.begin(), all.end(), s) != all.end();
    };
    EXPECT_TRUE(listed(a));
    EXPECT_TRUE(listed(b));
    // The two ways to switch a system off, through its object and through the component, must both
    // take it off the list.
    a->gameObject->SetActive(false);
    b->SetEnabled(false);
    EXPECT_FALSE(listed(a));
    EXPECT_FALSE(listed(b));
    BuildParticles();
    EXPECT_TRUE(geometry.Particles().empty()) << "a switched-off effect keeps its particles but shows none";
    a->gameObject->SetActive(true);
    EXPECT_TRUE(listed(a));
    Destroy(a->gameObject);
    // A frame runs before the check so that a deferred destruction has been carried out.
    runtime.Frame(0.01);
    EXPECT_FALSE(listed(a));
}

// Adds a trail with four points at x = 0, 1, 2 and 3 while its object already stands at 4.5. The
// base constructor has run by then, so runtime and camera are ready for the frames run here.
class TrailGeometryTest : public GLEffectsGeometryTest {
protected:
    TrailGeometryTest() {
        trail = GameObject::Create("shot")->AddComponent<TrailRenderer>();
        // Far longer than the 0.4 s of frames below, so no recorded point expires during a test.
        trail->time = 10.0f;
        trail->startWidth = 1.0f;
        trail->endWidth = 0.2f;
        trail->startColor = Color(1, 1, 1, 1);
        trail->endColor = Color(0, 0, 1, 0);
        material.SetMainColor(Color(0.5f, 1.0f, 1.0f, 1.0f));
        trail->SetSharedMaterial(&material);
        // Four recorded points along +x, then the object moves on before the next record.
        for (int i = 0; i < 4; ++i) {
            trail->transform->SetPosition({static_cast<float>(i), 0, 0});
            runtime.Frame(0.1);
        }
        // No frame follows, so this place is not recorded; the ribbon can only reach it through
        // the object's current position.
        trail->transform->SetPosition({4.5f, 0, 0});
    }
    Material material{"Unlit"};
    TrailRenderer* trail;
};

TEST_F(TrailGeometryTest, RibbonRunsFromTheNarrowFadedTailToTheFullHeadFacingTheCamera) {
    struct View {
        const char* name;
        Vector3 position;
        Vector3 euler;
    };
    // The path runs along x in both views, but the ribbon has to turn: its width lies along y when
    // seen from the front and along z from above.
    const View views[] = {{"from the front", {2, 0, -10}, {0, 0, 0}}, {"from above", {2, 10, 0}, {90, 0, 0}}};
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        camera->transform->SetPositionAndRotation(view.position, Quaternion::Euler(view.euler));
        geometry.Begin(*camera);
        geometry.AddTrail(*trail);
        const auto& v = geometry.RibbonVertices();
        // Four points and the head: four segments.
        ASSERT_EQ(v.size(), 4u * GLEffectsGeometry::CORNERS);
        // The first two vertices are the two sides of the tail and the last two are the sides of
        // the head, so each difference spans the full width there.
        const Vector3 tailEdge = At(v[1].position) - At(v[0].position);
        const Vector3 headEdge = At(v[v.size() - 2].position) - At(v[v.size() - 1].position);
        // The end values belong to the tail and the start values to the head, where the object is:
        // 0.2 and 1.0.
        EXPECT_NEAR(tailEdge.Magnitude(), 0.2f, 1e-4f);
        EXPECT_NEAR(headEdge.Magnitude(), 1.0f, 1e-4f);
        const Vector3 headMiddle = (At(v[v.size() - 2].position) + At(v[v.size() - 1].position)) * 0.5f;
        EXPECT_LT(Vector3::Distance(headMiddle, {4.5f, 0, 0}), 1e-4f) << "the object closes the ribbon";
        for (const Vector3 edge : {tailEdge, headEdge}) {
            EXPECT_NEAR(Vector3::Dot(edge.Normalized(), Vector3::Right()), 0.0f, 1e-4f) << "across the path";
            EXPECT_NEAR(Vector3::Dot(edge.Normalized(), camera->transform->Forward()), 0.0f, 1e-4f) << "flat to the eye";
        }
        // Tail: end colour; head: start colour; both tinted by the material.
        EXPECT_FLOAT_EQ(v[0].color[0], 0.0f);
        // The tail's end colour has alpha 0, so the ribbon fades out completely there. At the
        // head, red is 1 * 0.5 = 0.5 from the material's tint.
        EXPECT_FLOAT_EQ(v[0].color[3], 0.0f);
        EXPECT_FLOAT_EQ(v.back().color[0], 0.5f);
        EXPECT_FLOAT_EQ(v.back().color[3], 1.0f);
        // The two sides carry opposite signs, so the value runs through zero in the middle of the
        // ribbon.
        EXPECT_EQ(v[0].across, -v[1].across);
        // Width grows steadily from tail to head.
        float last = 0.0f;
        // Steps one segment at a time and measures the width at the end nearer the tail. Starting
        // from 0 lets the first width of 0.2 pass.
        for (std::size_t q = 0; q < v.size(); q += GLEffectsGeometry::CORNERS) {
            const float width = (At(v[q + 1].position) - At(v[q].position)).Magnitude();
            EXPECT_GT(width, last);
            last = width;
        }
    }
}

TEST_F(TrailGeometryTest, NothingForAPlaceTooFewAndOnlyTheNewestWhenTheObjectRests) {
    trail->transform->SetPosition({3, 0, 0}); // back on the newest point: no extra head
    geometry.Begin(*camera);
    geometry.AddTrail(*trail);
    // The segments are 0 to 1, 1 to 2 and 2 to 3; a head on top of the newest point would only add
    // one of no length.
    EXPECT_EQ(geometry.RibbonVertices().size(), 3u * GLEffectsGeometry::CORNERS);

    // Without recorded points only the object's own place is left, and a single place makes no
    // segment.
    trail->Clear();
    geometry.Begin(*camera);
    geometry.AddTrail(*trail);
    EXPECT_TRUE(geometry.RibbonVertices().empty());
}

class TextGeometryTest : public GLEffectsGeometryTest {
protected:
    void SetUp() override {
        std::string file;
        int index = 0;
        if (!FontAtlas::FindFontFile(file, index)) GTEST_SKIP() << "fontconfig knows no font on this machine";
        font = std::make_unique<FontAtlas>(file, index);
        text = GameObject::Create("coin units")->AddComponent<TextRenderer>();
        text->transform->SetPosition({2, 1, 0});
        text->characterSize = 0.5f;
        text->color = Color(1.0f, 0.9f, 0.2f, 0.5f);
        text->outlineColor = Color(0, 0, 0, 0.6f);
    }
    /// The box around the glyph quads of the text as it is now.
    Bounds Build() {
        geometry.Begin(*camera);
        geometry.AddText(*text, *font);
        const auto& v = geometry.TextVertices();
        // A text without quads has no first vertex to start from; the default box returned instead
        // has size zero, which the test for empty text relies on.
        if (v.empty()) return {};
        // Starts at the first vertex and not at the origin, which would otherwise be drawn into
        // the box and shift its centre.
        Bounds box(At(v[0].position), Vector3::Zero());
        for (const auto& vertex : v) box.Encapsulate(At(vertex.position));
        return box;
    }
    std::unique_ptr<FontAtlas> font;
    // Stays null when SetUp skips before creating the text object.
    TextRenderer* text = nullptr;
};

TEST_F(TextGeometryTest, GlyphsAreCentredOnTheObjectFacingTheCameraAndScaleWithIt) {
    text->text = "x3 金币";
    const Bounds one = Build();
    const auto& v = geometry.TextVertices();
    // Five characters but four quads: x, 3 and the two Chinese glyphs.
    ASSERT_EQ(v.size(), 4u * GLEffectsGeometry::CORNERS) << "the space has no quad";
    for (const auto& vertex : v) EXPECT_NEAR(vertex.position[2], 0.0f, 1e-5f) << "in the plane facing the camera";
    EXPECT_NEAR(one.center.x, 2.0f, 0.1f);
    EXPECT_NEAR(one.center.y, 1.0f, 0.15f);
    EXPECT_GT(one.Size().y, 0.3f);
    EXPECT_LT(one.Size().y, 0.8f) << "about one line of 0.5 units";
    EXPECT_FLOAT_EQ(v[0].color[3], 0.5f);
    // The outline's own alpha is multiplied by that of the text: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(v[0].outline[3], 0.3f) << "the outline fades with the text";
    for (const auto& vertex : v) {
        EXPECT_GE(vertex.uv[0], 0.0f);
        EXPECT_LE(vertex.uv[1], 1.0f);
    }

    text->transform->SetLocalScale({2, 2, 2});
    // Building again refills the builder's vertices, but the first box is a copy and keeps the old
    // measurements.
    const Bounds two = Build();
    EXPECT_NEAR(two.Size().x, 2.0f * one.Size().x, 1e-3f);
    EXPECT_NEAR(two.Size().y, 2.0f * one.Size().y, 1e-3f);
    // Scaling happens about the object at x = 2, so any offset of the box's centre doubles too:
    // 2.05 would become 2.1.
    EXPECT_NEAR(two.center.x, 2.0f + 2.0f * (one.center.x - 2.0f), 1e-3f);
}

TEST_F(TextGeometryTest, LinesStackDownwardsAndEmptyOrClearTextsDrawNothing) {
    text->text = "1\n2";
    Build();
    const auto& v = geometry.TextVertices();
    // The line break itself makes no quad, so only the two digits count.
    ASSERT_EQ(v.size(), 2u * GLEffectsGeometry::CORNERS);
    // Index CORNERS is the first vertex of the second digit, which must sit more than 0.3 units
    // below the first at a character size of 0.5.
    EXPECT_GT(v[0].position[1], v[GLEffectsGeometry::CORNERS].position[1] + 0.3f);

    text->text = "";
    EXPECT_EQ(Build().Size(), Vector3::Zero());
    text->text = "x3";
    // The text is not empty here, so it is the alpha of zero alone that must keep it from
    // producing vertices.
    text->color.a = 0.0f;
    Build();
    EXPECT_TRUE(geometry.TextVertices().empty());
}

} // namespace
