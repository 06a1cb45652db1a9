#pragma once
// The in-game HUD as a UI tree: a canvas with the UI's event system, holding the level bar, the
// coin balance, the coin-units badge, the combo counter, the check-point tip, the centre panel of
// upgrade buttons, the skin button and the skin-progress card, the settings button and its panel;
// above them the skin page and the revive panel and, over everything, the cover between levels.
// Building it sets the UI manager's widget fields and joins the buttons to its handlers.
namespace engine {
class GameObject;
}
class UIManager;

namespace content {

/// Builds the HUD under a new root object and binds it to ui; returns the canvas object.
engine::GameObject* BuildHud(UIManager& ui);

} // namespace content
