/*
 * Shows one skin and passes a press on it to the page. The page fills the cell with SetSkinData,
 * then calls SetUnlocked or SetLocked at each refresh; the lock is not stored but read back from
 * whether the unlock text is active.
 */
#include "ui/UISkinCell.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/SkinData.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "ui/UISkinPage.h"

void UISkinCell::Awake() {
    rectTransform = gameObject->GetComponent<engine::RectTransform>();
    _button = gameObject->GetComponent<engine::UIButton>();
    if (_button) _button->onClick.AddListener([this] { Button_Select(); });
}

void UISkinCell::SetSkinData(const SkinData& skin) {
    // Only the address is kept, so the skin must stay in place for as long as the cell uses it.
    _skin = &skin;
    if (image) image->sprite.color = skin.preview;
}

void UISkinCell::SetUnlocked() {
    if (image) image->color = engine::Color::White();
    if (unlockText) unlockText->gameObject->SetActive(false);
    if (_button) _button->interactable = true;
}

void UISkinCell::SetLocked(engine::Color lockedColor, int level) {
    // The tint goes on the image and the preview colour on its sprite, so locking and unlocking
    // never overwrite the preview.
    if (image) image->color = lockedColor;
    if (unlockText) {
        unlockText->text = "关卡 " + std::to_string(level);
        unlockText->gameObject->SetActive(true);
    }
    if (_button) _button->interactable = false;
}

bool UISkinCell::IsLocked() const { return unlockText && unlockText->gameObject->ActiveSelf(); }

void UISkinCell::Button_Select() {
    // The disabled button already keeps presses away; the text decides as well, so a cell whose
    // button was left enabled still cannot select a locked skin.
    if (IsLocked() || !_skin || !skinPage) return;
    skinPage->OnCellSelected(rectTransform, *_skin);
    if (AudioHub* audio = AudioHub::instance) audio->PlaySound(SoundEffectType::Pop, 0);
}
