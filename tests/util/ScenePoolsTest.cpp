/*
 * Exercises the pools that recycle scene objects built from a template, in a runtime whose frames
 * the tests step by hand. One pool pre-makes inactive copies and hands them out active and placed;
 * a second sits on top of such a pool and tracks which copies are out, so it can take them all
 * back or destroy them; a third keeps its copies under a parent and leaves activation to the
 * caller. Objects destroyed outside the pools are followed through references that turn false once
 * their object is gone. The tracking set is also tested alone, with invented addresses.
 */
#include "util/AutoPooler.h"
#include "util/FastSceneObjectPool.h"
#include "util/SimplePool.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "tests/util/SeededRandomTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using Velto::Pooling::AutoPooler;
using Velto::Pooling::FastSceneObjectPool;
using Velto::Pooling::SimplePool;

namespace {

// Counts the frames in which its object took part in the scene.
class Ticker : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Away from the origin, so a copy still at the template's placement can be told from one that a
// Get without arguments put at zero.
const Vector3 TEMPLATE_POSITION{1.0f, 2.0f, 3.0f};

// Holds the runtime whose scene receives the copies. Pools are locals of the test bodies, so they
// are gone before the runtime and the template are.
class ScenePoolsTest : public ::testing::Test {
protected:
    // Update runs once per call, and an object passed to engine::Destroy is gone afterwards.
    void Frame() { runtime.Frame(engine::Time::FixedDeltaTime()); }
    // Inactive objects count too, so waiting copies show up here: a fresh pool of 3 gives 3.
    std::size_t Objects() { return runtime.GetScene().ObjectCount(); }

    engine::Runtime runtime;
    const engine::Template coin{"Coin", [](GameObject& root) {
                                    root.transform->SetLocalPosition(TEMPLATE_POSITION);
                                    root.AddComponent<Ticker>();
                                }};
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ScenePoolsTest, SimplePoolPreMakesInactiveCopiesAtTheTemplatePlacement) {
    SimplePool pool(coin, 3);
    ASSERT_EQ(Objects(), 3u);
    EXPECT_EQ(pool.FreeCount(), 3);
    // Nothing else is in the scene yet, so its roots are exactly the three waiting copies.
    for (GameObject* root : runtime.GetScene().Roots()) {
        EXPECT_FALSE(root->ActiveSelf());
        ExpectNear(root->transform->Position(), TEMPLATE_POSITION);
    }

    const Vector3 where{5.0f, 0.0f, -2.0f};
    const Quaternion turn = Quaternion::Euler({0.0f, 90.0f, 0.0f});
    GameObject* copy = pool.Get(where, turn);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    ExpectNear(copy->transform->Position(), where);
    // The dot product of two unit quaternions is 1 when they are the same rotation, so one number
    // compares the whole turn.
    EXPECT_NEAR(Quaternion::Dot(copy->transform->Rotation(), turn), 1.0f, 1e-5f);
    EXPECT_EQ(Objects(), 3u) << "a waiting copy is reused, not a new one made";
    EXPECT_EQ(pool.FreeCount(), 2);
}

TEST_F(ScenePoolsTest, SimplePoolOfSizeZeroStillGivesACopyAndThenReusesIt) {
    SimplePool pool(coin, 0);
    EXPECT_EQ(Objects(), 0u);
    GameObject* first = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    // Without a placement the copy goes to the origin, not to the template's (1, 2, 3).
    ExpectNear(first->transform->Position(), Vector3::Zero());
    pool.Free(first);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(Objects(), 1u);

    EXPECT_THROW(SimplePool(coin, -1), std::invalid_argument);
}

TEST_F(ScenePoolsTest, FreedCopyIsDetachedInPlaceInactiveAndGetsNoUpdates) {
    SimplePool pool(coin, 1);
    GameObject* level = GameObject::Create("Level");
    // Moved and turned so that local and world placement differ: a copy detached with its local
    // values kept would fail the position check after Free.
    level->transform->SetPositionAndRotation({10.0f, 0.0f, 0.0f}, Quaternion::Euler({0.0f, 45.0f, 0.0f}));
    GameObject* copy = pool.Get({3.0f, 1.0f, 4.0f}, Quaternion::Identity());
    copy->transform->SetParent(level->transform, true);
    auto* ticker = copy->GetComponent<Ticker>();

    Frame();
    EXPECT_EQ(ticker->updates, 1);

    pool.Free(copy);
    EXPECT_EQ(copy->transform->Parent(), nullptr);
    ExpectNear(copy->transform->Position(), {3.0f, 1.0f, 4.0f});
    EXPECT_FALSE(copy->ActiveInHierarchy());
    Frame();
    Frame();
    EXPECT_EQ(ticker->updates, 1) << "a pooled copy takes no part in the scene";

    EXPECT_EQ(pool.Get(), copy);
    Frame();
    EXPECT_EQ(ticker->updates, 2);
}

TEST_F(ScenePoolsTest, SimplePoolSkipsAWaitingCopyDestroyedBehindItsBack) {
    SimplePool pool(coin, 1);
    // The pool's one waiting copy is the only object in the scene, so the first root is that copy.
    Ref<GameObject> waiting(runtime.GetScene().Roots().front());
    runtime.GetScene().DestroyImmediate(waiting.Get());

    // The waiting entry is dead, so Get has to pass over it and build a new copy, which brings the
    // object count back to 1.
    GameObject* copy = pool.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(Objects(), 1u);
}

TEST_F(ScenePoolsTest, AutoPoolerCopySurvivesItsParentOnlyIfFreedFirst) {
    AutoPooler pool(coin, 2);
    GameObject* level = GameObject::Create("Level");
    Ref<GameObject> freed(pool.Get());
    Ref<GameObject> forgotten(pool.Get());
    freed->transform->SetParent(level->transform, true);
    forgotten->transform->SetParent(level->transform, true);

    pool.Free(freed.Get());
    engine::Destroy(level);
    Frame();

    EXPECT_TRUE(freed) << "a freed copy is detached, so it outlives the level";
    EXPECT_FALSE(forgotten) << "a copy still out goes with its parent";
    // The destroyed copy still counts as out, because its end does not reach the pool by itself.
    EXPECT_EQ(pool.ActiveCount(), 1);

    pool.FreeAll(); // must step over the destroyed copy
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.Get(), freed.Get());
}

