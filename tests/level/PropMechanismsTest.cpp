// The pieces of prop sets at work in the game's scene, on a ground cell of their own away from
// any level: barrels that go off, the remote button, force fields, sliding boards, pits and
// lightning.
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "content/GroundCellTemplate.h"
#include "content/PropSetTemplates.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Layers.h"
#include "level/DeepSwallow.h"
#include "level/Explosive.h"
#include "level/ForceField.h"
#include "level/MovableBoard.h"
#include "level/MovingLightning.h"
#include "level/RemoteButton.h"
#include "level/RemoteResponder.h"
#include "presentation/FXManager.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

using engine::Vector3;

/// Far from the levels, so that nothing of a build touches what a test puts here.
const Vector3 YARD{400.0f, 0.0f, 400.0f};

// Counts the calls instead of acting on them, so a test can tell one press from two.
class CountingResponder : public RemoteResponder {
public:
    void Respond() override { ++responses; }
    int responses = 0;
};

class PropMechanismsTest : public LevelSceneFixture {
protected:
    // The cell's slab has its top at its origin's height, so whatever a test places at YARD stands
    // on solid ground. The frame lets the cell start before the test adds anything.
    PropMechanismsTest() {
        Spawn(content::GroundCellTemplate(), YARD);
        Frames(1);
    }

    /// A plain box body on layer, free of gravity.
    engine::Rigidbody* Body(int layer, Vector3 at, Vector3 size = Vector3::One()) {
        engine::GameObject* object = engine::GameObject::Create("Body " + std::to_string(layer));
        object->transform->SetPosition(at);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Raised by half the height, so that the position passed in is the middle of the box's
        // underside: a box 0.8 high placed at y = 0.1 spans 0.1 to 0.9.
        object->AddComponent<engine::BoxCollider>(size, Vector3(0.0f, size.y * 0.5f, 0.0f));
        object->SetLayer(layer);
        return body;
    }

    // Counts only the shows still active, so a caller has to look before an effect ends, or
    // compare with a count taken earlier.
    int ShowsOf(FXManager::FxKind kind) {
        int count = 0;
        for (const FXManager::FxShow* show : game.fxManager->ActiveShows()) count += show->kind == kind ? 1 : 0;
        return count;
    }

    // The Explosive is searched for from the spawned object downwards, so its gameObject need not
    // be the root of what was spawned.
    Explosive* Barrel(Vector3 at) { return Spawn(content::BarrelTemplate(), at)->GetComponentInChildren<Explosive>(); }
};

TEST_F(PropMechanismsTest, ABarrelRestingOnTheGroundStaysAndOneKnockedOntoItGoesOff) {
    struct Case {
        float dropHeight; ///< world units above the ground
        bool goesOff;
    };
    // At 0 the barrel only rests on the slab; from 1.5 units it lands with some speed. At a
    // gravity of 9.81 that fall takes about 0.55 s, well inside the 1.5 s given below.
    const Case cases[] = {{0.0f, false}, {1.5f, true}};
    for (const Case& c : cases) {
        Explosive* barrel = Barrel(YARD + Vector3(0.0f, c.dropHeight, 0.0f));
        const int before = ShowsOf(FXManager::FxKind::Explosion);
        Advance(1.5);
        // A barrel that has gone off is switched off, not destroyed, which is why it can still be
        // asked here.
        EXPECT_EQ(!barrel->gameObject->ActiveSelf(), c.goesOff) << "dropped from " << c.dropHeight;
        EXPECT_EQ(ShowsOf(FXManager::FxKind::Explosion) - before, c.goesOff ? 1 : 0) << "dropped from " << c.dropHeight;
        // Goes up to the root so that the whole spawned object is removed, and the frame after it
        // clears the yard for the next case.
        engine::Destroy(barrel->gameObject->transform->Root()->gameObject);
        Frames(1);
    }
}

