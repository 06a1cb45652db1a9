#pragma once
// The game's world-space font: a face found through fontconfig that covers simplified Chinese
// (WenQuanYi Micro Hei when installed, else whatever the system gives for sans-serif), opened
// with FreeType. Glyphs are rasterised on demand into one 8-bit coverage atlas, packed on
// shelves, and kept by code point, so a text seen before costs no rasterising and no allocation.
//
// Glyph pictures carry a few pixels of empty border so that a shader can sample around them for
// an outline without reading a neighbour. Without any font, a warning is logged once and every
// glyph lookup answers null: texts simply do not show.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Utf8.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

class FontAtlas {
public:
    /// Side of the square atlas in pixels.
    static constexpr int ATLAS_SIZE = 1024;
    /// Empty pixels around every glyph picture.
    static constexpr int PADDING = 3;
    /// Drawn for a byte sequence that is not UTF-8.
    static constexpr char32_t REPLACEMENT = utf8::REPLACEMENT;

    struct Glyph {
        float advance = 0.0f; ///< pixels from this glyph's pen position to the next one's
        int bearingX = 0;     ///< pixels from the pen position to the picture's left edge (padding included)
        int bearingY = 0;     ///< pixels from the baseline up to the picture's top edge (padding included)
        int width = 0;        ///< picture size in pixels, padding included; 0 for a blank (space)
        int height = 0;
        int atlasX = 0;       ///< top-left corner of the picture in the atlas, pixels
        int atlasY = 0;
    };

    /// Finds the system's CJK-capable font (see FindFontFile) at pixelHeight pixels per em.
    explicit FontAtlas(int pixelHeight = 40);
    /// Opens this font file (face index within a collection).
    FontAtlas(const std::string& fontFile, int faceIndex, int pixelHeight = 40);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Asks fontconfig for a font covering "zh-cn" (preferring WenQuanYi Micro Hei), then for
    /// "sans-serif"; false when neither names a file.
    static bool FindFontFile(std::string& file, int& faceIndex);

    /// Reads one code point of UTF-8 at index (< text.size()) and moves index past it. A malformed or truncated
    /// sequence, an overlong form, a surrogate or a value above U+10FFFF gives REPLACEMENT and
    /// moves past one byte.
    static char32_t DecodeUtf8(std::string_view text, std::size_t& index);

    bool HasFont() const { return _face != nullptr; }
    /// The font file in use; empty without a font.
    const std::string& FontFile() const { return _fontFile; }

    /// The glyph of a code point, rasterised now if it is new; null without a font. Once the atlas
    /// is full (logged once) new glyphs keep their advance but have no picture. The pointer stays
    /// valid as long as the atlas.
    const Glyph* GetGlyph(char32_t codePoint);
    /// Pixels between two baselines; ascender pixels above the baseline, descender below (< 0).
    float LineHeight() const { return _lineHeight; }
    float Ascender() const { return _ascender; }
    float Descender() const { return _descender; }
    /// Sum of the advances of a line of UTF-8 in pixels (rasterising glyphs it has not seen).
    float MeasureWidth(std::string_view utf8);

    /// Coverage, one byte per pixel, rows top first, ATLAS_SIZE x ATLAS_SIZE.
    const std::uint8_t* Pixels() const { return _pixels.data(); }
    /// Grows whenever a glyph is added, so a backend uploads only when needed.
    std::uint32_t Revision() const { return _revision; }
    /// Glyphs rasterised so far.
    int RasterisedCount() const { return _rasterised; }
    /// Rows [first, last) changed since the last call; false (and nothing to do) when none did.
    bool TakeDirtyRows(int& first, int& last);

private:
    void Open(const std::string& fontFile, int faceIndex, int pixelHeight);
    Glyph Rasterise(char32_t codePoint);

    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
    std::string _fontFile;
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<char32_t, Glyph> _glyphs;
    float _lineHeight = 0.0f, _ascender = 0.0f, _descender = 0.0f;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0; ///< pixels: where the next picture goes
    int _dirtyFirst = 0, _dirtyLast = 0;
    std::uint32_t _revision = 0;
    int _rasterised = 0;
    bool _fullReported = false;
};

} // namespace engine