TEST_F(ScenePoolsTest, AutoPoolerFreeAllTakesEverythingBackAndGetReusesIt) {
    AutoPooler pool(coin, 4);
    GameObject* level = GameObject::Create("Level");
    std::vector<GameObject*> out;
    // Six gets from a pool of four: the last two copies are made on demand, and all six wait in
    // the pool after FreeAll.
    for (int i = 0; i < 6; ++i) {
        out.push_back(pool.Get());
        out.back()->transform->SetParent(level->transform, true);
    }
    EXPECT_EQ(pool.ActiveCount(), 6);
    // Four pre-made copies, two made on demand and the level give 7, so 6 must remain once the
    // level is destroyed.
    const std::size_t made = Objects();

    pool.FreeAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(level->transform->ChildCount(), 0);
    for (GameObject* copy : out) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_FALSE(pool.IsOut(copy));
    }
    EXPECT_EQ(pool.Pool().FreeCount(), 6);

    // FreeAll has already detached the copies, so the level takes none of them with it.
    runtime.GetScene().DestroyImmediate(level);
    // Taken back in the order they were made, whatever their addresses, so the hand-outs that
    // follow are the same on every run: the last made comes out first.
    std::vector<GameObject*> byAge = out;
    std::sort(byAge.begin(), byAge.end(), [](GameObject* a, GameObject* b) { return a->InstanceId() < b->InstanceId(); });
    GameObject* again = pool.Get();
    EXPECT_EQ(again, byAge.back());
    EXPECT_NE(std::find(out.begin(), out.end(), again), out.end()) << "a freed copy is reused";
    EXPECT_EQ(Objects(), made - 1) << "only the level object went away; nothing new was made";
    EXPECT_TRUE(pool.IsOut(again));
}

