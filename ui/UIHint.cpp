/*
 * Plays the hint layer's steps as pairs of Show and Hide over three canvas groups: move, attack
 * and banner. The charged strike and the swipe share the attack group with its caption, finger,
 * ring and icon, so starting one step's animation first stops the other's. Those loops are held in
 * Sequence fields and end through Forget, while the free finger's path and the group fades are
 * found by their target and killed with Tween::KillTarget. The Show methods switch on their own
 * group but not the layer's object, which the caller must have made active.
 */
#include "ui/UIHint.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using engine::CanvasGroup;
using engine::Sequence;
using engine::Tween;
using engine::TweenHandle;
using engine::UIImage;

namespace {

/// The group a picture fades through, or null for a single image that fades its own colour.
CanvasGroup* PictureGroup(const UIImage* picture) { return picture->gameObject->GetComponent<CanvasGroup>(); }

/// Colour white at the given alpha.
void SetPictureAlpha(UIImage* picture, float alpha) {
    // This resets the image's own alpha as well, so where a group exists only the group's alpha
    // dims the picture.
    picture->color = engine::Color::White();
    if (CanvasGroup* group = PictureGroup(picture))
        group->alpha = alpha;
    else
        picture->color.a = alpha;
}

// Has to choose between group and colour exactly as SetPictureAlpha does, or the starting value
// and the fade would act on different alphas.
TweenHandle FadePicture(UIImage* picture, float endAlpha, float duration) {
    if (CanvasGroup* group = PictureGroup(picture)) return group->TweenAlpha(endAlpha, duration);
    return picture->TweenFade(endAlpha, duration);
}

void SetScale(UIImage* picture, float scale) { picture->transform->SetLocalScale(engine::Vector3::One() * scale); }

TweenHandle ScalePicture(UIImage* picture, float endScale, float duration) {
    return Tween::Scale(picture->transform, endScale, duration);
}

/// A loop of the hint's animations: endless, restarting from its beginning, on real time, and
/// gone with the layer.
Sequence Looping(Sequence sequence, engine::GameObject* layer) {
    return sequence.SetLoops(-1, engine::LoopType::Restart).SetIgnoreTimeScale(true).SetLink(layer);
}

// The empty handle left behind is what HasRunningAnimation reads as stopped. It is also called on
// handles that were never filled.
void Forget(Sequence& sequence) {
    sequence.Kill();
    sequence = Sequence{};
}

// Tween::To works on an untyped target, so whatever is passed along with this pair must be an
// engine::RectTransform pointer. The z is read as 0 and dropped on writing.
engine::Vector3 GetAnchored(void* rect) {
    const engine::Vector2 p = static_cast<engine::RectTransform*>(rect)->anchoredPosition;
    return {p.x, p.y, 0.0f};
}
void SetAnchored(void* rect, engine::Vector3 p) { static_cast<engine::RectTransform*>(rect)->anchoredPosition = {p.x, p.y}; }

// Killing first also drops a fade-out still under way, whose callback would switch the group off
// again.
void FadeIn(CanvasGroup* group, float duration) {
    Tween::KillTarget(group);
    group->alpha = 0.0f;
    group->gameObject->SetActive(true);
    group->TweenAlpha(1.0f, duration);
}

} // namespace

void UIHint::ShowFreeMoveHint() {
    if (!freeMoveGroup || !freeFinger) return;
    FadeIn(freeMoveGroup, GROUP_FADE_DURATION);
    StartFreeFingerPath();
}

void UIHint::StartFreeFingerPath() {
    Tween::KillTarget(freeFinger);
    if (movePath.empty()) return;
    SetAnchored(freeFinger, movePath.front());
    float length = 0.0f;
    for (std::size_t i = 1; i < movePath.size(); ++i) length += (movePath[i] - movePath[i - 1]).Magnitude();
    // It also keeps the share below from dividing by zero.
    if (length <= 0.0f) return; // a path of one point: the finger rests there
    // Straight segments at one speed: each takes its share of the round's time.
    Sequence path = Tween::NewSequence();
    for (std::size_t i = 1; i < movePath.size(); ++i) {
        // Segments 300 and 100 units long get shares of 0.75 and 0.25, so they take 1.5 s and 0.5
        // s of the 2 s round.
        const float share = (movePath[i] - movePath[i - 1]).Magnitude() / length;
        path.Append(Tween::To(freeFinger, GetAnchored, SetAnchored, movePath[i], MOVE_PATH_DURATION * share)
                        .SetEase(engine::Ease::Linear));
    }
    // No field holds this sequence, so the target set here is the only way KillTarget can find and
    // stop it.
    Looping(path, freeFinger->gameObject).SetTarget(freeFinger);
}

