#pragma once
// An image: its sprite (drawn in code) tinted by its colour, whole or radially filled (the
// count-down ring): fillAmount 0..1 of the turn, starting at fillOrigin and going clockwise or not.
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISprite.h"

namespace engine {

enum class UIImageType { Simple, RadialFilled };
enum class UIFillOrigin { Top, Right, Bottom, Left };

class UIImage : public UIGraphic {
public:
    static constexpr int CIRCLE_SEGMENTS = 48;   ///< segments of a full disc or ring
    static constexpr int CORNER_SEGMENTS = 6;    ///< segments of each rounded corner

    UISprite sprite;
    UIImageType type = UIImageType::Simple;
    float fillAmount = 1.0f;
    UIFillOrigin fillOrigin = UIFillOrigin::Top;
    bool fillClockwise = true;

    void Append(UIDrawData& data, const RectTransform& rect, float alpha) override;

    /// Tweens the fill amount on real time; the image is the kill target.
    TweenHandle TweenFill(float endValue, float duration);
};

} // namespace engine
