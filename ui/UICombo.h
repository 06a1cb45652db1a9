#pragma once
// The combo counter ("x12!") that pops in while the hero's combo is on fire, slowly fades to a
// ghost when no blow lands, and slides away when the combo ends. Behind it burns the combo
// fire, a particle effect placed once, when the counter first shows, at the world point the UI
// camera sees behind matchRect, comboFireZ units deep. The game draws every effect through its
// main camera, so that is the UI camera unless one is given, and the fire rides in the camera's
// frame: it stays behind the counter however the camera follows the hero.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class CanvasGroup;
class ParticleSystem;
class RectTransform;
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
    engine::Ref<engine::ParticleSystem> comboFire;
    engine::Ref<engine::Camera> uiCamera;      ///< unset: the main camera
    engine::RectTransform* matchRect = nullptr; ///< the rect the fire burns behind
    float comboFireZ = 15.0f;                   ///< world units in front of the camera

    /// The text's scale a count pops to: bigger up to a count of 7.
    static float ScaleForCount(int count);
    void UpdateComboCount(int count);
    void Hide();
    bool IsVisible() const { return _visible; }

protected:
    void Awake() override;

private:
    void PlaceComboFire();

    bool _visible = false;
    bool _firePlaced = false;
};
