#pragma once
// The card shown after a won level: the preview of the next skin, a bar and a percentage that
// run to the new progress. It slides in from the right, then pulses until it is hidden. Every
// part of its animation runs on real time, so the bar and the text stay in step under slow motion.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

struct SkinUnlockProgress;

namespace engine {
class CanvasGroup;
class RectTransform;
class UIImage;
class UISlider;
class UIText;
} // namespace engine

class UISkinProgress : public engine::Component {
public:
    static constexpr float SLIDE_DURATION = 0.5f;  ///< seconds of real time
    static constexpr float BAR_DELAY = 0.5f;       ///< seconds of real time before the bar moves
    static constexpr float TEXT_DURATION = 2.0f;   ///< seconds of real time for the percentage
    static constexpr float PULSE_SCALE = 1.05f;
    static constexpr float PULSE_DURATION = 0.5f;  ///< seconds of real time, one way
    static constexpr float FADE_DURATION = 0.25f;  ///< seconds of real time

    engine::UIImage* skinPreview = nullptr;
    engine::UISlider* progressBar = nullptr; ///< 0..1
    engine::UIText* percentage = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    /// Shows the progress at once, without animation; nothing when no skin is left to unlock.
    void InitProgress(const SkinUnlockProgress& progress);
    /// Slides the card in and runs the bar and the percentage from where they are to the progress.
    void Show(const SkinUnlockProgress& progress);
    /// Stops the animation and fades the card out.
    void Hide();
    /// "<n>%" with n the whole number nearest to progress x 100, an exact half going to the even one.
    void UpdateProgressText(float progress);
    /// Counts the percentage from one value to the other over TEXT_DURATION, in either direction.
    engine::Routine AnimateProgressText(float from, float to);
    void OnProgressComplete();

    float OriginalX() const { return _originalX; }

protected:
    void Awake() override;

private:
    void Record();
    void KillTweens();

    engine::RectTransform* _rectTransform = nullptr;
    float _originalX = 0.0f;
    bool _recorded = false;
    bool _showing = false;       ///< Show is activating the card: it must not deactivate itself
    int _shownPercent = -1;      ///< the number in the text, so the text changes only with it
    engine::RoutineHandle _textRoutine;
};
