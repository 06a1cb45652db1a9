#include "engine/ui/CanvasGroupExtensions.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroupExtensions::Show(CanvasGroup* group) {
    group->alpha = 1.0f;
    group->interactable = true;
    group->gameObject->SetActive(true);
}

void CanvasGroupExtensions::Hide(CanvasGroup* group) {
    group->gameObject->SetActive(false);
    group->alpha = 0.0f;
    group->interactable = false;
}

void CanvasGroupExtensions::ShowFadeIn(CanvasGroup* group, float duration, float delay,
                                       std::function<void()> onComplete) {
    group->alpha = 0.0f;
    group->interactable = false;
    group->gameObject->SetActive(true);
    group->TweenAlpha(1.0f, duration).SetDelay(delay).OnComplete([group, done = std::move(onComplete)] {
        group->interactable = true;
        if (done) done();
    });
}

void CanvasGroupExtensions::HideFadeOut(CanvasGroup* group, float duration, float delay) {
    group->alpha = 1.0f;
    group->interactable = false;
    group->TweenAlpha(0.0f, duration).SetDelay(delay).OnComplete([group] { group->gameObject->SetActive(false); });
}

} // namespace engine