TEST_F(PropMechanismsTest, AnEnemyOrAShotTouchingABarrelSetsItOffAndNothingElseDoes) {
    struct Case {
        int layer;
        bool goesOff;
    };
    // Size, speed and path are the same for each row, so the layer alone accounts for the
    // different results.
    const Case cases[] = {{Layers::ENEMY, true},   {Layers::PLAYER_PROJECTILE, true}, {Layers::ENEMY_PROJECTILE, true},
                          {Layers::PLAYER, false}, {Layers::DEAD, false},             {Layers::MOVABLE_PROP, false}};
    for (const Case& c : cases) {
        Explosive* barrel = Barrel(YARD);
        // Gives the barrel a few frames to settle before anything comes near it.
        Frames(5);
        // A gentle touch: only what touches it decides, not how hard.
        engine::Rigidbody* toucher = Body(c.layer, YARD + Vector3(-1.5f, 0.1f, 0.0f), Vector3(0.8f, 0.8f, 0.8f));
        // The toucher's leading face starts at x = -1.1 and, if nothing stops it, ends 1.5 units
        // further at +0.4, past the barrel's middle. A barrel that stays was therefore reached,
        // not missed.
        toucher->SetVelocity({1.0f, 0.0f, 0.0f});
        Advance(1.5);
        EXPECT_EQ(!barrel->gameObject->ActiveSelf(), c.goesOff) << "layer " << c.layer;
        engine::Destroy(barrel->gameObject);
        engine::Destroy(toucher->gameObject);
        Frames(1);
    }
}

TEST_F(PropMechanismsTest, AForceFieldDrivesCratesButNotTheHeroOrEnemiesAndOnlyWhileOn) {
    // Built inactive, as a template builds it, so that the field wakes with its volume set.
    engine::GameObject* fieldObject = engine::GameObject::Create("Field");
    fieldObject->SetActive(false);
    fieldObject->transform->SetPosition(YARD);
    fieldObject->transform->SetEulerAngles({0.0f, 90.0f, 0.0f}); // drives along +x
    // Covers 6 units either way from YARD, so all four bodies below, at x = -4 and z between -5
    // and 3, start inside it. The base is square, so the quarter turn doesn't change what it
    // covers.
    auto* volume = fieldObject->AddComponent<engine::BoxCollider>(Vector3(12.0f, 3.0f, 12.0f), Vector3(0.0f, 1.5f, 0.0f));
    volume->isTrigger = true;
    fieldObject->SetLayer(content::FORCE_FIELD_LAYER);
    auto* field = fieldObject->AddComponent<ForceField>();
    field->fieldCollider = volume;
    field->forcePower = 20.0f;
    // Only now does the field wake, with its collider and power already assigned.
    fieldObject->SetActive(true);

    engine::GameObject* crate = Spawn(content::CrateTemplate(content::CRATE_SIZE, content::CRATE_MASS), YARD + Vector3(-4.0f, 0.0f, 0.0f));
    auto* crateBody = crate->GetComponentInChildren<engine::Rigidbody>();
    engine::GameObject* heavy = Spawn(content::CrateTemplate(content::HEAVY_CRATE_SIZE, content::HEAVY_CRATE_MASS),
                                      YARD + Vector3(-4.0f, 0.0f, 3.0f));
    auto* heavyBody = heavy->GetComponentInChildren<engine::Rigidbody>();
    engine::Rigidbody* enemy = Body(Layers::ENEMY, YARD + Vector3(-4.0f, 0.0f, -3.0f));
    engine::Rigidbody* hero = Body(Layers::PLAYER, YARD + Vector3(-4.0f, 0.0f, -5.0f));
    // Runs with the field still off: it shows that nothing is driven before a press, and lets the
    // crates settle.
    Advance(0.5);
    EXPECT_FALSE(volume->Enabled()) << "off until a press";
    EXPECT_NEAR(crateBody->Position().x, YARD.x - 4.0f, 0.05f);

    // Taken after the settling time, so that only movement caused by the field counts.
    const Vector3 enemyStart = enemy->Position();
    const Vector3 heroStart = hero->Position();
    field->Respond();
    Advance(0.5);

    // The same acceleration whatever the mass: 20 x 0.5^2 / 2 = 2.5 units, less the crates' drag.
    EXPECT_GT(crateBody->Position().x - (YARD.x - 4.0f), 1.5f);
    // The same bound as for the light crate on purpose: if the push were divided by the mass, the
    // two would cover different distances. The bound of 1.5 leaves a full unit of the ideal 2.5
    // for drag.
    EXPECT_GT(heavyBody->Position().x - (YARD.x - 4.0f), 1.5f);
    // Both bodies stand inside the volume and aren't kinematic, so it is the field that must spare
    // them.
    EXPECT_NEAR((enemy->Position() - enemyStart).Magnitude(), 0.0f, 0.01f);
    EXPECT_NEAR((hero->Position() - heroStart).Magnitude(), 0.0f, 0.01f);
    // Brings the time since the press to 2.5 s, which has to be longer than the field's life time.
    Advance(2.0);
    EXPECT_FALSE(volume->Enabled()) << "off again a life time after the press";
}

