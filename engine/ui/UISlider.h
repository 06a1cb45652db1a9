#pragma once
// A bar showing a value 0..1: the fill rect's right anchor follows the value. The HUD's bars only
// show progress, so the slider takes no drags.
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class UISlider : public Component {
public:
    RectTransform* fillRect = nullptr;

    float Value() const { return _value; }
    void SetValue(float value);

private:
    float _value = 0.0f;
};

} // namespace engine
