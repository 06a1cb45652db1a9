/*
 * Writes a level number, a tint and a progress value into whichever widgets are set, each checked
 * on its own; level 4 reads "4" at the left, "5" at the right and "关卡 4" in the title.
 */
#include "ui/UILevelProgress.h"

#include <string>

#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

void UILevelProgress::UpdateLevel(int level) {
    if (currentLevel) currentLevel->text = std::to_string(level);
    if (nextLevel) nextLevel->text = std::to_string(level + 1);
    if (levelTitle) levelTitle->text = "关卡 " + std::to_string(level);
}

void UILevelProgress::SetTintColor(engine::Color tint) {
    for (engine::UIImage* image : {fill, leftBorder, rightBorder})
        if (image) image->color = tint;
}

void UILevelProgress::SetProgress(float progress) {
    if (progressBar) progressBar->SetValue(progress);
}
