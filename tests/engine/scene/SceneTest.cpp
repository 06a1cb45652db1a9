/*
 * Tests the scene graph through a real Runtime: the order of component hooks, activation, deferred
 * destruction, placement under parents, templates, scene loading, and lookup by id or class. The
 * lifecycle tests add Recorder components, which append each hook to the global g_events, and
 * compare the whole list, so an extra or missing call fails as well as a wrong order. Switching
 * activity takes effect at once, while Destroy and LoadScene wait for the end of a frame, so their
 * tests look at the state before and after Frame. The ObjectRegistryTest cases need no Runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// One list for all recorders, so that the order between objects shows too. At namespace scope it
// outlives each fixture, whose runtime may still run hooks while it is torn down.
std::vector<std::string> g_events;

// Writes every lifecycle call as "name:Hook" into g_events.
class Recorder : public Component {
public:
    // Noted in the constructor, to tell building a component apart from waking it.
    explicit Recorder(std::string tag) : _tag(std::move(tag)) { Note("Created"); }
    bool recordUpdates = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordUpdates) Note("FixedUpdate");
    }
    void Update() override {
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_events.push_back(_tag + ":" + hook); }
    std::string _tag;
};

class SceneTest : public ::testing::Test {
protected:
    // Drops what an earlier test may have left in the shared list.
    void SetUp() override { g_events.clear(); }
    // One frame of exactly one fixed step, so that each hook shows up once per frame.
    void Frame() { runtime.Frame(Time::FixedDeltaTime()); }
    Runtime runtime;
};

using Events = std::vector<std::string>;

TEST_F(SceneTest, LifecycleRunsInOrder) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>("a");
    // On an active object AddComponent wakes the component before it returns; Start waits for the
    // next frame.
    EXPECT_EQ(g_events, (Events{"a:Created", "a:Awake", "a:OnEnable"}));

    g_events.clear();
    Frame();
    EXPECT_EQ(g_events, (Events{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    g_events.clear();
    // The frame run while the component is off adds nothing, and switching it on again brings
    // neither a second Awake nor a second Start.
    recorder->SetEnabled(false);
    Frame();
    recorder->SetEnabled(true);
    EXPECT_EQ(g_events, (Events{"a:OnDisable", "a:OnEnable"}));

    g_events.clear();
    Destroy(object);
    EXPECT_TRUE(g_events.empty()) << "destruction waits for the end of the frame";
    // The marked object still takes part in its last frame; its teardown follows after LateUpdate.
    Frame();
    EXPECT_EQ(g_events, (Events{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectsTakeNoPart) {
    GameObject* parent = GameObject::Create("parent");
    // The child's own flag stays true throughout, and only the parents' flags are switched.
    // ActiveInHierarchy needs both.
    GameObject* child = GameObject::Create("child", parent->transform);
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(g_events, (Events{"c:Created"})) << "no Awake before the object is first active";

    Frame();
    EXPECT_EQ(g_events, (Events{"c:Created"}));

    g_events.clear();
    // Awake and OnEnable, held back since AddComponent, come first; Start follows before the first
    // updates.
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(g_events, (Events{"c:Awake", "c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));

    // Deactivating and reactivating runs OnDisable and OnEnable only: Awake and Start are once.
    g_events.clear();
    parent->SetActive(false);
    Frame();
    parent->SetActive(true);
    EXPECT_EQ(g_events, (Events{"c:OnDisable", "c:OnEnable"}));

    // Moving under an inactive parent deactivates too.
    g_events.clear();
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    // SetParent itself runs OnDisable, with no frame in between.
    child->transform->SetParent(shelf->transform);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(g_events, (Events{"c:OnDisable"}));
}

TEST_F(SceneTest, DestructionIsDeferredAndTakesTheSubtree) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform);
    GameObject* grandchild = GameObject::Create("grandchild", child->transform);
    root->AddComponent<Recorder>("r");
    grandchild->AddComponent<Recorder>("g");
    Ref<GameObject> childRef(child);
    Ref<GameObject> grandchildRef(grandchild);
    // Counts game objects and not components: the drop of 2 below is child and grandchild,
    // although the grandchild's Recorder goes as well.
    std::size_t before = runtime.GetScene().ObjectCount();
    // Gets Start out of the way, so that the events compared below are updates and teardown alone.
    Frame();

    Destroy(child);
    Destroy(child); // a second request is harmless
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    EXPECT_EQ(root->transform->ChildCount(), 1);
    g_events.clear();
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(root->transform->ChildCount(), 0);
    EXPECT_EQ(runtime.GetScene().ObjectCount(), before - 2);
    // Each pass goes over both components before the next pass begins, so r and g alternate. The
    // root survives and so has no teardown entries.
    EXPECT_EQ(g_events, (Events{"r:FixedUpdate", "g:FixedUpdate", "r:Update", "g:Update", "r:LateUpdate", "g:LateUpdate",
                                "g:OnDisable", "g:OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>("a");
    Ref<Recorder> ref(recorder);
    Frame();
    g_events.clear();
    // Marking hides the component from GetComponent at once, yet it gets one more round of updates
    // before it is disabled and deleted.
    Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "a component marked for destruction is no longer found";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_events, (Events{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, WorldAndLocalPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform->SetPosition({10, 0, 0});
    parent->transform->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform);
    // Local (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by (10,
    // 0, 0), which gives world (12, 0, 0).
    child->transform->SetLocalPosition({0, 0, 1});

    // A positive yaw turns +z towards +x; the parent's scale doubles the offset.
    Vector3 world = child->transform->Position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    Vector3 forward = child->transform->Forward();
    EXPECT_NEAR(forward.x, 1, 1e-5);

    // A round trip through scale, rotation and translation. The three coordinates differ, so that
    // swapped axes would show.
    Vector3 back = parent->transform->InverseTransformPoint(parent->transform->TransformPoint({1, 2, 3}));
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    EXPECT_NEAR(back.z, 3, 1e-4);

    // Moving the parent moves the child's world position.
    parent->transform->SetPosition({0, 5, 0});
    EXPECT_NEAR(child->transform->Position().y, 5, 1e-4);

    // Re-parenting keeps the world placement unless asked otherwise.
    child->transform->SetParent(nullptr);
    // The child was at world (2, 5, 0) and stays there. Without a parent, local and world agree,
    // so the scale of 2 that came from the parent becomes the child's own.
    EXPECT_NEAR(child->transform->Position().x, 2, 1e-4);
    EXPECT_NEAR(child->transform->LocalScale().x, 2, 1e-4);
    // With false the local values stay as they are, so the same 2 is now an offset in the parent's
    // space.
    child->transform->SetParent(parent->transform, false);
    EXPECT_NEAR(child->transform->LocalPosition().x, 2, 1e-4);

    // A cycle is refused.
    ScopedLogCapture log;
    // The child is under the parent again, so this would close a loop. The refused call must leave
    // the parent a root and the child in its place.
    parent->transform->SetParent(child->transform);
    EXPECT_EQ(parent->transform->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("own descendant"));
    EXPECT_EQ(parent->transform->Find("child"), child->transform);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPlacementAndTheSubtreeFollows) {
    struct Case {
        const char* name;
        bool worldPositionStays;
        Vector3 childLocal;      ///< expected after the move
        Vector3 childWorld;      ///< expected after the move
        Vector3 grandchildWorld; ///< expected after the move
    };
    // From a turned, scaled parent at (10, 0, 0), where the child sits at world (12, 0, 0) facing
    // +x, to a plain parent at (0, 5, 0).
    const Case cases[] = {
        {"keeping the world placement", true, {12, -5, 0}, {12, 0, 0}, {12, 0, -2}},
        {"keeping the local placement", false, {0, 0, 1}, {0, 5, 1}, {1, 5, 1}},
    };
    // With the world placement kept, the child's local position is (12, 0, 0) - (0, 5, 0) = (12,
    // -5, 0), and the grandchild's local +x, doubled and turned towards -z, still ends at (12, 0,
    // -2). With the local placement kept, the old turn and scale are gone: the child is at (0, 5,
    // 0) + (0, 0, 1) = (0, 5, 1) and the grandchild one unit along +x from it, at (1, 5, 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* from = GameObject::Create("from");
        from->transform->SetPosition({10, 0, 0});
        from->transform->SetRotation(Quaternion::Euler(0, 90, 0));
        from->transform->SetLocalScale({2, 2, 2});
        GameObject* to = GameObject::Create("to");
        to->transform->SetPosition({0, 5, 0});
        GameObject* child = GameObject::Create("child", from->transform);
        child->transform->SetLocalPosition({0, 0, 1});
        GameObject* grandchild = GameObject::Create("grandchild", child->transform);
        grandchild->transform->SetLocalPosition({1, 0, 0});
        // Read first, so that every cached world placement is fresh before the move.
        EXPECT_NEAR(grandchild->transform->Position().z, -2, 1e-4);
        EXPECT_NEAR(to->transform->Position().y, 5, 1e-4);

        // Only the child is moved by hand. A grandchild placement still cached from the old parent
        // would show up below.
        child->transform->SetParent(to->transform, c.worldPositionStays);

        const auto expectNear = [](const char* what, Vector3 actual, Vector3 expected) {
            EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
            EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
            EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
        };
        expectNear("child, local", child->transform->LocalPosition(), c.childLocal);
        expectNear("child, world", child->transform->Position(), c.childWorld);
        expectNear("grandchild, world", grandchild->transform->Position(), c.grandchildWorld);
        // The child hangs under the new parent by now, so these two requests and one frame clear
        // all four objects before the next case.
        Destroy(from);
        Destroy(to);
        Frame();
    }
}

TEST_F(SceneTest, AnObjectIsRefusedAsItsOwnParentWithOrWithoutChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = GameObject::Create("leaf", root->transform);
    ScopedLogCapture log;
    // For this check an object counts as its own descendant, even one without children.
    leaf->transform->SetParent(leaf->transform);
    EXPECT_EQ(leaf->transform->Parent(), root->transform);
    EXPECT_EQ(root->transform->ChildCount(), 1);
    EXPECT_TRUE(log.Contains("'leaf' under its own descendant"));
    // The root had no parent before the call either, so it is the log entry that shows the
    // refusal.
    root->transform->SetParent(root->transform);
    EXPECT_EQ(root->transform->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("'root' under its own descendant"));
}

TEST_F(SceneTest, TemplatesWakeAfterTheTreeIsBuiltAndPlaced) {
    // Probe writes here from Awake, which runs inside Instantiate, while this local is still
    // alive.
    Vector3 seenInAwake;
    struct Probe : Component {
        explicit Probe(Vector3* seen) : _seen(seen) {}
        void Awake() override { *_seen = transform->Position(); }
        Vector3* _seen;
    };
    // While the builder runs, AddComponent does not wake anything, unlike on an ordinary active
    // object. The size of 2 is the two Created entries; Probe records nothing.
    Template tpl{"crate", [&](GameObject& root) {
                     root.AddComponent<Recorder>("root");
                     GameObject* lid = GameObject::Create("lid", root.transform);
                     lid->AddComponent<Recorder>("lid");
                     root.AddComponent<Probe>(&seenInAwake);
                     EXPECT_TRUE(g_events.size() == 2) << "nothing wakes while the tree is built";
                 }};
    GameObject* instance = Instantiate(tpl, {1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(instance->Name(), "crate");
    // The root finishes Awake and OnEnable before the lid begins.
    EXPECT_EQ(g_events, (Events{"root:Created", "lid:Created", "root:Awake", "root:OnEnable", "lid:Awake", "lid:OnEnable"}));
    EXPECT_EQ(seenInAwake.y, 2) << "placement is set before Awake";

    g_events.clear();
    Template hidden{"hidden", [](GameObject& root) {
                        root.AddComponent<Recorder>("h");
                        // The builder's own switch holds after the instance is placed, so it is
                        // handed out inactive and its Recorder gets no Awake.
                        root.SetActive(false);
                    }};
    GameObject* h = Instantiate(hidden, instance->transform);
    EXPECT_FALSE(h->ActiveSelf());
    EXPECT_EQ(g_events, (Events{"h:Created"}));
    EXPECT_EQ(h->transform->Parent(), instance->transform);
}

// Passes itself to Published, so that its instance is separate from that of any other published
// class.
class Manager : public Component, public Published<Manager> {};

TEST_F(SceneTest, PublishedInstanceLivesWithItsComponent) {
    GameObject* object = GameObject::Create("manager");
    auto* manager = object->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance, manager);
    Destroy(object);
    // The pointer is cleared along with the component's teardown, so it does not go on pointing at
    // a deleted manager.
    Frame();
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(SceneTest, LoadingASceneReplacesAllButKeptRoots) {
    // Roots made before the load are replaced by it, so the floor is found afterwards only if this
    // builder runs as part of the load.
    Scene::RegisterScene("Arena", [](Scene&) { GameObject::Create("arena floor"); });
    GameObject* services = GameObject::Create("services");
    GameObject::Create("old level");
    runtime.GetScene().DontDestroyOnLoad(services);
    Ref<GameObject> servicesRef(services);

    ASSERT_TRUE(runtime.GetScene().LoadScene("Arena"));
    EXPECT_NE(runtime.GetScene().FindRoot("old level"), nullptr) << "loading waits for the end of the frame";
    Frame();
    EXPECT_EQ(runtime.GetScene().Name(), "Arena");
    EXPECT_EQ(runtime.GetScene().FindRoot("old level"), nullptr);
    EXPECT_NE(runtime.GetScene().FindRoot("arena floor"), nullptr);
    EXPECT_TRUE(servicesRef);

    ScopedLogCapture log;
    // An unknown name is refused right away, by the return value and the log; a known one takes
    // effect only at the end of the frame.
    EXPECT_FALSE(runtime.GetScene().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, LoadingASceneCopesWithARootWhoseTeardownTakesOtherRootsWithIt) {
    // As a pool's owner destroys its pooled copies, which are roots of their own.
    struct PoolOwner : Component {
        // A Ref and not a plain pointer: the copy is a root of its own and may go first, in which
        // case Get gives null and the destructor has nothing to do.
        Ref<GameObject> pooled;
        ~PoolOwner() override {
            // Removes another root while the load is tearing roots down, so the load cannot count
            // on the list of roots staying as it was when it began.
            if (GameObject* copy = pooled.Get()) copy->GetScene()->DestroyImmediate(copy);
        }
    };
    Scene::RegisterScene("Empty", [](Scene&) {});
    auto* owner = GameObject::Create("owner")->AddComponent<PoolOwner>();
    owner->pooled = Ref<GameObject>(GameObject::Create("pooled copy"));
    // Belongs to neither of the two, and must still be reached after the list has shrunk during
    // the load.
    GameObject::Create("bystander");

    ASSERT_TRUE(runtime.GetScene().LoadScene("Empty"));
    Frame();
    EXPECT_TRUE(runtime.GetScene().Roots().empty());
}

TEST_F(SceneTest, AnExceptionInOneComponentDoesNotStopTheFrame) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made before the good one, so its Update throws before the other's turn in the same pass.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>("good");
    (void)good;
    ScopedLogCapture log;
    g_events.clear();
    Frame();
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "good:Update"), g_events.end());
}

// Components that take only some of the updates; the rest fall to the base versions.
class FrameOnly : public Component {
public:
    explicit FrameOnly(std::string tag) : _tag(std::move(tag)) {}

protected:
    void Update() override { g_events.push_back(_tag + ":Update"); }

private:
    std::string _tag;
};

// Takes the passes on either side of Update but not Update itself, so it has to be missing from
// the middle pass alone.
class StepsOnly : public Component {
public:
    explicit StepsOnly(std::string tag) : _tag(std::move(tag)) {}

protected:
    void FixedUpdate() override { g_events.push_back(_tag + ":FixedUpdate"); }
    void LateUpdate() override { g_events.push_back(_tag + ":LateUpdate"); }

private:
    std::string _tag;
};

TEST_F(SceneTest, ComponentsThatSkipAnUpdateKeepTheOrderOfTheRestThroughSwitchingOffAndOn) {
    auto* a = GameObject::Create("a")->AddComponent<FrameOnly>("a");
    GameObject::Create("b")->AddComponent<StepsOnly>("b");
    GameObject::Create("c")->AddComponent<Recorder>("c");
    auto* d = GameObject::Create("d")->AddComponent<FrameOnly>("d");
    const Events everyFrame{"b:FixedUpdate", "c:FixedUpdate", "a:Update", "c:Update", "d:Update", "b:LateUpdate",
                            "c:LateUpdate"};
    // The Recorder's Start falls in this frame, outside the comparison; the frames after it are
    // all alike.
    Frame();
    for (int frame = 0; frame < 3; ++frame) {
        g_events.clear();
        Frame();
        EXPECT_EQ(g_events, everyFrame) << "frame " << frame;
    }
    // Enabled again, a component goes after those enabled before it, in the passes it takes.
    a->SetEnabled(false);
    a->SetEnabled(true);
    d->gameObject->SetActive(false);
    d->gameObject->SetActive(true);
    g_events.clear();
    Frame();
    EXPECT_EQ(g_events, (Events{"b:FixedUpdate", "c:FixedUpdate", "c:Update", "a:Update", "d:Update", "b:LateUpdate",
                                "c:LateUpdate"}));
}

TEST(ObjectRegistryTest, EveryLiveObjectIsFoundByItsIdThroughGrowthAndScatteredLeaving) {
    struct Probe : Object {};
    constexpr int COUNT = 6000; // enough to grow the table more than once
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < COUNT; ++i) probes.push_back(std::make_unique<Probe>());
    // Compared below only as a difference, since objects other than the probes may be counted too.
    const std::size_t before = Object::LiveCount();
    std::vector<std::uint64_t> gone;
    // Leave in a scattered order so that runs of neighbouring slots break up in the middle.
    for (int k = 0; k < COUNT; k += 2) {
        // 7919 shares no factor with 6000, so the even k reach each even index exactly once, far
        // apart: 2 gives 15838 % 6000 = 3838 and 4 gives 31676 % 6000 = 1676. Half the probes go
        // and those at odd indices stay.
        auto& probe = probes[static_cast<std::size_t>(k * 7919 % COUNT)];
        if (!probe) continue;
        gone.push_back(probe->InstanceId());
        probe.reset();
    }
    EXPECT_EQ(Object::LiveCount(), before - gone.size());
    // The survivors must still be found after their neighbours have left; a search that gave up at
    // an emptied slot could miss them.
    for (const auto& probe : probes)
        if (probe) {
            ASSERT_EQ(Object::FindById(probe->InstanceId()), probe.get());
        }
    for (std::uint64_t id : gone) ASSERT_EQ(Object::FindById(id), nullptr);
    EXPECT_EQ(Object::FindById(0), nullptr);
}

TEST(ObjectRegistryTest, AnIdNeverFindsALaterObjectAndIdsRiseInTheOrderObjectsAreMade) {
    struct Probe : Object {};
    auto gone = std::make_unique<Probe>();
    const std::uint64_t goneId = gone->InstanceId();
    // Asked again after each new object, because one made at the same address must not pass for
    // the gone one.
    const Ref<Probe> toGone(gone.get());
    gone.reset();
    // The next objects take the place the gone one left in the table, and likely its memory.
    std::vector<std::unique_ptr<Probe>> later;
    // Starts from the gone id, so even the first new id has to lie above it: ids are not handed
    // out twice.
    std::uint64_t last = goneId;
    for (int i = 0; i < 50; ++i) {
        later.push_back(std::make_unique<Probe>());
        EXPECT_GT(later.back()->InstanceId(), last) << "made " << i;
        last = later.back()->InstanceId();
        EXPECT_EQ(Object::FindById(goneId), nullptr) << "made " << i;
        EXPECT_EQ(toGone.Get(), nullptr) << "made " << i;
        EXPECT_EQ(Object::FindById(last), later.back().get());
    }
    EXPECT_EQ(Object::FindById(~std::uint64_t{0}), nullptr) << "an id no object ever had";
}

} // namespace

namespace {

// A listener interface that sits after Component in its classes, so its part lies at an offset.
struct Listening {
    virtual ~Listening() = default;
    // Tells the listeners apart once they are found through the interface.
    int heard = 0;
};
template <int N> struct Kind : Component {};
// Component is the first base, so finding the Listening part takes an adjusted pointer, not the
// component's own address.
template <int N> struct ListeningKind : Component, Listening {
    ListeningKind() { heard = N; }
};

// Each N makes a class of its own, so each component added is a new kind to ask about. The comma
// fold adds them in rising order.
template <int... N> void AddKinds(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Kind<N>>(), ...);
}

} // namespace

// Questions about a class are remembered per kind of component, in a table of fixed room: kinds
// past its room, and parts that lie at an offset inside their component, still get the right
// answer, every time they are asked.
TEST_F(SceneTest, ComponentsAreFoundByTheirClassPastTheRememberedKindsAndAtAnOffset) {
    GameObject* object = GameObject::Create("Crowd");
    // One listener goes before the crowd and one after it, with twice as many kinds in between as
    // the table has room for.
    object->AddComponent<ListeningKind<7>>();
    AddKinds(*object, std::make_integer_sequence<int, 2 * static_cast<int>(GameObject::CAST_TABLE_SIZE)>());
    auto* last = object->AddComponent<ListeningKind<9>>();
    // The second round repeats the questions, when answers from the first may already be
    // remembered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "asked first" : "asked again");
        // A new list each round, so that the count of 2 is this round's alone.
        std::vector<Listening*> listeners;
        object->GetComponents(listeners);
        ASSERT_EQ(listeners.size(), 2u);
        EXPECT_EQ(listeners[0]->heard, 7);
        EXPECT_EQ(listeners[1]->heard, 9);
        // static_cast moves the pointer to the Listening part, so this compares the address itself
        // and not just a value read through it.
        EXPECT_EQ(listeners[1], static_cast<Listening*>(last));
        // Kind<90> is added only while 2 * CAST_TABLE_SIZE is above 90; with a table of 45 or
        // fewer, this number has to come down.
        EXPECT_NE(object->GetComponent<Kind<90>>(), nullptr);
        EXPECT_EQ(object->GetComponent<ListeningKind<9>>(), last);
        // A class that was not added must give null in both rounds, so a remembered "no" counts as
        // much as a remembered "yes".
        EXPECT_EQ(object->GetComponent<ListeningKind<8>>(), nullptr);
    }
}