void UIHint::HideFreeMoveHint() {
    if (!freeMoveGroup) return;
    Tween::KillTarget(freeMoveGroup);
    freeMoveGroup->TweenAlpha(0.0f, GROUP_FADE_DURATION).OnComplete([this] {
        // The finger keeps walking while the group fades and stops once nothing shows. HideAll
        // kills this fade before it completes, so it has to stop the finger itself.
        Tween::KillTarget(freeFinger);
        freeMoveGroup->gameObject->SetActive(false);
    });
}

// Both attack steps share one text widget, so the size changes along with the words.
void UIHint::ShowCaption(const HintCaption& caption) {
    if (!attackTextTips) return;
    attackTextTips->text = caption.text;
    if (engine::RectTransform* rect = attackTextTips->Rect()) rect->sizeDelta = caption.nativeSize;
}

void UIHint::ShowReleaseToAttackHint() {
    if (!attackHintGroup) return;
    FadeIn(attackHintGroup, GROUP_FADE_DURATION);
    ShowCaption(releaseText);
    StartReleaseTouchAnimation();
    StartAttackIconAnimation(true);
}

void UIHint::HideReleaseToAttackHint() {
    if (!attackHintGroup) return;
    Tween::KillTarget(attackHintGroup);
    attackHintGroup->TweenAlpha(0.0f, GROUP_FADE_DURATION);
    // The loops stop at once, so the pictures stand still while the group fades out around them.
    StopFingerAnimation();
    StopAttackIconAnimation();
}

void UIHint::ShowSwipeAttackHint() {
    if (!attackHintGroup) return;
    // Shown at once: the player has waited for it since the strike.
    Tween::KillTarget(attackHintGroup);
    attackHintGroup->alpha = 1.0f;
    attackHintGroup->gameObject->SetActive(true);
    ShowCaption(swipeText);
    StartSwipeAnimation();
    StartAttackIconAnimation(false);
}

// Both attack hints live in the same group, so one fade and the same stops serve for either.
void UIHint::HideSwipeAttackHint() { HideReleaseToAttackHint(); }

void UIHint::ShowCompleteHint() {
    if (!completeGroup || !completeText) return;
    FadeIn(completeGroup, COMPLETE_FADE_IN_DURATION);
    // A slide still running ends at the banner's place, which the new slide starts from.
    Tween::KillTarget(completeText, true);
    // With a home of 0 and a move of 250 the text starts at -250. A home read in the middle of a
    // slide, say at -100, would become the banner's place from then on.
    const float homeX = completeText->anchoredPosition.x;
    completeText->anchoredPosition.x = homeX - completeTextMoveX;
    completeText->TweenAnchorX(homeX, COMPLETE_SLIDE_DURATION)
        .SetDelay(COMPLETE_SLIDE_DELAY)
        .SetEase(engine::Ease::InOutBack);
}

// The fade-in and this fade both drive the same alpha, so delay has to be longer than the
// one-second fade-in; HintManager passes 5.
void UIHint::HideCompleteHint(float delay) {
    if (!completeGroup) return;
    // Not killing the fade-in: it ends long before this fade starts.
    completeGroup->TweenAlpha(0.0f, GROUP_FADE_DURATION).SetDelay(delay).OnComplete([this] {
        completeGroup->gameObject->SetActive(false);
        // This makes IsShown false; StartHints switches the object on again for a new run.
        gameObject->SetActive(false);
    });
}

