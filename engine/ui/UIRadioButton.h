#pragma once
// A row of options with a handle under the chosen one; a click picks the nearest option, and the
// handle slides at one option's width per animationTime, on real time.
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class RectTransform;
class UIText;

class UIRadioButton : public UISelectable {
public:
    RectTransform* handle = nullptr;
    float itemWidth = 40.0f;
    float animationTime = 0.2f;
    Color onTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color offTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<UIText*> options;
    UIEvent<int> onSelectedChanged;

    void SetSelected(int index, bool animated);
    int Selected() const { return _selected; }
    /// Option centres in canvas units from the control's centre.
    const std::vector<float>& CenterX();

protected:
    void Awake() override;
    void OnClick(Vector2 screenPoint) override;

private:
    RectTransform* _rect = nullptr;
    std::vector<float> _centerX;
    int _selected = -1;
};

} // namespace engine