// A copy freed twice (a collect animation that ends after the level was swept, say) must not sit
// twice in the pool, or two later gets would hand out the same object.
TEST_F(ScenePoolsTest, AutoPoolerRefusesToFreeACopyThatIsNotOut) {
    AutoPooler pool(coin, 0);
    GameObject* copy = pool.Get();
    pool.FreeAll();
    {
        engine::ScopedLogCapture log;
        // FreeAll has already taken this copy back, so the call is refused with a log entry and
        // the pool still holds it once.
        pool.Free(copy);
        EXPECT_TRUE(log.Contains("not out of this pool"));
        // A null pointer is refused and logged as well, which makes the second entry.
        pool.Free(nullptr);
        EXPECT_EQ(log.Entries().size(), 2u);
    }
    EXPECT_EQ(pool.Pool().FreeCount(), 1);
    GameObject* first = pool.Get();
    GameObject* second = pool.Get();
    EXPECT_NE(first, second);
}

TEST_F(ScenePoolsTest, AutoPoolerDestroyRemovesOutAndWaitingCopiesAtOnce) {
    AutoPooler pool(coin, 3);
    Ref<GameObject> outer(pool.Get());
    Ref<GameObject> inner(pool.Get());
    inner->transform->SetParent(outer->transform, true); // goes with outer, must not be destroyed twice
    Ref<GameObject> waiting(pool.Get());
    pool.Free(waiting.Get());

    // No frame runs before the checks, so the copies have to be gone when Destroy returns, not at
    // the end of a frame.
    pool.Destroy();
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(Objects(), 0u);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.Pool().FreeCount(), 0);
}

// The tracking set with made-up addresses: random keys collide often enough to build long probe
// runs, so erasing from the middle of a run must leave every other key findable.
class CopySetTest : public SeededRandomTest {};

// An entry is matched by address and id together, so an address that is used again by another
// object is not taken for the earlier copy.
TEST_F(CopySetTest, KeysStayFindableThroughGrowthAndScatteredErases) {
    using CopySet = AutoPooler::CopySet;
    std::vector<GameObject*> keys;
    std::set<std::uintptr_t> seen;
    while (keys.size() < 600) {
        // The shift makes each value a multiple of 16, like an aligned pointer, and starting at 1
        // keeps null out. These addresses point at nothing, so the set may compare them but must
        // not read through them.
        const auto bits = static_cast<std::uintptr_t>(engine::Random::Range(1, 1 << 20)) << 4;
        if (seen.insert(bits).second) keys.push_back(reinterpret_cast<GameObject*>(bits));
    }
    // Ids run from 1 to 600, which leaves 999 free to stand for another copy at the same address.
    const auto idOf = [](std::size_t i) { return static_cast<std::uint64_t>(i + 1); };

    CopySet set;
    for (std::size_t i = 0; i < keys.size(); ++i) set.Insert(keys[i], idOf(i));
    ASSERT_EQ(set.Count(), 600);
    set.Insert(keys[0], 999); // the same address again renews its id
    EXPECT_EQ(set.Count(), 600);
    EXPECT_FALSE(set.Erase(keys[0], idOf(0))) << "a stale id is not the copy that is out";
    // Puts the first id back, since the erases and lookups below expect id 1 for this key.
    set.Insert(keys[0], idOf(0));

    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A Fisher-Yates shuffle. The upper bound of Range is exclusive, so i + 1 lets an entry stay
    // where it is; the seeded generator drives the order.
    for (std::size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i) + 1))]);

    std::vector<bool> erased(keys.size(), false);
    for (std::size_t n = 0; n < 500; ++n) {
        ASSERT_TRUE(set.Erase(keys[order[n]], idOf(order[n])));
        ASSERT_FALSE(set.Erase(keys[order[n]], idOf(order[n]))) << "erased twice";
        erased[order[n]] = true;
        // All 600 keys are looked up after every 50th erase (n = 49, 99, up to 499), ten passes in
        // all, so a key lost by an erase is noticed soon after it.
        if (n % 50 != 49) continue;
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(set.Contains(keys[i], idOf(i)), !erased[i]) << "key " << i << " after " << n + 1 << " erases";
    }
    EXPECT_EQ(set.Count(), 100);

    std::vector<CopySet::Entry> rest;
    // The 100 keys not erased move to the vector and the set is left empty.
    set.TakeAll(rest);
    EXPECT_EQ(rest.size(), 100u);
    EXPECT_EQ(set.Count(), 0);
    for (const CopySet::Entry& entry : rest) EXPECT_FALSE(set.Contains(entry.copy, entry.id));
}

