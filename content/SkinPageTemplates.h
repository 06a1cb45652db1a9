#pragma once
// The UI trees of the skin page and the skin-progress card, drawn in code on the UI toolkit.
// The HUD builds both under its canvas, then calls, in its Init:
//   progress->InitProgress(skinManager->SkinUnlockProgressForLevel(completedLevel));
//   page.page->Init(skinManager);
// and later page.page->Show(...), page.page->Hide(), progress->Show(p), progress->Hide().
#include "engine/scene/Template.h"

class UISkinPage;
class UISkinProgress;

namespace engine {
class Transform;
class UIButton;
} // namespace engine

namespace content {

/// What the HUD wires: the page, and its close button (whose click the HUD handles: it fades the
/// page out and has the hero put on the selected skin).
struct SkinPageViews {
    UISkinPage* page = nullptr;
    engine::UIButton* closeButton = nullptr;
};

/// One cell: a 200 x 200 rounded panel with the preview (a disc in the skin's colour) and the
/// unlock text; it carries the UISkinCell.
engine::Template SkinCellTemplate();
/// The full-screen page under the canvas, with its cell template, selection frame, placeholder
/// cell and close button.
SkinPageViews BuildSkinPage(engine::Transform& canvas);
/// The card, under the canvas, in the upper right of the screen.
UISkinProgress* BuildSkinProgress(engine::Transform& canvas);

} // namespace content