TEST_F(PropMechanismsTest, APitRemovesAnEnemyAsAFallAndTakesPropsAway) {
    // A built level supplies a real enemy that the manager knows of, so that the manager's counts
    // can be checked too.
    Build(2);
    Enemy* enemy = Enemies().CurrentEnemies().front();
    // Turns false once the enemy is destroyed. The raw pointer must not be used after the frames
    // below, which is why the pit's position is copied from it first.
    const engine::Ref<Enemy> watched(enemy);
    engine::GameObject* pit = engine::GameObject::Create("Pit");
    pit->transform->SetPosition(enemy->transform->Position());
    pit->AddComponent<engine::BoxCollider>(Vector3(3.0f, 1.0f, 3.0f), Vector3(0.0f, 0.5f, 0.0f))->isTrigger = true;
    pit->SetLayer(content::PIT_LAYER);
    pit->AddComponent<DeepSwallow>();
    // Read before any frame runs, while the pit has not yet had a chance to take anyone.
    const int enemiesBefore = Enemies().CurrentEnemyCount();
    Frames(3);
    EXPECT_FALSE(watched) << "the enemy is removed";
    // Its neighbours in the pit go with it, each counted as defeated.
    EXPECT_EQ(Enemies().defeatedEnemyCount, enemiesBefore - Enemies().CurrentEnemyCount());

    engine::GameObject* crate = Spawn(content::CrateTemplate(content::CRATE_SIZE, content::CRATE_MASS), pit->transform->Position());
    Frames(3);
    // The true lets the search include inactive objects; without it the body that the pit has
    // switched off would not be found.
    EXPECT_FALSE(crate->GetComponentInChildren<engine::Rigidbody>(true)->gameObject->ActiveSelf());
}

TEST_F(PropMechanismsTest, APitLogsAnEnemyBodyWithoutItsEnemyAndCarriesOn) {
    engine::GameObject* pit = engine::GameObject::Create("Pit");
    pit->transform->SetPosition(YARD);
    pit->AddComponent<engine::BoxCollider>(Vector3(3.0f, 1.0f, 3.0f), Vector3(0.0f, 0.5f, 0.0f))->isTrigger = true;
    pit->SetLayer(content::PIT_LAYER);
    pit->AddComponent<DeepSwallow>();
    // Has to exist before the frames run, since the pit logs as soon as it meets the body.
    engine::ScopedLogCapture log;
    // On the enemy layer but with no Enemy component, so the pit's lookup fails. It must then
    // report this under its own name and leave the body active.
    engine::Rigidbody* impostor = Body(Layers::ENEMY, YARD);
    Frames(3);
    EXPECT_TRUE(log.Contains("Failed to find the component Enemy: Pit"));
    EXPECT_TRUE(impostor->gameObject->ActiveSelf());
}

