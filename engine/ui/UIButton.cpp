/*
 * Copies the button's state colour into its graphic's tint in LateUpdate, replacing a tint set
 * earlier in the frame, and passes clicks on to the onClick listeners.
 */
#include "engine/ui/UIButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void UIButton::Start() {
    if (!targetGraphic) targetGraphic = gameObject->GetComponent<UIGraphic>();
}

Color UIButton::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return _pressed ? pressedColor : normalColor;
}

void UIButton::LateUpdate() {
    if (targetGraphic) targetGraphic->stateTint = StateColor();
}

void UIButton::OnClick(Vector2) { onClick.Invoke(); }

} // namespace engine
