#pragma once
// A two-state switch: the state image shows the on or off sprite and the handle sits right (on)
// or left (off) of the centre, sliding there on real time.
#include "engine/ui/UISprite.h"

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class UIImage;

class UIToggleButton : public Component {
public:
    UIImage* stateColor = nullptr;
    UISprite onColor;
    UISprite offColor;
    RectTransform* handle = nullptr;
    float handleOffsetX = 40.0f;
    float animationTime = 0.2f;

    void SetOn(bool onState, bool animated);
};

} // namespace engine