// Adds the parent that the pool's copies live under. The base class is constructed first, so the
// runtime exists by the time this object is created.
class FastPoolTest : public ScenePoolsTest {
protected:
    GameObject* parent = GameObject::Create("Items");
};

TEST_F(FastPoolTest, ReturnedCopyIsCachedThenFirstInactiveInCreationOrder) {
    FastSceneObjectPool pool(coin, 3, parent->transform);
    ASSERT_EQ(parent->transform->ChildCount(), 3);
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        // Being active is what marks a copy as taken, and the caller sets it; two gets without an
        // activation between them give the same object.
        items.push_back(pool.GetPooledObject());
        EXPECT_EQ(items.back(), parent->transform->GetChild(i)->gameObject);
        EXPECT_EQ(pool.GetPooledObject(), items.back()) << "not activated yet, so it comes back";
        items.back()->SetActive(true);
    }

    // The cache holds one copy. items[2] fills it and so comes out before items[0], although
    // items[0] is older; once items[2] is active again, the search in creation order finds
    // items[0].
    pool.ReturnObjectToPool(items[2]); // A: fills the cache
    pool.ReturnObjectToPool(items[0]); // B: cache already full
    EXPECT_FALSE(items[0]->ActiveSelf());
    GameObject* next = pool.GetPooledObject();
    EXPECT_EQ(next, items[2]);
    next->SetActive(true);
    EXPECT_EQ(pool.GetPooledObject(), items[0]);
}

TEST_F(FastPoolTest, GrowsOnlyWhenAllowed) {
    FastSceneObjectPool pool(coin, 1, parent->transform);
    pool.GetPooledObject()->SetActive(true);

    // With its only copy active and growth off, the pool answers null, so a caller that turns
    // growth off has to check the result.
    pool.allowGrow = false;
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_EQ(pool.Count(), 1);

    pool.allowGrow = true;
    GameObject* grown = pool.GetPooledObject();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->transform->Parent(), parent->transform);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(FastPoolTest, ResetAndClear) {
    FastSceneObjectPool pool(coin, 2, parent->transform);
    GameObject* a = pool.GetPooledObject();
    a->SetActive(true);
    GameObject* b = pool.GetPooledObject();
    b->SetActive(true);
    // Puts b in the cache, then activates it without asking the pool, so the reset meets an active
    // copy there. By creation order a would come first afterwards; getting b shows that the cache
    // entry was kept.
    pool.ReturnObjectToPool(b);
    b->SetActive(true);

    pool.ResetAllObjectsToPool();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pool.GetPooledObject(), b) << "the cache survives a reset";

    Ref<GameObject> gone(a);
    // No frame follows, so Clear has to destroy the copies at once and not only forget them.
    pool.Clear();
    EXPECT_FALSE(gone);
    EXPECT_EQ(parent->transform->ChildCount(), 0);
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(FastPoolTest, CopiesDestroyedWithTheirParentAreNeverHandedOut) {
    FastSceneObjectPool pool(coin, 2, parent->transform);
    // Both copies go with their parent while the pool still exists, so it has neither a live copy
    // to offer nor a place to make one: the answer is null and a log entry.
    runtime.GetScene().DestroyImmediate(parent);
    engine::ScopedLogCapture log;
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains("parent was destroyed"));
    pool.Clear();
}

} // namespace
