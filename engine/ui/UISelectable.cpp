/*
 * Decides whether a widget takes presses, and has the event system drop its pointer to a widget
 * that is disabled or destroyed, which could otherwise dangle.
 */
#include "engine/ui/UISelectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

bool UISelectable::IsInteractable() const {
    if (!interactable) return false;
    const RectTransform* rect = gameObject->GetComponent<RectTransform>();
    // Without a rect, the widget's own flag decides alone.
    return !rect || rect->Interactable();
}

void UISelectable::OnDisable() { UIEventSystem::Forget(this); }
void UISelectable::OnDestroy() { UIEventSystem::Forget(this); }

} // namespace engine
