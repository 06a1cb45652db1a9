// Cost of one physics step on a crowded cell: a 14 x 14 floor, a hero-like top (a sphere body
// with frozen rotation and an attack trigger on a child that sweeps through the crowd) and 100
// resting dynamic bodies that listen to their contacts. The same scene runs once through our
// layer and once in a bare Bullet world with the same settings; the ratio of the two times is
// what our layer costs over Bullet itself (goal: close to 1). Every body is kept awake so that
// the step does its full work each time.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

constexpr int GRID = 10;              ///< 10 x 10 bodies
constexpr float SPACING = 1.2f;       ///< world units between neighbours
constexpr float LANE_GAP = 0.6f;      ///< extra room each side of the hero's lane (along z = 0)
constexpr float BODY_RADIUS = 0.3f;
constexpr float HERO_RADIUS = 0.5f;
constexpr float ATTACK_RADIUS = 1.0f; ///< reaches into the two rows beside the hero's lane
constexpr float HERO_SPEED = 4.0f;    ///< units per second, back and forth along its lane
constexpr int HALF_PERIOD = 100;      ///< steps in one direction
constexpr int WARM_STEPS = 250;
constexpr float DT = 0.02f;

float BodyX(int i) { return (static_cast<float>(i % GRID) - (GRID - 1) * 0.5f) * SPACING; }
float BodyZ(int i) {
    int row = i / GRID;
    return (static_cast<float>(row) - (GRID - 1) * 0.5f) * SPACING + (row >= GRID / 2 ? LANE_GAP : -LANE_GAP);
}
/// The hero runs between the two middle rows, so only its attack volume meets the crowd.
constexpr float LANE_Z = 0.0f;
float HeroVelocityX(int step) { return (step / HALF_PERIOD) % 2 == 0 ? HERO_SPEED : -HERO_SPEED; }

class ContactCounter : public engine::Component, public engine::PhysicsEvents {
public:
    int contacts = 0;
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
    void OnCollisionStay(const engine::Collision&) override { ++contacts; }
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
};

void BM_PhysicsStepCrowdedCell(benchmark::State& state) {
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::Time::SetFixedDeltaTime(DT);

    engine::GameObject* floor = engine::GameObject::Create("floor");
    floor->transform->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>(engine::Vector3{14, 1, 14});

    engine::GameObject* heroObject = engine::GameObject::Create("hero");
    heroObject->transform->SetPosition({-4, HERO_RADIUS, LANE_Z});
    heroObject->AddComponent<engine::SphereCollider>(HERO_RADIUS);
    auto* hero = heroObject->AddComponent<engine::Rigidbody>();
    hero->SetFreezeRotation(true);
    heroObject->AddComponent<ContactCounter>();
    engine::GameObject* attack = engine::GameObject::Create("attack", heroObject->transform);
    attack->AddComponent<engine::SphereCollider>(ATTACK_RADIUS)->isTrigger = true;

    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < GRID * GRID; ++i) {
        engine::GameObject* object = engine::GameObject::Create("body");
        object->transform->SetPosition({BodyX(i), BODY_RADIUS, BodyZ(i)});
        object->AddComponent<engine::SphereCollider>(BODY_RADIUS);
        bodies.push_back(object->AddComponent<engine::Rigidbody>());
        object->AddComponent<ContactCounter>();
    }

    int step = 0;
    auto stepOnce = [&] {
        hero->SetVelocity({HeroVelocityX(step), 0, 0});
        for (engine::Rigidbody* body : bodies) body->WakeUp();
        physics.FixedStep();
        ++step;
    };
    for (int i = 0; i < WARM_STEPS; ++i) stepOnce();

    bench::AllocationScope allocations;
    for (auto _ : state) stepOnce();
    bench::ReportAllocations(state, allocations.Count());
    benchmark::DoNotOptimize(heroObject->GetComponent<ContactCounter>()->contacts);
}
BENCHMARK(BM_PhysicsStepCrowdedCell)->Unit(benchmark::kMicrosecond);

// The same scene in Bullet alone: what the world does for us, without tags, filters, transform
// sync or event delivery.
void BM_BareBulletStepCrowdedCell(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);

    btBoxShape floorShape(btVector3(7, 0.5f, 7));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&floor);

    // Damping as our layer sets it for the default angular drag of 0.05 at this step.
    const float angularDamping = 1.0f - std::pow(1.0f - 0.05f * DT, 1.0f / DT);
    auto makeBody = [&](btCollisionShape* shape, btVector3 position) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        body->setSleepingThresholds(0.05f, 0.05f);
        body->setDamping(0.0f, angularDamping);
        world.addRigidBody(body.get());
        return body;
    };

    btSphereShape heroShape(HERO_RADIUS);
    auto hero = makeBody(&heroShape, btVector3(-4, HERO_RADIUS, LANE_Z));
    hero->setAngularFactor(btVector3(0, 0, 0));
    btSphereShape attackShape(ATTACK_RADIUS);
    btCollisionObject attack;
    attack.setCollisionShape(&attackShape);
    attack.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    attack.forceActivationState(DISABLE_DEACTIVATION);
    attack.setWorldTransform(hero->getWorldTransform());
    world.addCollisionObject(&attack);

    btSphereShape bodyShape(BODY_RADIUS);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < GRID * GRID; ++i) bodies.push_back(makeBody(&bodyShape, btVector3(BodyX(i), BODY_RADIUS, BodyZ(i))));

    int step = 0;
    auto stepOnce = [&] {
        hero->setLinearVelocity(btVector3(HeroVelocityX(step), 0, 0));
        hero->activate(true);
        for (auto& body : bodies) body->activate(true);
        attack.setWorldTransform(hero->getWorldTransform());
        world.stepSimulation(DT, 0);
        ++step;
    };
    for (int i = 0; i < WARM_STEPS; ++i) stepOnce();

    bench::AllocationScope allocations;
    for (auto _ : state) stepOnce();
    bench::ReportAllocations(state, allocations.Count());
    benchmark::DoNotOptimize(hero->getWorldTransform());

    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeRigidBody(hero.get());
    world.removeCollisionObject(&attack);
    world.removeCollisionObject(&floor);
}
BENCHMARK(BM_BareBulletStepCrowdedCell)->Unit(benchmark::kMicrosecond);

} // namespace
