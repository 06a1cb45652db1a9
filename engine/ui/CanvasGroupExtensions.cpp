#include "engine/ui/CanvasGroupExtensions.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
/// A new show or hide takes over from a fade still running on the group: left to finish, a
/// fade-out would switch off a panel shown again meanwhile, or a fade-in make a hidden one
/// take presses.
void StopFading(CanvasGroup* group) { Tween::KillTarget(group); }
} // namespace

void CanvasGroupExtensions::Show(CanvasGroup* group) {
    StopFading(group);
    group->alpha = 1.0f;
    group->interactable = true;
    group->gameObject->SetActive(true);
}

void CanvasGroupExtensions::Hide(CanvasGroup* group) {
    StopFading(group);
    group->gameObject->SetActive(false);
    group->alpha = 0.0f;
    group->interactable = false;
}

void CanvasGroupExtensions::ShowFadeIn(CanvasGroup* group, float duration, float delay,
                                       std::function<void()> onComplete) {
    StopFading(group);
    group->alpha = 0.0f;
    group->interactable = false;
    group->gameObject->SetActive(true);
    group->TweenAlpha(1.0f, duration).SetDelay(delay).OnComplete([group, done = std::move(onComplete)] {
        group->interactable = true;
        if (done) done();
    });
}

void CanvasGroupExtensions::HideFadeOut(CanvasGroup* group, float duration, float delay) {
    StopFading(group);
    group->alpha = 1.0f;
    group->interactable = false;
    group->TweenAlpha(0.0f, duration).SetDelay(delay).OnComplete([group] { group->gameObject->SetActive(false); });
}

} // namespace engine
