#pragma once
// The tutorial's hint layer as a UI tree: the move hint (a finger walking its loop, over a dotted
// trail, with its caption), the attack hints (a finger over a touch ring, the strike badge and
// the caption of the step) and the closing banner. It lies on the HUD's canvas under every HUD
// widget and panel, and lets the pointer through everywhere: the hero's drags start on it.
namespace engine {
class Transform;
}
class UIHint;

namespace content {

/// Builds the hint layer, put away, as the first child of the canvas; returns its UIHint.
UIHint* BuildHintLayer(engine::Transform* canvas);

} // namespace content
