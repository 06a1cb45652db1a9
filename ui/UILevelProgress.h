#pragma once
// The level bar at the top of the HUD: the title "关卡 N", the level at its left end and the next
// at its right, the bar of defeated enemies between them, tinted with the level's theme colour.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class UIImage;
class UISlider;
class UIText;
} // namespace engine

class UILevelProgress : public engine::Component {
public:
    engine::UIText* currentLevel = nullptr;
    engine::UIText* nextLevel = nullptr;
    engine::UIText* levelTitle = nullptr;
    engine::UISlider* progressBar = nullptr;
    engine::UIImage* leftBorder = nullptr;
    engine::UIImage* rightBorder = nullptr;
    engine::UIImage* fill = nullptr;

    void UpdateLevel(int level);
    void SetTintColor(engine::Color tint);
    void SetProgress(float progress);
};
