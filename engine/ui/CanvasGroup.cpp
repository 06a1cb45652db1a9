/*
 * Fades a group's alpha with a tween that reads and writes the field through two accessors and is
 * linked to the group's object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/tween/Tween.h"

namespace engine {

namespace {
float GetAlpha(void* group) { return static_cast<CanvasGroup*>(group)->alpha; }
void SetAlpha(void* group, float alpha) { static_cast<CanvasGroup*>(group)->alpha = alpha; }
} // namespace

TweenHandle CanvasGroup::TweenAlpha(float endValue, float duration) {
    return Tween::To(this, GetAlpha, SetAlpha, endValue, duration).SetIgnoreTimeScale(true).SetLink(gameObject);
}

} // namespace engine
