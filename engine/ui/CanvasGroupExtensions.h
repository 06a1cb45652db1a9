#pragma once
// The same show, hide and fades for every panel, all on real time.
#include <functional>

namespace engine {

class CanvasGroup;

class CanvasGroupExtensions {
public:
    static void Show(CanvasGroup* group);
    static void Hide(CanvasGroup* group);
    /// Starts transparent and not interactable; becomes interactable when fully shown, then calls onComplete.
    static void ShowFadeIn(CanvasGroup* group, float duration, float delay = 0.0f,
                           std::function<void()> onComplete = nullptr);
    /// Stops taking presses at once; deactivates the panel when faded out.
    static void HideFadeOut(CanvasGroup* group, float duration, float delay = 0.0f);
};

} // namespace engine
