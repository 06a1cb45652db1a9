/*
 * Runs whole frames with a camera, a render system and its null backend, then checks which
 * renderers count as visible, which were submitted and what their listeners heard. Each frame's
 * pass judges world boxes against the main camera's view and reports changes to the listeners, so
 * a change made between frames is heard only at the next pass. The recorder turns those calls into
 * a string of + and - signs, which shows order and repeats at once. The last test compares the
 * pass with a direct frustum check for thousands of moving boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilityEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Writes "+" for became visible and "-" for became invisible.
class VisibilityRecorder : public Component, public VisibilityEvents {
public:
    std::string events;
    // The events string dies with the component, so tests that destroy the object point this at a
    // local string. It must stay alive as long as the recorder can be called.
    std::string* sink = nullptr; ///< also written here, to outlive the recorder
    std::function<void()> onVisible;
    void OnBecameVisible() override {
        // Noted before the hook runs, so the record is complete even if the hook switches off or
        // destroys other objects.
        Note("+");
        if (onVisible) onVisible();
    }
    void OnBecameInvisible() override { Note("-"); }

private:
    void Note(const char* what) {
        events += what;
        if (sink) *sink += what;
    }
};

// The camera stays where it was created and looks along +z, so a positive z is in front of it.
constexpr Vector3 IN_VIEW{0, 0, 10};
constexpr Vector3 BEHIND{0, 0, -10};

class VisibilityTest : public ::testing::Test {
protected:
    VisibilityTest() {
        camera = GameObject::Create("camera")->AddComponent<Camera>();
    }
    struct Thing {
        GameObject* object;
        MeshRenderer* renderer;
        VisibilityRecorder* recorder;
    };
    // SetPosition places the object in the world, so the result is the same with or without a
    // parent.
    Thing NewThing(Vector3 position, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create("thing", parent);
        object->transform->SetPosition(position);
        auto* recorder = object->AddComponent<VisibilityRecorder>();
        auto* renderer = object->AddComponent<MeshRenderer>(MeshLibrary::Box(Vector3::One()));
        return {object, renderer, recorder};
    }
    void Frame() { runtime.Frame(1.0 / 60.0); }

    Runtime runtime;
    // Declared after runtime because it is built from it; members are also destroyed in reverse
    // order, so the runtime outlives the render system.
    RenderSystem render{runtime};
    Camera* camera;
};

TEST_F(VisibilityTest, MovingOutAndBackInFiresEachChangeOnce) {
    Thing thing = NewThing(IN_VIEW);
    EXPECT_FALSE(thing.renderer->IsVisible()) << "nothing is judged before the first pass";
    Frame();
    EXPECT_TRUE(thing.renderer->IsVisible());
    EXPECT_EQ(thing.recorder->events, "+");
    thing.object->transform->SetPosition(BEHIND);
    // Two frames after each move: the first must report the change and the second must stay
    // silent.
    Frame();
    Frame();
    EXPECT_FALSE(thing.renderer->IsVisible());
    EXPECT_EQ(thing.recorder->events, "+-");
    thing.object->transform->SetPosition(IN_VIEW);
    Frame();
    Frame();
    EXPECT_EQ(thing.recorder->events, "+-+");
}

TEST_F(VisibilityTest, SwitchingOffCountsAsLeavingTheScreen) {
    struct Case {
        const char* name;
        std::function<void(Thing&, bool on)> toggle;
    };
    const Case cases[] = {
        {"object", [](Thing& t, bool on) { t.object->SetActive(on); }},
        {"renderer", [](Thing& t, bool on) { t.renderer->SetEnabled(on); }},
        {"parent", [](Thing& t, bool on) { t.object->transform->Parent()->gameObject->SetActive(on); }},
    };
    // Each case builds its own parent and thing and destroys them at the end, so a leftover
    // renderer cannot affect the next case.
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("parent");
        Thing thing = NewThing(IN_VIEW, parent->transform);
        Frame();
        c.toggle(thing, false);
        // IsVisible takes the switch into account immediately, while the callback waits for the
        // pass. Code that polls and code that listens can therefore disagree until the next frame.
        EXPECT_FALSE(thing.renderer->IsVisible()) << c.name << ": at once for queries";
        EXPECT_EQ(thing.recorder->events, "+") << c.name << ": the listeners hear at the next pass";
        Frame();
        Frame();
        EXPECT_EQ(thing.recorder->events, "+-") << c.name;
        c.toggle(thing, true);
        Frame();
        EXPECT_EQ(thing.recorder->events, "+-+") << c.name;
        // Off and on again before a pass: the listeners never hear of it.
        c.toggle(thing, false);
        // The pass compares states from one frame to the next, not the switches in between, so a
        // change undone before it leaves no trace.
        c.toggle(thing, true);
        Frame();
        EXPECT_EQ(thing.recorder->events, "+-+") << c.name;
        runtime.GetScene().DestroyImmediate(parent);
    }
}

TEST_F(VisibilityTest, DestroyedRendererFiresNothing) {
    // The renderer alone: its listener stays to tell.
    Thing thing = NewThing(IN_VIEW);
    Frame();
    Destroy(thing.renderer);
    Frame(); // it goes at the end of this frame, still judged visible in it
    Frame();
    EXPECT_EQ(thing.recorder->events, "+");

    // Whole objects, deferred and at once: their listeners go too, so watch the count of calls.
    std::string heard;
    Thing deferred = NewThing(IN_VIEW);
    Thing immediate = NewThing(IN_VIEW);
    Frame();
    // Attached after the first frame, so the + from coming into view is not in the string and
    // anything heard later would be an unwanted call.
    deferred.recorder->sink = &heard;
    immediate.recorder->sink = &heard;
    Destroy(deferred.object);
    runtime.GetScene().DestroyImmediate(immediate.object);
    Frame();
    Frame();
    EXPECT_EQ(heard, "");
    // Includes the first thing, which lost only its renderer: its object is still in the scene but
    // no longer counts.
    EXPECT_EQ(RenderSystem::EnabledRendererCount(), 0);
    EXPECT_TRUE(render.VisibleRenderers().empty());
}

// The first listener acts in the middle of the pass, when the second renderer is in view too but
// has not been told yet. The pass must cope with its renderers changing under it and drop the
// second from both the callbacks and the submissions.
TEST_F(VisibilityTest, ListenerMaySwitchOffOrDestroyAnotherRendererInItsCallback) {
    struct Case {
        const char* name;
        void (*act)(Runtime&, GameObject*);
    } cases[] = {
        {"destroy", [](Runtime& r, GameObject* o) { r.GetScene().DestroyImmediate(o); }},
        {"deactivate", [](Runtime&, GameObject* o) { o->SetActive(false); }},
    };
    for (const Case& c : cases) {
        std::string heardBySecond;
        Thing first = NewThing({-1, 0, 10});
        Thing second = NewThing({1, 0, 10});
        second.recorder->sink = &heardBySecond;
        // Captures the loop's locals by reference, which holds because first is destroyed before
        // the round ends.
        first.recorder->onVisible = [this, &c, &second] { c.act(runtime, second.object); };
        Frame();
        EXPECT_EQ(first.recorder->events, "+") << c.name;
        EXPECT_EQ(heardBySecond, "") << c.name << ": switched off before its turn, it never came on screen";
        EXPECT_EQ(render.VisibleRenderers().size(), 1u) << c.name;
        EXPECT_EQ(render.NullBackend().LastFrameSubmissions(), 1) << c.name;
        runtime.GetScene().DestroyImmediate(first.object);
        // In the destroy case the callback has already removed the second object, so destroying it
        // again would use a dead pointer.
        if (c.act != cases[0].act) runtime.GetScene().DestroyImmediate(second.object);
    }
}

TEST_F(VisibilityTest, OnlyVisibleRenderersAreSubmitted) {
    for (int i = 0; i < 4; ++i) NewThing({static_cast<float>(i), 0, 10});
    for (int i = 0; i < 6; ++i) NewThing({static_cast<float>(i), 0, -10});
    GameObject* glow = GameObject::Create("glow");
    glow->transform->SetPosition({0, 0, 5});
    glow->AddComponent<SpriteRenderer>(SpriteShape::SoftCircle, Vector2(2, 2));
    Frame();
    // Four boxes in front, six behind and one sprite make 11 enabled; only the four boxes in front
    // and the sprite are submitted, which gives 5.
    EXPECT_EQ(RenderSystem::EnabledRendererCount(), 11);
    EXPECT_EQ(render.NullBackend().LastFrameSubmissions(), 5);
    EXPECT_EQ(render.NullBackend().LastCamera(), camera);
    EXPECT_EQ(render.NullBackend().FrameCount(), 1u);
}

TEST_F(VisibilityTest, WithoutAMainCameraNothingIsVisible) {
    Thing thing = NewThing(IN_VIEW);
    Frame();
    EXPECT_EQ(thing.recorder->events, "+");
    // The object itself does not move: losing the camera alone has to count as leaving the screen
    // and be reported like any other change.
    camera->gameObject->SetActive(false);
    Frame();
    EXPECT_EQ(thing.recorder->events, "+-");
    EXPECT_EQ(render.NullBackend().LastFrameSubmissions(), 0);
    EXPECT_EQ(render.NullBackend().LastCamera(), nullptr);
}

TEST_F(VisibilityTest, WorldBoundsFollowTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform->SetPosition({5, 0, 0});
    parent->transform->SetEulerAngles({0, 90, 0});
    parent->transform->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("model", parent->transform);
    child->transform->SetLocalPosition({0, 0, 1});
    auto* renderer = child->AddComponent<MeshRenderer>(MeshLibrary::Box({1, 2, 3}));
    const Bounds bounds = renderer->WorldBounds();
    // The child's offset (0, 0, 1) doubles to (0, 0, 2), the quarter turn about y takes it to (2,
    // 0, 0), and the parent's place adds 5, giving (7, 0, 0). The box's half sizes (0.5, 1, 1.5)
    // double to (1, 2, 3), and the turn swaps x and z into (3, 2, 1).
    for (auto [actual, expected] : {std::pair{bounds.center, Vector3(7, 0, 0)}, std::pair{bounds.extents, Vector3(3, 2, 1)}}) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    // Any turn: the same box as transforming the local box by the object's matrix.
    parent->transform->SetEulerAngles({20, 35, 10});
    const Bounds turned = renderer->WorldBounds();
    const Bounds byMatrix = Bounds(Vector3::Zero(), Vector3(1, 2, 3)).Transformed(child->transform->LocalToWorldMatrix());
    EXPECT_NEAR(Vector3::Distance(turned.center, byMatrix.center), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(turned.extents, byMatrix.extents), 0.0f, 1e-4f);
}

TEST_F(VisibilityTest, ABoxKeptFromAnEarlierPassIsMadeAgainWhenAnythingBehindItChanges) {
    // Each change takes a renderer on screen behind the camera without writing its own transform.
    Mesh farBehind("far behind");
    // The triangle lies 30 behind its own origin, so on an object at z = 10 it ends up at z = -20,
    // behind the camera.
    farBehind.SetData({{-0.5f, 0, -30}, {0.5f, 0, -30}, {0, 1, -30}}, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {0, 1, 2});
    struct Case {
        const char* name;
        std::function<void(Thing&, Mesh& ownMesh)> change;
    };
    // The thing keeps its local z of 10 throughout. Moving the parent to -20 puts it at -10,
    // turning the grandparent half way round also gives -10, and the two mesh cases leave the
    // object in place and change only its box.
    const Case cases[] = {
        {"parent moved", [](Thing& t, Mesh&) { t.object->transform->Parent()->SetPosition({0, 0, -20}); }},
        {"grandparent turned",
         [](Thing& t, Mesh&) { t.object->transform->Parent()->Parent()->SetEulerAngles({0, 180, 0}); }},
        {"another mesh", [&farBehind](Thing& t, Mesh&) { t.renderer->mesh = &farBehind; }},
        {"new mesh data", [&farBehind](Thing&, Mesh& own) {
             own.SetData(farBehind.Vertices(), farBehind.Normals(), farBehind.Indices());
         }},
    };
    for (const Case& c : cases) {
        GameObject* grandparent = GameObject::Create("grandparent");
        GameObject* parent = GameObject::Create("parent", grandparent->transform);
        Thing thing = NewThing(IN_VIEW, parent->transform);
        // A copy of the box for this case alone, because the last change rewrites the mesh data
        // and must not touch the one from the library.
        Mesh own("own");
        own.SetData(MeshLibrary::Box(Vector3::One())->Vertices(), MeshLibrary::Box(Vector3::One())->Normals(),
                    MeshLibrary::Box(Vector3::One())->Indices());
        thing.renderer->mesh = &own;
        Frame();
        Frame(); // the second pass reuses the box of the first
        EXPECT_TRUE(thing.renderer->IsVisible()) << c.name;
        c.change(thing, own);
        Frame();
        EXPECT_FALSE(thing.renderer->IsVisible()) << c.name;
        EXPECT_EQ(thing.recorder->events, "+-") << c.name;
        // Destroys the thing along with its ancestors before own goes out of scope, so the
        // renderer is not left pointing at a dead mesh.
        runtime.GetScene().DestroyImmediate(grandparent);
    }
}

TEST_F(VisibilityTest, RendererEnabledBeforeTheSystemExistsIsSeen) {
    RenderSystem* original = RenderSystem::Current();
    ASSERT_EQ(original, &render);
    // Takes the fixture's system off the runtime, so the thing below is enabled while no render
    // system is attached to it. The later system has to find renderers that were there first.
    runtime.RemoveSubsystem(&render);
    Thing thing = NewThing(IN_VIEW);
    {
        RenderSystem later(runtime);
        EXPECT_EQ(RenderSystem::Current(), &later);
        Frame();
        EXPECT_EQ(thing.recorder->events, "+");
    }
    // Checked after the inner block, once the later system is gone: the earlier one must be
    // current again.
    EXPECT_EQ(RenderSystem::Current(), original);
}

} // namespace

TEST_F(VisibilityTest, TurningAndMovingRenderersGetTheAnswerOfTheirExactBox) {
    // Things that turn and move every frame along lines across each side of the view, with
    // meshes off their object's centre and stretched, mirrored or shrunk placements: the pass
    // must judge each exactly as its world box of the moment meets the frustum, near a side or
    // far from it.
    Mesh offCentre("off centre");
    // The box of this mesh is centred on (2.5, 0.1, 0.5), not on the origin, so turning the object
    // swings the box around as well as changing its shape. A check that uses the object's position
    // as the centre would fail here.
    offCentre.SetData({{2, 0, 0}, {3, 0.2f, 0}, {2.5f, 0.2f, 1}}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {0, 1, 2});
    struct Variant {
        const Mesh* mesh;
        Vector3 scale;
    };
    // The uneven scales make the box's reach depend on the turn, and the negative x mirrors the
    // mesh to the other side of the object.
    const Variant variants[] = {{MeshLibrary::Box({1, 0.1f, 1}), {1, 1, 1}},
                                {&offCentre, {1, 1, 1}},
                                {&offCentre, {3, 0.5f, 2}},
                                {&offCentre, {-2, 1, 0.25f}}};
    struct Line {
        Vector3 from;
        Vector3 step;
        int count;
    };
    // The small steps put many boxes right at each side, where a rough answer and the exact one
    // differ. The first line runs from x = -15 to 14.9, and the last from z = 994 to just under
    // 1006.
    const Line lines[] = {{{-15, 0, 10}, {0.1f, 0, 0}, 300},   // left and right
                          {{0, -12, 10}, {0, 0.1f, 0}, 240},   // bottom and top
                          {{0, 0, -3}, {0.01f, 0.005f, 0.02f}, 300}, // near, sideways too
                          {{0, 0, 994}, {0, 0, 0.04f}, 300}};  // far
    struct Placed {
        MeshRenderer* renderer;
        Vector3 start;
        Vector3 drift;
    };
    std::vector<Placed> placed;
    for (const Variant& variant : variants)
        for (const Line& line : lines)
            for (int i = 0; i < line.count; ++i) {
                GameObject* object = GameObject::Create("thing");
                object->transform->SetLocalScale(variant.scale);
                auto* renderer = object->AddComponent<MeshRenderer>(variant.mesh);
                const Vector3 start = line.from + line.step * static_cast<float>(i);
                // The drift is a fraction of the step, so moved things land between the starting
                // places instead of on a neighbour's.
                placed.push_back({renderer, start, line.step * 0.37f});
            }
    int seen = 0, unseen = 0;
    for (int frame = 0; frame < 6; ++frame) {
        for (const Placed& p : placed) {
            // A turn every frame; a move in every other, so some only turn.
            if (frame % 2 == 0) p.renderer->transform->SetPosition(p.start + p.drift * static_cast<float>(frame));
            p.renderer->transform->SetEulerAngles({17.0f * frame, 53.0f * frame + 11.0f, 29.0f * frame});
        }
        Frame();
        // The camera does not move, so the frustum read after the frame is the one the pass used.
        const Frustum frustum = camera->GetFrustum();
        for (const Placed& p : placed) {
            const bool exact = frustum.Intersects(p.renderer->WorldBounds());
            // Stops at the first mismatch, since one error in the pass could otherwise print
            // thousands of failures.
            ASSERT_EQ(p.renderer->IsVisible(), exact)
                << "frame " << frame << " at " << p.renderer->transform->Position().x << ", "
                << p.renderer->transform->Position().y << ", " << p.renderer->transform->Position().z;
            (exact ? seen : unseen) += 1;
        }
    }
    // Both answers came up, so every line crossed a side.
    EXPECT_GT(seen, 1000);
    EXPECT_GT(unseen, 1000);
}