void UIHint::StartReleaseTouchAnimation() {
    StopFingerAnimation();
    if (!finger || !touchPoint) return;
    // A finger pressing for a second, then lifting off the ring; 1.75 s a round.
    SetScale(finger, 1.0f);
    // Starting values are set before the loops are built, because every restart jumps back to
    // them.
    SetPictureAlpha(finger, 1.0f);
    // Each sequence loops by itself, so all four must add up to the same 1.0 + 0.25 + 0.5 s;
    // changing one alone would let finger and ring drift apart.
    _fingerScaling = Looping(Tween::NewSequence()
                                 .AppendInterval(1.0f)
                                 .Append(ScalePicture(finger, FINGER_UP_SCALE, 0.25f))
                                 .AppendInterval(0.5f), gameObject);
    _fingerFading = Looping(
        Tween::NewSequence().AppendInterval(1.0f).Append(FadePicture(finger, 0.5f, 0.25f)).AppendInterval(0.5f), gameObject);
    SetScale(touchPoint, 1.0f);
    SetPictureAlpha(touchPoint, 1.0f);
    _touchScaling = Looping(Tween::NewSequence()
                                .AppendInterval(1.0f)
                                .Append(ScalePicture(touchPoint, TOUCH_OFF_SCALE, 0.25f))
                                .AppendInterval(0.5f), gameObject);
    _touchFading = Looping(
        Tween::NewSequence().AppendInterval(1.0f).Append(FadePicture(touchPoint, 0.0f, 0.25f)).AppendInterval(0.5f), gameObject);
}

void UIHint::StartSwipeAnimation() {
    StopFingerAnimation();
    if (!finger || !touchPoint) return;
    engine::RectTransform* fingerRect = finger->Rect();
    engine::RectTransform* touchRect = touchPoint->Rect();
    if (!fingerRect || !touchRect) return;
    // A quick flick up and a slow return; the ring lights under the fingertip as it touches.
    // Every round lasts 1.75 s; the x positions stay where they are.
    SetScale(finger, FINGER_UP_SCALE);
    // The finger comes down from 0.8 to 0.9 s, stays pressed until 1.0, lifts until 1.3 and rests
    // until 1.75. The fades below follow the same times.
    _fingerScaling = Looping(Tween::NewSequence()
                                 .AppendInterval(0.8f)
                                 .Append(ScalePicture(finger, 1.0f, 0.1f))
                                 .AppendInterval(0.1f)
                                 .Append(ScalePicture(finger, FINGER_UP_SCALE, 0.3f))
                                 .AppendInterval(0.45f), gameObject);
    SetPictureAlpha(finger, 0.5f);
    _fingerFading = Looping(Tween::NewSequence()
                                .AppendInterval(0.8f)
                                .Append(FadePicture(finger, 1.0f, 0.1f))
                                .AppendInterval(0.1f)
                                .Append(FadePicture(finger, 0.5f, 0.3f))
                                .AppendInterval(0.45f), gameObject);
    fingerRect->anchoredPosition.y = fingerSwipeStartY;
    // The flick fills exactly the 0.1 s in which the finger is fully down, from 0.9 to 1.0 s. With
    // the defaults y goes from 40 to 290, waits for the lift to end at 1.3 s, and then takes 0.45
    // s to return.
    _fingerMoving = Looping(Tween::NewSequence()
                                .AppendInterval(0.9f)
                                .Append(fingerRect->TweenAnchorY(fingerSwipeStartY + fingerSwipeMoveY, 0.1f))
                                .AppendInterval(0.3f)
                                .Append(fingerRect->TweenAnchorY(fingerSwipeStartY, 0.45f)), gameObject);

    SetPictureAlpha(touchPoint, 0.0f);
    // Lit for the flick and gone again by 1.3 s, so the ring is not seen during the slow return.
    _touchFading = Looping(Tween::NewSequence()
                               .AppendInterval(0.8f)
                               .Append(FadePicture(touchPoint, 1.0f, 0.1f))
                               .AppendInterval(0.1f)
                               .Append(FadePicture(touchPoint, 0.0f, 0.3f))
                               .AppendInterval(0.45f), gameObject);
    SetScale(touchPoint, TOUCH_OFF_SCALE);
    _touchScaling = Looping(Tween::NewSequence()
                                .AppendInterval(0.8f)
                                .Append(ScalePicture(touchPoint, 1.0f, 0.1f))
                                .AppendInterval(0.1f)
                                .Append(ScalePicture(touchPoint, TOUCH_OFF_SCALE, 0.3f))
                                .AppendInterval(0.45f), gameObject);
    // With the defaults the ring starts at 40 + 36 = 76 and rises to 326. It travels as far as the
    // finger and at the same times, which keeps it 36 units above the finger's anchored point.
    const float touchY = fingerSwipeStartY + fingerToTouchOffsetY;
    touchRect->anchoredPosition.y = touchY;
    _touchMoving = Looping(Tween::NewSequence()
                               .AppendInterval(0.9f)
                               .Append(touchRect->TweenAnchorY(touchY + fingerSwipeMoveY, 0.1f))
                               .AppendInterval(0.3f)
                               .Append(touchRect->TweenAnchorY(touchY, 0.45f)), gameObject);
}