TEST_F(PropMechanismsTest, TheHeroPressesAButtonWhichMakesItsRespondersActOnceUnlessReusable) {
    for (bool oneTime : {true, false}) {
        SCOPED_TRACE(oneTime ? "one-time" : "reusable");
        engine::GameObject* button = Spawn(content::RemoteButtonTemplate(), YARD);
        auto* remote = button->GetComponent<RemoteButton>();
        remote->oneTimeUse = oneTime;
        auto* responder = engine::GameObject::Create("Responder")->AddComponent<CountingResponder>();
        auto* other = engine::GameObject::Create("Responder")->AddComponent<CountingResponder>();
        // Two responders, so that a button which serves only the first in its list is caught.
        remote->responders = {responder, other};
        // A used one-time button is destroyed during the test, so its presence is asked of this
        // reference and not of the raw pointer.
        const engine::Ref<engine::GameObject> watched(button);

        // A crate sliding over it presses nothing: the button is for the hero.
        engine::Rigidbody* crate = Body(Layers::MOVABLE_PROP, YARD);
        Frames(3);
        EXPECT_EQ(responder->responses, 0);
        engine::Destroy(crate->gameObject);

        // Starts 5 units off, clear of the button, so that the first press comes from the loop and
        // not from where the hero was created.
        engine::Rigidbody* hero = Body(Layers::PLAYER, YARD + Vector3(0.0f, 0.0f, -5.0f));
        Frames(2);
        for (int press = 0; press < 2; ++press) {
            // Each press is a full visit, on and then off again. Without the step away the second
            // round would bring no new entry, and the reusable button could not reach 2.
            hero->transform->SetPosition(YARD);
            Advance(0.2);
            hero->transform->SetPosition(YARD + Vector3(0.0f, 0.0f, -5.0f));
            Advance(0.2);
        }
        const int expected = oneTime ? 1 : 2;
        EXPECT_EQ(responder->responses, expected);
        EXPECT_EQ(other->responses, expected);
        // Leaves time for the used button to go; the presses themselves take only 0.8 s.
        Advance(4.0);
        EXPECT_EQ(static_cast<bool>(watched), !oneTime) << "a used one-time button is gone";
        // The one-time button is already gone, and destroying it again would go through a dangling
        // pointer.
        if (watched) engine::Destroy(button);
        engine::Destroy(hero->gameObject);
        Frames(1);
    }
}

TEST_F(PropMechanismsTest, ABoardSlidesByItsOffsetOnTheFirstPressOnly) {
    engine::GameObject* board = engine::GameObject::Create("Board");
    board->transform->SetPosition(YARD);
    auto* slide = board->AddComponent<MovableBoard>();
    slide->moveOffset = {0.0f, 0.0f, -6.0f};
    slide->Respond();
    Advance(0.5);
    // A press that added the offset again would carry the board to z = -12, and one that started
    // over from where it is would overshoot too. The final check wants exactly -6.
    slide->Respond();
    Advance(1.0);
    EXPECT_TRUE(slide->HasMoved());
    EXPECT_NEAR((board->transform->Position() - (YARD + Vector3(0.0f, 0.0f, -6.0f))).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(PropMechanismsTest, ABoardOnAKinematicBodySweepsWhatStandsInItsWay) {
    engine::GameObject* board = engine::GameObject::Create("Board");
    // Kept inactive until body, collider and offset are in place, so that the board wakes fully
    // set up.
    board->SetActive(false);
    board->transform->SetPosition(YARD + Vector3(0.0f, 0.0f, 5.0f));
    board->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    board->AddComponent<engine::BoxCollider>(Vector3(8.0f, 1.2f, 0.6f), Vector3(0.0f, 0.6f, 0.0f));
    auto* slide = board->AddComponent<MovableBoard>();
    slide->moveOffset = {0.0f, 0.0f, -8.0f};
    board->SetActive(true);
    // Stands at z = 2, between the board's start at 5 and its end at 5 - 8 = -3, so the board has
    // to meet it on the way.
    engine::Rigidbody* enemy = Body(Layers::ENEMY, YARD + Vector3(0.0f, 0.0f, 2.0f));
    Frames(2);
    slide->Respond();
    Advance(1.5);
    EXPECT_NEAR(board->transform->Position().z, YARD.z - 3.0f, 1e-3f);
    // Shoved ahead of the board rather than passed through.
    EXPECT_LT(enemy->Position().z, YARD.z - 3.0f);
}

TEST_F(PropMechanismsTest, LightningStrikesAtOnceAndThenEveryInterval) {
    engine::GameObject* emitter = engine::GameObject::Create("Emitter");
    emitter->transform->SetPosition(YARD);
    emitter->AddComponent<MovingLightning>()->interval = 0.25f;
    // 0.6 lies clear of both the third strike at 0.5 and a fourth at 0.75, so small differences in
    // frame timing don't change the count.
    Advance(0.6); // strikes near 0, 0.25 and 0.5 s
    // Counts strikes by what is still showing, so the first one must last until now to be
    // included.
    EXPECT_EQ(ShowsOf(FXManager::FxKind::Lightning), 3);
    for (const FXManager::FxShow* show : game.fxManager->ActiveShows())
        if (show->kind == FXManager::FxKind::Lightning) {
            // The emitter never moves here, so each strike has to be exactly at its position.
            EXPECT_EQ(show->position, YARD);
        }
}

} // namespace
