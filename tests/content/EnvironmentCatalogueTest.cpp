// The backdrops' tiled grids reach under the path as well as around it, so every piece of every
// backdrop, placed at its configured height, must stay under the ground's top: otherwise a
// volcano or a mushroom cap pokes through the cells and hides the fight.
#include "content/EnvironmentCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

TEST(EnvironmentCatalogueTest, NoBackdropPieceRisesThroughTheGround) {
    engine::Runtime runtime;
    const engine::Template templates[] = {content::WaterElementTemplate(),    content::IceElementTemplate(),
                                          content::ColumnElementTemplate(),   content::IslandsElementTemplate(),
                                          content::MushroomElementTemplate(), content::VolcanoElementTemplate(),
                                          content::FireWaterElementTemplate()};
    const std::vector<EnvironmentConfig> configs = content::EnvironmentConfigs();
    ASSERT_FALSE(configs.empty());
    std::vector<engine::Renderer*> renderers;
    int elementsSeen = 0;
    for (std::size_t tier = 0; tier < configs.size(); ++tier) {
        for (int i = 0; i < EnvironmentConfig::ELEMENT_COUNT; ++i) {
            const EnvironmentElement& element = configs[tier].Element(i);
            if (!element.enabled) continue;
            ++elementsSeen;
            engine::GameObject* copy = engine::Instantiate(templates[i]);
            copy->transform->SetPosition({0.0f, element.offsetY, 0.0f});
            renderers.clear();
            copy->GetComponentsInChildren<engine::Renderer>(renderers);
            ASSERT_FALSE(renderers.empty()) << templates[i].name;
            for (const engine::Renderer* renderer : renderers) {
                const engine::Bounds box = renderer->WorldBounds();
                EXPECT_LE(box.center.y + box.extents.y, content::BACKDROP_CEILING)
                    << "tier " << tier << ": " << templates[i].name << " / " << renderer->gameObject->Name();
            }
            engine::Destroy(copy);
        }
    }
    EXPECT_GE(elementsSeen, 7) << "every kind of element is shown by some tier";
}

} // namespace