// Both finger animations call this first, since assigning over a handle whose loop still runs
// would leave that loop moving the picture with no handle to stop it by.
void UIHint::StopFingerAnimation() {
    Forget(_fingerFading);
    Forget(_fingerMoving);
    Forget(_fingerScaling);
    Forget(_touchFading);
    Forget(_touchMoving);
    Forget(_touchScaling);
}

void UIHint::StartAttackIconAnimation(bool charged) {
    StopAttackIconAnimation();
    if (!attackIcon || !attackIcon->Rect()) return;
    engine::RectTransform* icon = attackIcon->Rect();
    // The icon sinks while the hero charges and shoots up at the release.
    icon->anchoredPosition.y = attackIconDefaultY;
    Sequence moving = Tween::NewSequence();
    // The plain wait takes as long as the sinking does, so either form lasts 1.75 s and stays in
    // step with the icon's fade and the finger.
    if (charged)
        moving.Append(icon->TweenAnchorY(attackIconDefaultY + attackIconChargingY, 1.0f));
    else
        moving.AppendInterval(1.0f);
    // Both offsets count from the resting y, not from where the icon has sunk to: with the
    // defaults the charged icon goes from 0 to -50 to 750, the other from 0 to 500.
    moving.Append(icon->TweenAnchorY(attackIconDefaultY + (charged ? attackIconChargeMoveY : attackIconMoveY), 0.25f))
        .AppendInterval(0.5f);
    _attackIconMoving = Looping(moving, gameObject);
    SetPictureAlpha(attackIcon, 1.0f);
    // The icon fades during the same quarter second in which it shoots up, then stays invisible
    // for half a second, which hides the jump back to its resting place.
    _attackIconFading = Looping(
        Tween::NewSequence().AppendInterval(1.0f).Append(FadePicture(attackIcon, 0.0f, 0.25f)).AppendInterval(0.5f), gameObject);
}

void UIHint::StopAttackIconAnimation() {
    Forget(_attackIconFading);
    Forget(_attackIconMoving);
}

// Killing a group's fade also drops its completion callback, so the alpha and the active state are
// set by hand here.
void UIHint::HideAll() {
    StopFingerAnimation();
    StopAttackIconAnimation();
    if (freeFinger) Tween::KillTarget(freeFinger);
    for (CanvasGroup* group : {freeMoveGroup, attackHintGroup, completeGroup}) {
        if (!group) continue;
        Tween::KillTarget(group);
        group->alpha = 0.0f;
        group->gameObject->SetActive(false);
    }
    // Completed rather than just dropped, so the text lands in its place, which the next
    // ShowCompleteHint reads as the end of its slide.
    if (completeText) Tween::KillTarget(completeText, true);
    gameObject->SetActive(false);
}

namespace {
// Alpha counts as well as activity, because HideReleaseToAttackHint leaves its group active at
// zero alpha.
bool GroupShown(const CanvasGroup* group) { return group && group->gameObject->ActiveInHierarchy() && group->alpha > 0.0f; }
} // namespace

bool UIHint::IsShown() const { return gameObject->ActiveInHierarchy(); }
bool UIHint::IsFreeMoveHintShown() const { return GroupShown(freeMoveGroup); }
bool UIHint::IsAttackHintShown() const { return GroupShown(attackHintGroup); }
bool UIHint::IsCompleteHintShown() const { return GroupShown(completeGroup); }

const std::string& UIHint::AttackCaption() const {
    // The method returns a reference, so without a caption widget it needs a string that outlives
    // the call.
    static const std::string none;
    return attackTextTips ? attackTextTips->text : none;
}

bool UIHint::HasRunningAnimation() const {
    // Covers the held handles only: the free finger's path, the group fades and the banner's slide
    // may be running while this returns false.
    for (const Sequence* s : {&_attackIconFading, &_attackIconMoving, &_fingerFading, &_fingerMoving, &_fingerScaling,
                              &_touchFading, &_touchMoving, &_touchScaling})
        if (s->IsActive()) return true;
    return false;
}
