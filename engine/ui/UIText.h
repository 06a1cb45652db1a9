#pragma once
// A line of UTF-8 text (Chinese included) in its rect: size in canvas units, colour, alignment
// and an optional outline drawn beneath the glyphs.
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

enum class UITextAlign { Left, Center, Right };
enum class UITextVerticalAlign { Top, Middle, Bottom };

class UIText : public UIGraphic {
public:
    std::string text;
    float fontSize = 36.0f;
    UITextAlign alignment = UITextAlign::Center;
    UITextVerticalAlign verticalAlignment = UITextVerticalAlign::Middle;
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 2.0f; ///< canvas units

    UIText() { raycastTarget = false; } // a label never catches the pointer unless asked to

    /// Width of the text in canvas units.
    float PreferredWidth() const;

    void Append(UIDrawData& data, const RectTransform& rect, float alpha) override;
};

} // namespace engine
