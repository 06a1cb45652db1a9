/*
 * Measures a text and draws it as a single line of glyph quads from the shared atlas. Append
 * scales atlas pixels to screen pixels, finds the starting pen and baseline from the alignments,
 * then walks the UTF-8 text and moves the pen by each glyph's advance. Nothing wraps or clips, so
 * a long text runs past its rect.
 */
#include "engine/ui/UIText.h"

#include "engine/render/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawData.h"
#include "engine/ui/UIFont.h"

namespace engine {

float UIText::PreferredWidth() const {
    // The atlas measures at its own pixel height: 120 atlas pixels at font size 24 are 120 * 24 /
    // 48 = 60 canvas units.
    return UIFont::Atlas().MeasureWidth(text) * fontSize / static_cast<float>(UIFont::PIXEL_HEIGHT);
}

void UIText::Append(UIDrawData& data, const RectTransform& rect, float alpha) {
    FontAtlas& font = UIFont::Atlas();
    if (text.empty() || !font.HasFont()) return;
    const Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    const float k = rect.PixelsPerUnit();
    const float s = fontSize * k / static_cast<float>(UIFont::PIXEL_HEIGHT); // screen pixels per atlas pixel
    const UIScreenRect& r = rect.WorldRect();
    const float width = font.MeasureWidth(text) * s;
    float pen = r.min.x;
    if (alignment == UITextAlign::Center) pen = r.Center().x - width * 0.5f;
    else if (alignment == UITextAlign::Right) pen = r.max.x - width;
    const float ascent = font.Ascender() * s;
    const float lineHeight = font.LineHeight() * s;
    // Screen y grows upwards, so the baseline lies one ascent below the top of the line; the other
    // two cases also find the line's top first.
    float baseline = r.max.y - ascent;
    if (verticalAlignment == UITextVerticalAlign::Middle) baseline = r.Center().y + lineHeight * 0.5f - ascent;
    else if (verticalAlignment == UITextVerticalAlign::Bottom) baseline = r.min.y + lineHeight - ascent;

    const float o = outlineWidth * k;
    // The outline's alpha is multiplied by the text's, so both fade together.
    const Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
    constexpr float inv = 1.0f / static_cast<float>(FontAtlas::ATLAS_SIZE);
    for (std::size_t i = 0; i < text.size();) {
        // The loop has no step of its own: it relies on DecodeUtf8 to move i past the character,
        // even when the glyph is then skipped.
        const FontAtlas::Glyph* glyph = font.GetGlyph(FontAtlas::DecodeUtf8(text, i));
        if (!glyph) continue;
        // A glyph without pixels, such as a space, draws nothing but still moves the pen.
        if (glyph->width > 0) {
            const UIScreenRect quad{{pen + glyph->bearingX * s, baseline + (glyph->bearingY - glyph->height) * s},
                                    {pen + (glyph->bearingX + glyph->width) * s, baseline + glyph->bearingY * s}};
            const float u0 = glyph->atlasX * inv, v0 = glyph->atlasY * inv;
            const float u1 = (glyph->atlasX + glyph->width) * inv, v1 = (glyph->atlasY + glyph->height) * inv;
            if (outline && o > 0.0f) {
                // Four copies pushed to the diagonals make the outline beneath the glyph.
                const float dx[4] = {-o, o, -o, o}, dy[4] = {-o, -o, o, o};
                for (int d = 0; d < 4; ++d)
                    data.AddGlyph({{quad.min.x + dx[d], quad.min.y + dy[d]}, {quad.max.x + dx[d], quad.max.y + dy[d]}},
                                  u0, v0, u1, v1, oc);
            }
            data.AddGlyph(quad, u0, v0, u1, v1, c);
        }
        pen += glyph->advance * s;
    }
}

} // namespace engine
