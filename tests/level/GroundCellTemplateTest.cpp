/*
 * Instantiates a ground cell from its template and checks it in two ways: by reading the bounds,
 * layers and components it comes with, and by running physics against its walls. The fixture hooks
 * a physics world into a runtime before it creates the cell, and the tests compare world-space
 * bounds with plus and minus half a cell, so they count on the cell standing at the origin. For
 * the physics check, probes are placed first, then the runtime advances, and only after that are
 * the walls each probe has noted compared with the cell's own wall objects.
 */
#include "content/GroundCellTemplate.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"
#include "level/GroundCell.h"
#include "level/GroundCellPathExtensions.h"
#include "level/MovementBlocker.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float HALF = content::GROUND_CELL_SIZE * 0.5f;

// Stands in for the hero: a kinematic ball of radius 0.5 on layer PLAYER that notes the walls
// it runs into.
class WallProbe : public engine::Component, public engine::PhysicsEvents {
public:
    // Only grows: nothing is taken out when the ball leaves a wall, so a size of 1 means exactly
    // one entry since the probe was made. The pointers are borrowed from the cell.
    std::vector<MovementBlocker*> entered;

    void OnTriggerEnter(engine::Collider& other) override {
        // Colliders without a MovementBlocker, such as the slab or another probe, are passed over
        // here.
        if (auto* wall = other.gameObject->GetComponent<MovementBlocker>()) entered.push_back(wall);
    }
};

class GroundCellTemplateTest : public ::testing::Test {
protected:
    GroundCellTemplateTest() {
        runtime.AddSubsystem(&physics);
        cellObject = engine::Instantiate(content::GroundCellTemplate());
        cell = cellObject->GetComponent<GroundCell>();
    }
    // Members die in reverse order, so physics goes before runtime. It has to be unhooked here,
    // while both still exist, or the runtime would outlive a subsystem it still refers to.
    ~GroundCellTemplateTest() override { runtime.RemoveSubsystem(&physics); }

    // Kinematic, so the ball stays where it is put instead of falling or being pushed. The
    // returned component belongs to its GameObject; the caller must not delete it.
    WallProbe* Probe(Vector3 position) {
        GameObject* object = GameObject::Create("Probe");
        object->SetLayer(Layers::PLAYER);
        object->transform->SetPosition(position);
        object->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        object->AddComponent<engine::SphereCollider>(0.5f);
        return object->AddComponent<WallProbe>();
    }

    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    GameObject* cellObject = nullptr;
    GroundCell* cell = nullptr;
};

TEST_F(GroundCellTemplateTest, SlabIsACellWideWithItsTopAtGroundLevel) {
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cellObject->Layer(), Layers::GROUND);
    auto* slab = cellObject->GetComponent<engine::BoxCollider>();
    ASSERT_NE(slab, nullptr);
    EXPECT_FALSE(slab->isTrigger);
    const engine::Aabb bounds = slab->Bounds();
    EXPECT_FLOAT_EQ(bounds.max.y, 0.0f);
    EXPECT_FLOAT_EQ(bounds.min.x, -HALF);
    EXPECT_FLOAT_EQ(bounds.max.x, HALF);
    EXPECT_FLOAT_EQ(bounds.min.z, -HALF);
    EXPECT_FLOAT_EQ(bounds.max.z, HALF);
    EXPECT_NE(cellObject->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
}

TEST_F(GroundCellTemplateTest, EveryWallIsAClosedTriggerAlongItsEdgePushingIntoTheCell) {
    // Indexed by the enum's value, so the order must stay that of GroundCellPath.
    const char* names[] = {"Up", "Down", "Left", "Right"};
    for (GroundCellPath path : GroundCellPathExtensions::AllPaths) {
        SCOPED_TRACE(names[static_cast<int>(path)]);
        GameObject* wall = cell->paths[static_cast<std::size_t>(path)];
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->Name(), names[static_cast<int>(path)]);
        EXPECT_EQ(wall->transform->Parent(), cellObject->transform);
        EXPECT_EQ(wall->Layer(), Layers::OUTSIDE);
        EXPECT_TRUE(cell->IsPathClosed(path));

        auto* trigger = wall->GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        auto* blocker = wall->GetComponent<MovementBlocker>();
        ASSERT_NE(blocker, nullptr);
        const Vector3 outward = GroundCellPathExtensions::ToVector3(path);
        EXPECT_NEAR(Vector3::Distance(blocker->PushingDirection(), -outward), 0.0f, 1e-5f);

        // The trigger reaches the edge from inside and spans the whole side.
        const engine::Aabb box = trigger->Bounds();
        // Which corner lies farther out depends on the side: for Left, outward is (-1, 0, 0) and
        // box.min gives +HALF, while for Right it is box.max. Taking the larger covers both.
        const float farEdge = std::max(Vector3::Dot(box.max, outward), Vector3::Dot(box.min, outward));
        EXPECT_NEAR(farEdge, HALF, 1e-4f);
        // The horizontal axis along the side. Its sign varies, for Right it is (0, 0, -1), hence
        // the abs below.
        const Vector3 along = Vector3::Cross(Vector3::Up(), outward);
        EXPECT_NEAR(std::abs(Vector3::Dot(box.Size(), along)), content::GROUND_CELL_SIZE, 1e-4f);
        EXPECT_LE(box.min.y, 0.0f);
        EXPECT_GE(box.max.y, 2.0f);
        EXPECT_NE(wall->GetComponentInChildren<engine::MeshRenderer>(), nullptr) << "a visible rim";
    }
}

// A hero-sized ball meets the wall of a closed side when it reaches the edge, and not in the
// middle of the cell or at a side that was opened.
TEST_F(GroundCellTemplateTest, AHeroAtAClosedEdgeTouchesItsWallOnly) {
    cell->MarkPathOpen(GroundCellPath::Left);
    struct Case {
        Vector3 position;
        GroundCellPath wallTouched;
        bool touches;
    };
    // With a radius of 0.5, a centre at HALF - 0.4 reaches 0.1 past the edge, and one at HALF -
    // 2.0 stops 1.5 short of it. The Left case stands as close as the touching ones, so only the
    // opened side can explain its empty list.
    const Case cases[] = {
        {{0, 0.5f, HALF - 0.4f}, GroundCellPath::Up, true},
        {{0, 0.5f, -HALF + 0.4f}, GroundCellPath::Down, true},
        {{HALF - 0.4f, 0.5f, 0}, GroundCellPath::Right, true},
        {{-HALF + 0.4f, 0.5f, 0}, GroundCellPath::Left, false},
        {{0, 0.5f, 0}, GroundCellPath::Up, false},
        {{0, 0.5f, HALF - 2.0f}, GroundCellPath::Up, false},
    };
    std::vector<WallProbe*> probes;
    for (const Case& c : cases) probes.push_back(Probe(c.position));
    runtime.Advance(0.1);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::vector<MovementBlocker*>& entered = probes[i]->entered;
        if (!cases[i].touches) {
            EXPECT_TRUE(entered.empty());
            continue;
        }
        // An ASSERT, because the next line reads entered[0].
        ASSERT_EQ(entered.size(), 1u);
        EXPECT_EQ(entered[0]->gameObject, cell->paths[static_cast<std::size_t>(cases[i].wallTouched)]);
    }
}

} // namespace
