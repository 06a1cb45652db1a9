/*
 * Exercises the physics world through the runtime, using small scenes built from game objects,
 * colliders and bodies. The fixture registers the world and lays a static floor; a test then adds
 * its objects, advances time, and reads back transforms, velocities, queries or the event log.
 * Recorders attached to objects append to one shared list in the order of delivery, so tests can
 * check both how often and in which order events arrive. Tests clear that list when only later
 * events matter. The determinism test stands apart and builds a fresh runtime and world for each
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/Printers.h"

using namespace engine;

namespace {

// Writes every contact event as "tag:Kind:other" and keeps the last collision record.
class ContactRecorder : public Component, public PhysicsEvents {
public:
    // The log is borrowed, not owned, and must outlive the events delivered to this component.
    // Several recorders may share one log.
    explicit ContactRecorder(std::vector<std::string>* log) : _log(log) {}

    // Only OnCollisionEnter writes this, so after a long resting contact it still holds the values
    // of the impact.
    Collision lastEnter;
    /// Called after recording an Enter (to deactivate or destroy things mid-delivery).
    std::function<void()> onEnter;

    // The entry is written before the callback runs, so the event is in the log even if the
    // callback deactivates or destroys one of the two objects.
    void OnCollisionEnter(const Collision& c) override {
        lastEnter = c;
        Note("CollisionEnter", *c.collider);
        if (onEnter) onEnter();
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    // Triggers pass only the other collider and no collision record, so lastEnter stays as it was.
    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other);
        if (onEnter) onEnter();
    }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

private:
    // The listener's name comes first and the other object's last: "ball:TriggerEnter:zone" is
    // what the ball heard about the zone. Objects that share a name cannot be told apart in the
    // log.
    void Note(const char* kind, const Collider& other) {
        _log->push_back(std::string(gameObject->Name()) + ":" + kind + ":" + std::string(other.gameObject->Name()));
    }
    std::vector<std::string>* _log;
};

// Moves a kinematic body by a fixed velocity each fixed step.
class KinematicMover : public Component {
public:
    // In units per second; 2 along x moves the body 0.04 units in a step of 0.02 s.
    Vector3 velocity;

protected:
    // Aims from the body's present position, so the moves add up from step to step. The object
    // must also carry a Rigidbody, since the pointer is used without a check.
    void FixedUpdate() override {
        auto* body = gameObject->GetComponent<Rigidbody>();
        body->MovePosition(body->Position() + velocity * Time::FixedDeltaTime());
    }
};

// A 14 x 14 static floor whose top is at y = 0, on layer 9, in a world added to the runtime.
class PhysicsTest : public ::testing::Test {
protected:
    // The floor's centre lies at -0.5 and the box is 1 high, which puts its top at y = 0. It gets
    // no Rigidbody, which makes it static.
    void SetUp() override {
        runtime.AddSubsystem(&physics);
        floor = GameObject::Create("floor");
        floor->SetLayer(9);
        floor->transform->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vector3{14, 1, 14});
    }

    // Returns the body, through which tests reach the object and its transform. With the default
    // radius a ball rests on the floor with its centre at y = 0.5. Mass is left at its default, so
    // tests that depend on it set it themselves.
    Rigidbody* Ball(const char* name, Vector3 position, float radius = 0.5f, bool gravity = true) {
        GameObject* object = GameObject::Create(name);
        object->transform->SetPosition(position);
        object->AddComponent<SphereCollider>(radius);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        return body;
    }
    // All recorders made here write to the fixture's events list, so entries of different objects
    // interleave in the order they were delivered.
    ContactRecorder* Record(GameObject* object) { return object->AddComponent<ContactRecorder>(&events); }
    /// Exactly one physics step.
    void Step() { runtime.Frame(Time::FixedDeltaTime()); }
    // Matches the whole entry, so the direction counts: "zone:TriggerEnter:ball" and
    // "ball:TriggerEnter:zone" are separate events.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : events) n += e == entry;
        return n;
    }

    Runtime runtime;
    PhysicsWorld physics;
    GameObject* floor = nullptr;
    std::vector<std::string> events;
};

// For the falling ball expectY is its radius, 0.5, as it rests on a floor at 0; for the floating
// one it is the starting height of 3.
struct GravityCase {
    const char* name;
    bool useGravity;
    float expectY;
};

// GoogleTest finds this overload by argument lookup and prints the case name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added here,
// not TestWithParam, which would bring in a second Test base.
class PhysicsGravityTest : public PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(PhysicsGravityTest, BallFallsToRestOnTheFloorOrFloats) {
    Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.5f, GetParam().useGravity);
    // The fall of 2.5 units takes about 0.7 s, which leaves more than two seconds to come to rest.
    runtime.Advance(3.0);
    EXPECT_NEAR(ball->transform->Position().y, GetParam().expectY, 0.02f);
    EXPECT_NEAR(ball->Velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(ball->transform->Position().x, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Gravity, PhysicsGravityTest,
                         ::testing::Values(GravityCase{"Falls", true, 0.5f}, GravityCase{"Floats", false, 3.0f}),
                         testutil::CaseName());

// Force and Impulse divide by mass, Force and Acceleration multiply by the step: 10 / 2 * 0.02 =
// 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5, and plain 10 for VelocityChange. A kinematic body ignores the
// push and stays at 0.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool kinematic;
    float expectSpeed; ///< after one step, for 10 units of push on a body of 2 kg, dt = 0.02 s
};

void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class PhysicsForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceTest, ForceModesScaleByMassAndStep) {
    Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.5f, false);
    ball->mass = 2.0f;
    ball->SetKinematic(GetParam().kinematic);
    Step();
    ball->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_EQ(ball->Velocity(), Vector3::Zero()) << "forces apply at the next step";
    Step();
    EXPECT_NEAR(ball->Velocity().x, GetParam().expectSpeed, 1e-4f);
    // The new velocity already moves the body in the step that applies the push: an impulse giving
    // speed 5 shifts it by 5 * 0.02 = 0.1 units in that step.
    EXPECT_NEAR(ball->transform->Position().x, GetParam().expectSpeed * Time::FixedDeltaTime(), 1e-4f);
    Step();
    // Matters most for the continuous modes: a force kept for another step would raise 0.1 to 0.2.
    EXPECT_NEAR(ball->Velocity().x, GetParam().expectSpeed, 1e-4f) << "a push is not repeated";
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                                           ForceCase{"ImpulseOnAKinematicBody", ForceMode::Impulse, true, 0.0f}),
                         testutil::CaseName());

// Each ball gets its own explosion at x = 0 on its own z line. With a peak of 100 and a mass of 2
// the speeds are 40 at distance 1, 25 at 2.5 and 10 at 4. At the radius itself, 5, the push is
// already zero, as it is beyond.
TEST_F(PhysicsTest, ExplosionForceFallsOffLinearlyToTheRadius) {
    const float radius = 5.0f;
    const float distances[] = {1.0f, 2.5f, 4.0f, 5.0f, 7.0f};
    std::vector<Rigidbody*> balls;
    for (float d : distances) {
        // The list's size before the insertion serves as the index, so the balls stand at z = 0,
        // 20, 40 and so on, too far apart to touch.
        balls.push_back(Ball("ball", {d, 3, 20.0f * static_cast<float>(balls.size())}, 0.5f, false));
        balls.back()->mass = 2.0f;
    }
    Step();
    for (std::size_t i = 0; i < balls.size(); ++i)
        balls[i]->AddExplosionForce(100.0f, {0, 3, 20.0f * static_cast<float>(i)}, radius, 0.0f, ForceMode::Impulse);
    Step();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        float expected = distances[i] >= radius ? 0.0f : 100.0f * (1.0f - distances[i] / radius) / 2.0f;
        EXPECT_NEAR(balls[i]->Velocity().x, expected, 1e-3f) << "at distance " << distances[i];
        EXPECT_NEAR(balls[i]->Velocity().y, 0.0f, 1e-4f);
    }

    // The upward modifier tilts the push up without changing its strength.
    Rigidbody* lifted = Ball("lifted", {2, 3, -20}, 0.5f, false);
    Step();
    // The modifier of 2 tilts the push as if the centre lay 2 units lower, giving the direction
    // (2, 2, 0). The strength still comes from the true distance of 2: 10 * (1 - 2 / 5) = 6, or
    // about 4.24 on each axis.
    lifted->AddExplosionForce(10.0f, {0, 3, -20}, radius, 2.0f, ForceMode::VelocityChange);
    Step();
    Vector3 v = lifted->Velocity();
    EXPECT_NEAR(v.Magnitude(), 10.0f * (1.0f - 2.0f / radius), 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-3f) << "lifted at 45 degrees";
}

// The pusher's front face starts at -3.5 and the ball's near side at -0.5, so at 2 units per
// second they meet after 1.5 s. The first check at 0.5 s falls before that and the later ones at
// 2.5 s well after it, when the pusher stands near x = 1.
TEST_F(PhysicsTest, KinematicMovePositionMovesAndPushesDynamicBodies) {
    GameObject* pusher = GameObject::Create("pusher");
    pusher->transform->SetPosition({-4, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* body = pusher->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    pusher->AddComponent<KinematicMover>()->velocity = {2, 0, 0};
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    runtime.Advance(0.5);
    EXPECT_NEAR(ball->transform->Position().x, 0.0f, 0.01f) << "not reached yet";
    runtime.Advance(2.0);
    float pusherX = pusher->transform->Position().x;
    EXPECT_NEAR(pusherX, -4.0f + 2.0f * 2.5f, 0.05f) << "the transform follows the kinematic moves";
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-3f);
    // The two half sizes of 0.5 are the closest the centres can be without overlap, less a small
    // allowance of 0.05.
    EXPECT_GT(ball->transform->Position().x, pusherX + 0.5f + 0.5f - 0.05f) << "pushed ahead, never overlapped";
    EXPECT_NEAR(pusher->transform->Position().y, 0.5f, 1e-4f) << "the ball cannot push back";
}

TEST_F(PhysicsTest, TriggerEventsArriveOncePerTransitionOnBothObjects) {
    GameObject* zone = GameObject::Create("zone");
    zone->transform->SetPosition({0, 2, 0});
    zone->AddComponent<BoxCollider>(Vector3{2, 2, 2})->isTrigger = true;
    Record(zone);
    Rigidbody* ball = Ball("ball", {-3, 2, 0}, 0.25f, false);
    Record(ball->gameObject);
    // The zone spans x from -1 to 1 and the ball's radius is 0.25, so they overlap while its
    // centre is between -1.25 and 1.25. That runs from 0.35 s to 0.85 s, well inside the 1.5 s
    // simulated.
    ball->SetVelocity({5, 0, 0});
    runtime.Advance(1.5);

    EXPECT_EQ(Count("zone:TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("ball:TriggerEnter:zone"), 1);
    EXPECT_EQ(Count("zone:TriggerExit:ball"), 1);
    EXPECT_EQ(Count("ball:TriggerExit:zone"), 1);
    EXPECT_GE(Count("zone:TriggerStay:ball"), 8) << "2.5 units of overlap at 5 units per second";
    ASSERT_GE(events.size(), 4u);
    // Within one transition the object created first hears first, so the order of creation above
    // is part of what is tested.
    EXPECT_EQ(events.front(), "zone:TriggerEnter:ball") << "the zone was created first";
    EXPECT_EQ(events[1], "ball:TriggerEnter:zone");
    EXPECT_EQ(events.back(), "ball:TriggerExit:zone");
    EXPECT_NEAR(ball->Velocity().x, 5.0f, 1e-4f) << "a trigger pushes nothing";
    EXPECT_EQ(Count("floor:TriggerEnter:zone"), 0) << "static trigger and static floor never meet";
}

// Both ways of leaving must stay silent, but they differ in timing: SetActive(false) takes the
// collider out at once, while Destroy leaves it in the world until the runtime advances.
struct LeaveCase {
    const char* name;
    bool destroy;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class PhysicsLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsLeaveTest, TriggerThatLeavesTheWorldSendsNoExit) {
    GameObject* zone = GameObject::Create("zone");
    zone->transform->SetPosition({0, 2, 0});
    zone->AddComponent<SphereCollider>(1.0f)->isTrigger = true;
    Record(zone);
    Rigidbody* ball = Ball("ball", {0, 2, 0}, 0.25f, false);
    Record(ball->gameObject);
    runtime.Advance(0.1);
    ASSERT_EQ(Count("ball:TriggerEnter:zone"), 1);

    if (GetParam().destroy) {
        Destroy(zone);
    } else {
        zone->SetActive(false);
    }
    // Floor, ball and zone make three colliders. The destroyed zone is still counted here and is
    // gone after the next Advance, when both cases read 2.
    EXPECT_EQ(physics.ColliderCount(), GetParam().destroy ? 3 : 2) << "deactivation leaves at once";
    events.clear();
    runtime.Advance(0.5);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(physics.ColliderCount(), 2);

    // Only the deactivated zone still exists at this point; after Destroy the pointer must not be
    // used again.
    if (!GetParam().destroy) {
        zone->SetActive(true);
        runtime.Advance(0.1);
        EXPECT_EQ(Count("ball:TriggerEnter:zone"), 1) << "back in the world: a fresh contact";
        EXPECT_EQ(Count("zone:TriggerEnter:ball"), 1);
    }
}

// GoogleTest needs case names that are unique and made of letters, digits or underscores, so a new
// case must keep to that.
INSTANTIATE_TEST_SUITE_P(Ways, PhysicsLeaveTest,
                         ::testing::Values(LeaveCase{"Deactivated", false}, LeaveCase{"Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HandlerThatDeactivatesTheOtherSideStopsItsDelivery) {
    // The zone (created first) hears first and takes the coin away: the coin hears nothing, and
    // nothing crashes in the steps after.
    GameObject* zone = GameObject::Create("zone");
    zone->transform->SetPosition({0, 2, 0});
    zone->AddComponent<SphereCollider>(1.0f)->isTrigger = true;
    Rigidbody* coin = Ball("coin", {0, 2, 0}, 0.25f, false);
    Record(zone)->onEnter = [coin] { coin->gameObject->SetActive(false); };
    Record(coin->gameObject);
    runtime.Advance(0.2);
    // Compares the whole log, so it proves both that the coin heard nothing and that no Stay or
    // Exit followed for the zone.
    EXPECT_EQ(events, (std::vector<std::string>{"zone:TriggerEnter:coin"}));
    // The coin carried the only Rigidbody in the scene; the floor and the zone have colliders
    // alone.
    EXPECT_EQ(physics.BodyCount(), 0);
}

// Runs an action whenever a collision stays.
class StayAction : public Component, public PhysicsEvents {
public:
    // May be left empty, in which case staying contacts do nothing; calling an empty std::function
    // would throw.
    std::function<void()> action;
    void OnCollisionStay(const Collision&) override {
        if (action) action();
    }
};

// Added and Destroyed change the listener between two steps. DestroyedByTheOtherSide does it from
// inside a handler, after the floor has heard the contact and before the ball's turn.
enum class ListenerChange { Added, Destroyed, DestroyedByTheOtherSide };

struct ListenerChangeCase {
    const char* name;
    ListenerChange change;
};

void PrintTo(const ListenerChangeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsListenerChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ListenerChangeCase> {};

// A ball resting on the floor hears a contact every step, through lists of its listeners kept
// from step to step: a listener added or destroyed is heard, or no longer heard, at the very
// next delivery, even one later in the same step.
TEST_P(PhysicsListenerChangeTest, ListenersChangedDuringAContactAreHeardAsTheyAreNow) {
    const ListenerChange change = GetParam().change;
    // Placed exactly at its resting height, so contact with the floor exists from the start and no
    // fall has to be waited for.
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    // In the Added case no recorder exists yet, so the first Enter goes unlogged and the later
    // count must come from Stay events alone.
    ContactRecorder* recorder = change == ListenerChange::Added ? nullptr : Record(ball->gameObject);
    // The floor (made first) hears each contact first; its listener is there from the start.
    StayAction* onFloor = floor->AddComponent<StayAction>();
    runtime.Advance(0.2);
    ASSERT_EQ(Count("ball:CollisionEnter:floor"), change == ListenerChange::Added ? 0 : 1);

    switch (change) {
        case ListenerChange::Added: Record(ball->gameObject); break;
        case ListenerChange::Destroyed: Destroy(recorder); break;
        case ListenerChange::DestroyedByTheOtherSide:
            // Takes the ball's listener away in the middle of the step's delivery.
            onFloor->action = [&recorder] {
                // The pointer is cleared because the floor's Stay fires again in the next step,
                // and the listener must be destroyed only once. It is captured by reference so
                // that the change persists between calls.
                if (recorder) Destroy(recorder);
                recorder = nullptr;
            };
            break;
    }
    events.clear();
    Step();
    // The log is not cleared between the two steps, so an added listener counts 1 and then 2,
    // while a destroyed one stays at 0 in both.
    EXPECT_EQ(Count("ball:CollisionStay:floor"), change == ListenerChange::Added ? 1 : 0);
    Step();
    EXPECT_EQ(Count("ball:CollisionStay:floor"), change == ListenerChange::Added ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsListenerChangeTest,
                         ::testing::Values(ListenerChangeCase{"Added", ListenerChange::Added},
                                           ListenerChangeCase{"Destroyed", ListenerChange::Destroyed},
                                           ListenerChangeCase{"DestroyedByTheOtherSide", ListenerChange::DestroyedByTheOtherSide}),
                         testutil::CaseName());

TEST_F(PhysicsTest, CollisionEnterCarriesTheOtherLayerAndImpactVelocity) {
    Rigidbody* ball = Ball("ball", {0, 2, 0});
    ball->gameObject->SetLayer(5);
    ContactRecorder* onBall = Record(ball->gameObject);
    ContactRecorder* onFloor = Record(floor);
    // The ball drops 1.5 units in about 0.55 s. The remaining time gives over twenty steps of
    // resting contact, comfortably above the ten Stay events asked for below.
    runtime.Advance(1.0);

    ASSERT_EQ(Count("floor:CollisionEnter:ball"), 1);
    ASSERT_EQ(Count("ball:CollisionEnter:floor"), 1);
    EXPECT_EQ(onFloor->lastEnter.Layer(), 5);
    EXPECT_EQ(onBall->lastEnter.Layer(), 9);
    EXPECT_EQ(onFloor->lastEnter.rigidbody, ball);
    EXPECT_EQ(onBall->lastEnter.rigidbody, nullptr) << "the floor is static";
    EXPECT_EQ(onBall->lastEnter.gameObject, floor);
    // A fall of 1.5 units hits at about sqrt(2 g h) = 5.4 units per second.
    EXPECT_NEAR(onBall->lastEnter.relativeVelocity.y, 5.4f, 0.3f);
    // Each side's record gives the other's velocity minus its own. The ball falls at -5.4 and the
    // floor stands still, so the ball reads 0 - (-5.4) = 5.4 and the floor reads -5.4.
    EXPECT_NEAR(onFloor->lastEnter.relativeVelocity.y, -5.4f, 0.3f);
    EXPECT_NEAR(onBall->lastEnter.normal.y, 1.0f, 1e-3f) << "pointing from the floor to the ball";
    EXPECT_NEAR(onBall->lastEnter.point.y, 0.0f, 0.05f);
    EXPECT_EQ(Count("ball:CollisionExit:floor"), 0);
    EXPECT_GE(Count("ball:CollisionStay:floor"), 10) << "resting contact lasts";
}

TEST_F(PhysicsTest, LayerMatrixStopsContactsAndLayerChangesApplyAtOnce) {
    // A rule for a pair of layers holds both ways round: it is set as (5, 9) and read back as (9,
    // 5). Other pairs keep colliding.
    physics.SetLayerCollision(5, 9, false);
    EXPECT_FALSE(physics.GetLayerCollision(9, 5));
    EXPECT_TRUE(physics.GetLayerCollision(4, 9));
    Rigidbody* ghost = Ball("ghost", {-3, 1, 0});
    ghost->gameObject->SetLayer(5);
    Rigidbody* ball = Ball("ball", {3, 1, 0});
    ball->gameObject->SetLayer(4);
    Record(ball->gameObject);
    runtime.Advance(1.0);
    EXPECT_LT(ghost->transform->Position().y, -1.0f) << "layer 5 falls through the floor";
    EXPECT_NEAR(ball->transform->Position().y, 0.5f, 0.02f);

    // Moving the resting ball to a layer that does not touch the floor ends the contact.
    events.clear();
    // Both objects stay in the world and only the rule between them changes, so an Exit is sent,
    // unlike when an object is deactivated or destroyed.
    ball->gameObject->SetLayer(5);
    runtime.Advance(0.5);
    EXPECT_EQ(Count("ball:CollisionExit:floor"), 1);
    EXPECT_LT(ball->transform->Position().y, -0.2f);
}

TEST_F(PhysicsTest, RaycastHonoursTheLayerMaskAndSkipsInactiveObjects) {
    // Each wall is 1 deep and centred at z, so a ray from the origin side meets its face at z -
    // 0.5: 2.5 for the near wall and 5.5 for the far one.
    auto wall = [](const char* name, float z, int layer) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform->SetPosition({0, 1, z});
        object->AddComponent<BoxCollider>(Vector3{2, 2, 1});
        return object;
    };
    GameObject* nearWall = wall("near", 3, 3);
    GameObject* farWall = wall("far", 6, 4);
    GameObject* zone = GameObject::Create("zone");
    zone->transform->SetPosition({0, 1, 1});
    zone->AddComponent<SphereCollider>(0.5f)->isTrigger = true;

    struct RayCase {
        // Bit n stands for layer n, so 1u << 4 sees only the far wall, and 1u << 7 matches nothing
        // in this scene.
        std::uint32_t mask;
        bool hitTriggers;
        const char* expect; ///< null for no hit
        float distance;
    };
    const RayCase cases[] = {
        {PhysicsWorld::ALL_LAYERS, true, "zone", 0.5f},
        {PhysicsWorld::ALL_LAYERS, false, "near", 2.5f},
        {1u << 4, false, "far", 5.5f},
        {1u << 7, true, nullptr, 0.0f},
    };
    for (const RayCase& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units and
        // not be scaled by it.
        bool found = physics.Raycast({0, 1, 0}, {0, 0, 2}, 100.0f, c.mask, &hit, c.hitTriggers);
        ASSERT_EQ(found, c.expect != nullptr) << "mask " << c.mask;
        // A miss has no hit data to compare, and its expected name is null.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->Name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    }
    // The hit pointer may be null when only the yes or no answer is wanted. The limit of 2 falls
    // short of the near wall's face at 2.5, and the nearer trigger is excluded.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 2.0f, PhysicsWorld::ALL_LAYERS, nullptr, false))
        << "beyond maxDistance";

    nearWall->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, PhysicsWorld::ALL_LAYERS, &hit, false));
    EXPECT_EQ(hit.gameObject, farWall);

    // A ground probe straight down finds the floor.
    ASSERT_TRUE(physics.Raycast({2, 5, 2}, Vector3::Down(), 10.0f, 1u << 9, &hit));
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

// The centres are 2 apart and the ball's radius is 0.5. With radius 0.5 the blast reaches only 1
// in sum and leaves a gap; with radius 2 the sum is 2.5 and they overlap.
TEST_F(PhysicsTest, SphereRadiusChangesTheOverlapAtRunTime) {
    GameObject* blast = GameObject::Create("blast");
    blast->transform->SetPosition({0, 2, 0});
    auto* sphere = blast->AddComponent<SphereCollider>(0.5f);
    sphere->isTrigger = true;
    Record(blast);
    Ball("ball", {2, 2, 0}, 0.5f, false);
    runtime.Advance(0.1);
    EXPECT_EQ(Count("blast:TriggerEnter:ball"), 0);

    std::vector<Collider*> found;
    // Finds only the blast, a trigger: the ball's near side is 1.5 away and the floor 2 below,
    // both outside 0.6.
    EXPECT_EQ(physics.OverlapSphere({0, 2, 0}, 0.6f, PhysicsWorld::ALL_LAYERS, found), 1);
    sphere->SetRadius(2.0f);
    EXPECT_NEAR(sphere->Bounds().Size().x, 4.0f, 1e-4f);
    // Emptied so that found[0] below belongs to the second query, which runs right after the
    // resize and before any further step.
    found.clear();
    EXPECT_EQ(physics.OverlapSphere({0, 2, 0}, 0.6f, PhysicsWorld::ALL_LAYERS, found), 1);
    EXPECT_EQ(found[0], sphere);
    runtime.Advance(0.1);
    EXPECT_EQ(Count("blast:TriggerEnter:ball"), 1);

    sphere->SetRadius(0.5f);
    runtime.Advance(0.1);
    EXPECT_EQ(Count("blast:TriggerExit:ball"), 1);

    // A pooled blast resized while inactive comes back at its new size.
    blast->SetActive(false);
    sphere->SetRadius(2.0f);
    blast->SetActive(true);
    runtime.Advance(0.1);
    // One Enter comes from the first growth and one from the return. The blast had shrunk and sent
    // its Exit before it was deactivated, so the two contacts are separate.
    EXPECT_EQ(Count("blast:TriggerEnter:ball"), 2);
}

TEST_F(PhysicsTest, TransformsMovedByGameCodeReachTheWorldAtTheNextStep) {
    GameObject* crate = GameObject::Create("crate");
    crate->transform->SetPosition({0, 0.5f, 3});
    crate->AddComponent<BoxCollider>();
    Rigidbody* ball = Ball("ball", {-5, 2, -5}, 0.5f, false);
    ball->SetVelocity({1, 0, 0});
    // This step puts both objects into the simulation at their first positions, so the changes
    // below are real moves and not part of the setup.
    Step();

    crate->transform->SetPosition({4, 0.5f, 3});
    ball->transform->SetPosition({0, 3, 0});
    Step();
    RaycastHit hit;
    // The crate's old place must be empty as well as its new one filled; the ball at height 3 is
    // clear of both rays.
    EXPECT_FALSE(physics.Raycast({0, 0.5f, 0}, {0, 0, 1}, 10.0f, PhysicsWorld::ALL_LAYERS, &hit));
    ASSERT_TRUE(physics.Raycast({4, 0.5f, 0}, {0, 0, 1}, 10.0f, PhysicsWorld::ALL_LAYERS, &hit));
    EXPECT_EQ(hit.gameObject, crate);
    // The step starts from the new position and adds one step of the kept velocity: 1 * 0.02 =
    // 0.02.
    EXPECT_NEAR(ball->transform->Position().x, 0.02f, 1e-4f) << "teleported, and it keeps its velocity";
    EXPECT_NEAR(ball->transform->Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(ball->Velocity().x, 1.0f, 1e-4f);
}

// Stepping from -3 by 1.2 gives -1.8, -0.6 and 0.6, so the shot would jump from one side of the
// wall to the other without touching it at the end of any step. Only a check along the path finds
// the hit.
TEST_F(PhysicsTest, FastSmallBodyDoesNotPassThroughAThinWall) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform->SetPosition({0, 2, 0});
    wall->AddComponent<BoxCollider>(Vector3{0.1f, 2, 2});
    Record(wall);
    Rigidbody* shot = Ball("shot", {-3, 2, 0}, 0.1f, false);
    shot->SetVelocity({60, 0, 0}); // 1.2 units a step, far more than the wall is thick
    runtime.Advance(0.3);
    EXPECT_LT(shot->transform->Position().x, 0.0f);
    EXPECT_EQ(Count("wall:CollisionEnter:shot"), 1);
}

TEST_F(PhysicsTest, FastBodyPassesThroughWhatItsLayerDoesNotTouch) {
    // The sweep that keeps fast bodies from tunnelling obeys the layer matrix like contacts do.
    physics.SetLayerCollision(3, 4, false);
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(4);
    wall->transform->SetPosition({0, 2, 0});
    wall->AddComponent<BoxCollider>(Vector3{0.1f, 2, 2});
    Record(wall);
    Rigidbody* shot = Ball("shot", {-3, 2, 0}, 0.1f, false);
    shot->gameObject->SetLayer(3);
    shot->SetVelocity({60, 0, 0});
    runtime.Advance(0.3);
    // 18 units of free flight from -3 end near x = 15, so passing 10 shows that the wall did not
    // even slow the shot.
    EXPECT_GT(shot->transform->Position().x, 10.0f);
    EXPECT_EQ(Count("wall:CollisionEnter:shot"), 0);
}

TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
    // An upright top is struck off-centre by a falling box and keeps standing; a body frozen in
    // height ignores gravity but still slides.
    Rigidbody* top = Ball("top", {0, 0.5f, 0});
    top->SetFreezeRotation(true);
    // A spin given after the freeze must not survive: the angular velocity is expected to be
    // exactly zero at the end.
    top->SetAngularVelocity({0, 0, 5});
    GameObject* box = GameObject::Create("box");
    // The offset of 0.4 makes the box strike beside the top's centre, which would tip a body that
    // was free to turn.
    box->transform->SetPosition({0.4f, 2.0f, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    Rigidbody* slider = Ball("slider", {3, 3, 3}, 0.5f);
    slider->constraints = RigidbodyConstraints::FreezePositionY;
    slider->SetVelocity({1, 0, 0});
    runtime.Advance(1.0);
    EXPECT_TRUE(top->transform->Rotation() == Quaternion::Identity());
    EXPECT_EQ(top->AngularVelocity(), Vector3::Zero());
    // Compared exactly: a frozen axis must not drift at all, even by a rounding error. Along x the
    // free slide is only checked within a tolerance.
    EXPECT_EQ(slider->transform->Position().y, 3.0f);
    EXPECT_NEAR(slider->transform->Position().x, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, ReactivatedBodyStartsAtItsTransformAtRest) {
    Rigidbody* ball = Ball("ball", {0, 3, 0}, 0.5f, false);
    ball->SetVelocity({3, 0, 0});
    runtime.Advance(0.2);
    ball->gameObject->SetActive(false);
    ball->transform->SetPosition({-2, 1, 0});
    ball->gameObject->SetActive(true);
    // The old velocity of 3 is dropped on reactivation itself, before another step runs.
    EXPECT_EQ(ball->Velocity(), Vector3::Zero());
    runtime.Advance(0.2);
    // Exact equality works because the body is at rest without gravity, so nothing may move it
    // from the position set while it was inactive.
    EXPECT_EQ(ball->transform->Position(), (Vector3{-2, 1, 0}));
}

TEST_F(PhysicsTest, ChildTriggerFollowsItsBodyAndReportsToBothObjects) {
    // A hero-like top: body and sphere on the root, an attack volume on a child.
    // Clear of the floor and without gravity, so that nothing but the push moves them.
    Rigidbody* hero = Ball("hero", {-4, 1, 0}, 0.5f, false);
    hero->SetFreezeRotation(true);
    GameObject* attack = GameObject::Create("attack", hero->transform);
    // The attack volume travels along z = 1 and the enemy sits at z = 1.5. The offset of 0.5 is
    // within their radii of 1 in sum, so they overlap, while the hero's own sphere at z = 0 is 1.5
    // away and misses.
    attack->transform->SetLocalPosition({0, 0, 1});
    attack->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
    Record(hero->gameObject);
    Record(attack);
    Rigidbody* enemy = Ball("enemy", {0, 1, 1.5f}, 0.5f, false);
    Record(enemy->gameObject);
    // The child has no Rigidbody of its own, so its collider belongs to the one on its parent,
    // already before the first step.
    EXPECT_EQ(attack->GetComponent<Collider>()->AttachedRigidbody(), hero);

    hero->SetVelocity({4, 0, 0});
    runtime.Advance(1.2);
    EXPECT_EQ(Count("attack:TriggerEnter:enemy"), 1);
    EXPECT_EQ(Count("hero:TriggerEnter:enemy"), 1) << "the body's object hears its parts";
    EXPECT_EQ(Count("enemy:TriggerEnter:attack"), 1);
    EXPECT_EQ(Count("hero:TriggerEnter:attack"), 0) << "parts of one body never meet";
    EXPECT_EQ(Count("enemy:CollisionEnter:hero"), 0) << "the hero's own sphere passes behind";
    EXPECT_NEAR(attack->transform->Position().x, hero->transform->Position().x, 1e-5f);
}

// Triggers on a body's children move with it as objects of their own. When the body goes they
// stay in the world where they are, and the next body takes them again; one destroyed on the way
// is simply gone from both.
TEST_F(PhysicsTest, ChildTriggersOutliveTheirBodyAndFollowTheNextOne) {
    Rigidbody* hero = Ball("hero", {-4, 1, 0}, 0.5f, false);
    std::vector<SphereCollider*> triggers;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("part", hero->transform);
        part->transform->SetLocalPosition({0, 0, 1.0f + static_cast<float>(i)});
        auto* trigger = part->AddComponent<SphereCollider>(0.3f);
        trigger->isTrigger = true;
        triggers.push_back(trigger);
    }
    Step();
    for (SphereCollider* trigger : triggers) EXPECT_EQ(trigger->AttachedRigidbody(), hero);
    // The middle trigger goes first, so the body's record of its parts must close a gap and still
    // hold the outer two.
    Destroy(triggers[1]->gameObject);
    Step();
    // Taken after the step that completes the destruction, so it counts the floor, the hero's own
    // sphere and the two remaining triggers.
    const int colliders = physics.ColliderCount();

    // Disables the Rigidbody component only. The object stays active, so its colliders remain in
    // the world without a body.
    hero->SetEnabled(false);
    Step();
    EXPECT_EQ(physics.ColliderCount(), colliders) << "the triggers stay, as static ones";
    EXPECT_EQ(triggers[0]->AttachedRigidbody(), nullptr);
    EXPECT_EQ(triggers[2]->AttachedRigidbody(), nullptr);
    // A ball rolled through the first one is heard there.
    Record(triggers[0]->gameObject);
    // The ball rolls along z = 1 at height 1, straight through the first trigger at x = -4, and
    // enters it after about 0.4 s. The parts share one name, but only this one is recorded, so the
    // count is unambiguous.
    Rigidbody* ball = Ball("ball", {-6, 1, 1}, 0.2f, false);
    ball->SetVelocity({4, 0, 0});
    runtime.Advance(1.0);
    EXPECT_EQ(Count("part:TriggerEnter:ball"), 1);

    hero->SetEnabled(true);
    Step();
    EXPECT_EQ(triggers[0]->AttachedRigidbody(), hero);
    EXPECT_EQ(triggers[2]->AttachedRigidbody(), hero);
    // Shows that the triggers really move with the body again, beyond merely naming it as theirs.
    hero->SetVelocity({4, 0, 0});
    runtime.Advance(0.5);
    EXPECT_NEAR(triggers[2]->transform->Position().x, hero->transform->Position().x, 1e-5f);
    // Going once more, with a trigger destroyed in the same frame, leaves nothing behind.
    Destroy(triggers[0]->gameObject);
    hero->SetEnabled(false);
    Step();
    // Only the surviving trigger is read here; triggers[0] has been destroyed and its pointer must
    // not be used.
    EXPECT_EQ(triggers[2]->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, CompoundBodyReportsWhichPartTouched) {
    // A dumbbell: the body on the root, its two capsules on children.
    GameObject* root = GameObject::Create("dumbbell");
    root->transform->SetPosition({0, 3, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    // The children are added after the body, so their colliders join a body that already exists.
    // Each capsule is 1 high, which makes the root rest at y = 0.5.
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::Create(x < 0 ? "left" : "right", root->transform);
        end->transform->SetLocalPosition({x, 0, 0});
        end->AddComponent<CapsuleCollider>(0.25f, 1.0f);
    }
    Record(root);
    Record(floor);
    runtime.Advance(1.5);
    EXPECT_NEAR(root->transform->Position().y, 0.5f, 0.02f) << "rests on the capsules' lower caps";
    EXPECT_EQ(Count("floor:CollisionEnter:left"), 1);
    EXPECT_EQ(Count("floor:CollisionEnter:right"), 1);
    // The root hears one Enter for each capsule, but both entries name the floor, since an entry
    // names the other side and not the part that touched.
    EXPECT_EQ(Count("dumbbell:CollisionEnter:floor"), 2);
}

// An upright top like the game's: its capsule stands on the object's origin, above it.
TEST_F(PhysicsTest, TopWithItsColliderAboveItsOriginRestsMovesAndTeleportsByItsOrigin) {
    GameObject* object = GameObject::Create("top");
    object->transform->SetPosition({0, 2, 0});
    auto* body = object->AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    // Height 2 centred 1 above the origin makes the capsule span 0 to 2, so at rest the origin
    // itself lies at floor level. A mix-up of the origin with the capsule's centre would show as
    // an error of 1 in height.
    object->AddComponent<CapsuleCollider>(0.5f, 2.0f, Vector3(0, 1, 0));
    // Checks three views of one place: the transform, the body's position and the shape as a ray
    // from above meets it. An ASSERT inside a lambda leaves only the lambda, so the test itself
    // goes on.
    auto expectAt = [&](Vector3 expected, const char* when) {
        EXPECT_NEAR(Vector3::Distance(object->transform->Position(), expected), 0.0f, 0.02f) << when;
        EXPECT_NEAR(Vector3::Distance(body->Position(), object->transform->Position()), 0.0f, 1e-4f) << when;
        RaycastHit hit;
        // The mask picks layer 0, where the top is, and leaves out the floor on layer 9, so a hit
        // can only be the capsule.
        ASSERT_TRUE(physics.Raycast(expected + Vector3(0, 5, 0), {0, -1, 0}, 10.0f, 1u << 0, &hit)) << when;
        EXPECT_NEAR(hit.point.y, expected.y + 2.0f, 0.02f) << when << ": the capsule's top";
    };
    runtime.Advance(1.5);
    expectAt({0, 0, 0}, "fallen onto the floor");
    body->MovePosition({2, 0, 0});
    Step();
    expectAt({2, 0, 0}, "moved");
    object->transform->SetPosition({-2, 0, 1});
    runtime.Advance(0.2);
    expectAt({-2, 0, 1}, "teleported");

    // Free to turn or kinematic, it keeps its place.
    body->SetFreezeRotation(false);
    // Several steps run after each switch, so a place that slips a little each step would show up
    // in the check.
    runtime.Advance(0.2);
    expectAt({-2, 0, 1}, "free to turn");
    body->SetFreezeRotation(true);
    body->SetKinematic(true);
    runtime.Advance(0.2);
    expectAt({-2, 0, 1}, "kinematic");
}

// Two identical runs of a pile-up give bit-identical placements.
TEST(PhysicsDeterminismTest, SameInputsGiveTheSameOutputs) {
    // Runtime and world are local to the lambda, so the second run starts from scratch and can
    // take over nothing from the first.
    auto run = [] {
        Runtime runtime;
        PhysicsWorld physics;
        runtime.AddSubsystem(&physics);
        GameObject* floor = GameObject::Create("floor");
        floor->transform->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vector3{14, 1, 14});
        std::vector<Rigidbody*> bodies;
        // Boxes and spheres alternate in a column 1.1 apart, with small shifts in x and z. The
        // shifts make the pile topple and collide in many ways, which gives differences in
        // processing order a chance to show.
        for (int i = 0; i < 12; ++i) {
            GameObject* object = GameObject::Create("b");
            object->transform->SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
            if (i % 2) {
                object->AddComponent<BoxCollider>(Vector3{0.8f, 0.8f, 0.8f});
            } else {
                object->AddComponent<SphereCollider>(0.45f);
            }
            bodies.push_back(object->AddComponent<Rigidbody>());
        }
        bodies[0]->AddExplosionForce(50.0f, {0, 0, 0}, 10.0f, 1.0f, ForceMode::Impulse);
        runtime.Advance(3.0);
        std::vector<float> out;
        for (Rigidbody* b : bodies) {
            Vector3 p = b->transform->Position();
            Quaternion q = b->transform->Rotation();
            // Position and rotation are copied out as plain floats, because the runtime and world
            // end with the lambda. Twelve bodies with seven values each give 84 numbers.
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance, since even a last-digit difference would mean the runs diverged.
    // A NaN would fail too, as it is not equal to itself.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

} // namespace
