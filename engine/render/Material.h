#pragma once
// How a surface looks: a shader by name ("Toon", "Unlit", "Water", ...) and named properties:
// colours, floats and per-texture offsets and scales. Copy a material to make a variant.
//
// Ownership: a material made by game code (for instance a cache of tinted variants) belongs to
// whoever made it (std::unique_ptr) and must outlive the renderers that share it. A renderer's
// own copy (Renderer::GetMaterial) belongs to the renderer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

class Material {
public:
    /// The property most shaders take as their main colour.
    static constexpr std::string_view MAIN_COLOR = "_Color";
    static constexpr std::string_view MAIN_TEXTURE = "_MainTex";

    explicit Material(std::string shaderName = "Toon", std::string name = "");

    std::string name;
    std::string shaderName;

    // Properties by id (Shader::PropertyToID) or by name. Setting a property the material does
    // not have adds it; getting one it does not have gives the default shown and logs nothing.
    void SetColor(int id, Color color);
    void SetColor(std::string_view name, Color color);
    /// Clear (0, 0, 0, 0) when absent.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    /// 0 when absent.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;

    /// Offset and scale of a texture's coordinates (in texture widths), for scrolling surfaces.
    void SetTextureOffset(int id, Vector2 offset);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    /// Zero when absent.
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(int id, Vector2 scale);
    /// One when absent.
    Vector2 GetTextureScale(int id) const;
    /// The picture of a texture property (not owned; it must outlive the material's use). Null,
    /// the default, draws the surface plain.
    void SetTexture(int id, const Texture* texture);
    void SetTexture(std::string_view name, const Texture* texture);
    const Texture* GetTexture(int id) const;

    /// The material has a colour, float or texture property of that id.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    /// The "_Color" property.
    Color MainColor() const;
    void SetMainColor(Color color);

    /// Grows at every change, so that a backend uploads a material's values only when needed.
    std::uint32_t Revision() const { return _revision; }

    struct ColorProperty {
        int id;
        Color value;
    };
    struct FloatProperty {
        int id;
        float value;
    };
    struct TextureProperty {
        int id;
        Vector2 offset;
        Vector2 scale;
        const Texture* texture;
    };
    const std::vector<ColorProperty>& ColorProperties() const { return _colors; }
    const std::vector<FloatProperty>& FloatProperties() const { return _floats; }
    const std::vector<TextureProperty>& TextureProperties() const { return _textures; }

private:
    TextureProperty& TextureSlot(int id);

    // Few properties per material: a short list searched in order beats a map.
    std::vector<ColorProperty> _colors;
    std::vector<FloatProperty> _floats;
    std::vector<TextureProperty> _textures;
    std::uint32_t _revision = 0;
};

} // namespace engine
