// The enemy models: every enemy of a kind gets the same model, however many were built before it,
// and its model information names its own parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ModelInfo.h"
#include "content/EnemyCatalogue.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/EnemyType.h"
#include "tests/support/GameSceneFixture.h"

using engine::GameObject;

namespace {

/// What one part of a model is: its place in the tree, its placement and its look.
struct PartLook {
    std::string name;
    engine::Vector3 position;
    engine::Quaternion rotation;
    // Mesh and material are compared by address, so two parts match only when they share the same
    // asset; an equal copy built separately counts as a different look.
    const engine::Mesh* mesh;
    const engine::Material* material;
    int colorSlot;
    // Rotations are compared component by component with no tolerance, so even a quaternion with
    // all signs flipped, which is the same turn, counts as different.
    bool operator==(const PartLook& other) const {
        return name == other.name && position == other.position && rotation.x == other.rotation.x &&
               rotation.y == other.rotation.y && rotation.z == other.rotation.z && rotation.w == other.rotation.w &&
               mesh == other.mesh && material == other.material && colorSlot == other.colorSlot;
    }
};

// Visits only the direct children, in child order. The resulting lists are compared element by
// element, so the same parts in another order make two models differ.
std::vector<PartLook> Looks(const GameObject& model) {
    std::vector<PartLook> looks;
    for (const engine::Transform* child : model.transform->Children()) {
        const auto* renderer = child->gameObject->GetComponent<engine::MeshRenderer>();
        // A part without a renderer is still recorded, with null mesh and material and slot -1, so
        // that a missing or moved one shows up in the comparison.
        looks.push_back({std::string(child->gameObject->Name()), child->LocalPosition(), child->LocalRotation(),
                         renderer ? renderer->mesh : nullptr, renderer ? renderer->SharedMaterial() : nullptr,
                         renderer ? renderer->colorSlot : -1});
    }
    return looks;
}

class EnemyModelTest : public GameSceneFixture {};

TEST_F(EnemyModelTest, EveryEnemyOfAKindGetsTheSameModelAndItsInformationNamesItsOwnParts) {
    const std::vector<EnemyConfig> configs = content::EnemyConfigs();
    // The index into the configs is cast to EnemyType below, so the two counts must agree before
    // the loop starts.
    ASSERT_EQ(configs.size(), static_cast<std::size_t>(EnemyType::TotalCount));
    std::vector<std::vector<PartLook>> firstOfEachKind;
    for (std::size_t kind = 0; kind < configs.size(); ++kind) {
        const std::string kindName = ToString(static_cast<EnemyType>(kind));
        SCOPED_TRACE(kindName);
        std::vector<PartLook> first;
        for (int copy = 0; copy < 3; ++copy) {
            SCOPED_TRACE("copy " + std::to_string(copy));
            GameObject* model = Spawn(configs[kind].modelData.modelTemplate);
            EXPECT_EQ(model->Name(), "EnemyModel" + kindName);
            const std::vector<PartLook> looks = Looks(*model);
            // Two empty lists would compare equal, so a model without parts has to stop the test
            // here.
            ASSERT_FALSE(looks.empty());
            if (copy == 0) {
                first = looks;
            } else {
                EXPECT_TRUE(looks == first) << "a later enemy of the kind looks different from the first";
            }
            // The tinted parts, in the order they were built, are the ones the enemy recolours;
            // trims keep their own material and the shoot point draws nothing.
            const auto* info = model->GetComponent<ModelInfo>();
            ASSERT_NE(info, nullptr);
            std::vector<const engine::Renderer*> tinted;
            const engine::Transform* shootPoint = nullptr;
            for (const engine::Transform* child : model->transform->Children()) {
                const auto* renderer = child->gameObject->GetComponent<engine::MeshRenderer>();
                // Having no renderer is what marks the shoot point. If no such child exists,
                // shootPoint stays null and the model information must hold null too.
                if (!renderer) {
                    EXPECT_EQ(child->gameObject->Name(), "ShootPoint");
                    shootPoint = child;
                    continue;
                }
                EXPECT_NE(renderer->mesh, nullptr) << child->gameObject->Name();
                if (!renderer->SharedMaterial()) tinted.push_back(renderer);
            }
            // These are pointers into this very copy, so information still pointing at the
            // template's parts or at an earlier copy's fails here.
            EXPECT_EQ(std::vector<const engine::Renderer*>(info->renderers.begin(), info->renderers.end()), tinted);
            EXPECT_EQ(info->shootPoint, shootPoint);
        }
        // Compares with earlier kinds only, which covers each pair once: kind 2 is checked against
        // 0 and 1, and kind 0 against nothing.
        for (std::size_t other = 0; other < firstOfEachKind.size(); ++other)
            EXPECT_FALSE(first == firstOfEachKind[other]) << "looks like " << ToString(static_cast<EnemyType>(other));
        // Added after the loop above, or the kind would be compared with itself and fail.
        firstOfEachKind.push_back(first);
    }
}

} // namespace
