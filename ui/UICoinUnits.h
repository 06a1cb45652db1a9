#pragma once
// The badge of the reward game: what each collected coin is worth ("x3"). The first update slides
// it in from the left and sets it pulsing; later ones only change the number.
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class UIText;
} // namespace engine

class UICoinUnits : public engine::Component {
public:
    static constexpr float SLIDE_DURATION = 0.25f; ///< seconds of real time
    static constexpr float PULSE_SCALE = 1.05f;
    static constexpr float PULSE_DURATION = 0.5f; ///< one way
    static constexpr float FADE_DURATION = 0.25f;

    engine::UIText* unitText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    void UpdateUnits(int units);
    /// The same with the text already made ("x" followed by the units).
    void ShowText(std::string_view text);
    void Hide();
    bool IsShown() const { return _isShown; }

protected:
    /// Keeps the place it was laid out at, where every slide ends, and waits hidden.
    void Awake() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
    float _originalX = 0.0f;
    bool _isShown = false;
};
