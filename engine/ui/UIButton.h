#pragma once
// A button: tints its target graphic with the colour of its state and raises onClick.
#include "engine/math/Color.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UIGraphic;

class UIButton : public UISelectable {
public:
    UIGraphic* targetGraphic = nullptr; ///< defaults to the graphic on the same object
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UIClickEvent onClick;

    Color StateColor() const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnClick(Vector2 screenPoint) override;
};

} // namespace engine
