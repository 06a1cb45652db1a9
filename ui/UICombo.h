#pragma once
// The combo counter ("x12!") that pops in while the hero's combo is on fire, slowly fades to a
// ghost when no blow lands, and slides away when the combo ends.
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class UIText;
} // namespace engine

class UICombo : public engine::Component {
public:
    static constexpr float POP_START_SCALE = 0.8f;
    static constexpr float POP_DURATION = 0.25f; ///< seconds of real time
    static constexpr float FADED_ALPHA = 0.1f;   ///< what is left of it while no blow lands
    static constexpr float HIDE_DURATION = 0.25f;

    engine::UIText* number = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    float hideOffsetX = -300.0f;

    /// The text's scale a count pops to: bigger up to a count of 7.
    static float ScaleForCount(int count);
    void UpdateComboCount(int count);
    void Hide();
    bool IsVisible() const { return _visible; }

protected:
    void Awake() override;

private:
    bool _visible = false;
};
