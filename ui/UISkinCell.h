#pragma once
// One cell of the skin page: the skin's preview, and on a locked skin a tint and the level that
// unlocks it. A press on an unlocked cell selects its skin; a locked cell ignores presses.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

struct SkinData;
class UISkinPage;

namespace engine {
class RectTransform;
class UIButton;
class UIImage;
class UIText;
} // namespace engine

class UISkinCell : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr; ///< taken from the cell's own object
    engine::UIImage* image = nullptr;               ///< the preview
    engine::UIText* unlockText = nullptr;           ///< shown on locked cells only
    UISkinPage* skinPage = nullptr;

    void SetSkinData(const SkinData& skin);
    void SetUnlocked();
    /// Tints the preview and shows "关卡 <level>", the level that unlocks the skin.
    void SetLocked(engine::Color lockedColor, int level);
    /// The cell's button: selects the skin unless the cell is locked (or holds no skin, as the
    /// placeholder after the last skin does).
    void Button_Select();

    const SkinData* Skin() const { return _skin; }
    bool IsLocked() const;

protected:
    void Awake() override;

private:
    const SkinData* _skin = nullptr;
    engine::UIButton* _button = nullptr;
};
