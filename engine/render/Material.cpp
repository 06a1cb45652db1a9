/*
 * Keeps a material's properties in three short lists, for colours, floats and textures, each
 * searched by integer id. The overloads taking a name turn it into an id through
 * Shader::PropertyToID and forward to the id versions. Setters update or add an entry and then
 * raise the revision, which tells a backend that its uploaded values are stale; getters add
 * nothing and fall back to a default. Writing the public shaderName field directly leaves the
 * revision as it was.
 */
#include "engine/render/Material.h"

#include <utility>

#include "engine/render/Shader.h"

namespace engine {
namespace {

// Linear search shared by const and mutable lists: the pointer returned is const when the list is.
// It points into the vector, so adding a property to that list may invalidate it.
template <typename List> auto* FindIn(List& list, int id) {
    for (auto& property : list)
        if (property.id == id) return &property;
    // The cast gives null the same pointer type as the return above, which the deduced return type
    // requires.
    return static_cast<decltype(&list.front())>(nullptr);
}

} // namespace

Material::Material(std::string shaderName, std::string name) : name(std::move(name)), shaderName(std::move(shaderName)) {}

void Material::SetColor(int id, Color color) {
    if (auto* found = FindIn(_colors, id)) {
        found->value = color;
    } else {
        _colors.push_back({id, color});
    }
    // Raised even when the value set equals the old one.
    ++_revision;
}

void Material::SetColor(std::string_view name, Color color) { SetColor(Shader::PropertyToID(name), color); }

Color Material::GetColor(int id) const {
    const auto* found = FindIn(_colors, id);
    return found ? found->value : Color::Clear();
}

Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

void Material::SetFloat(int id, float value) {
    if (auto* found = FindIn(_floats, id)) {
        found->value = value;
    } else {
        _floats.push_back({id, value});
    }
    ++_revision;
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }

float Material::GetFloat(int id) const {
    const auto* found = FindIn(_floats, id);
    return found ? found->value : 0.0f;
}

float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

Material::TextureProperty& Material::TextureSlot(int id) {
    if (auto* found = FindIn(_textures, id)) return *found;
    // These defaults match what the getters give for an absent entry, so setting only an offset
    // leaves the scale at one and the texture null.
    _textures.push_back({id, Vector2::Zero(), Vector2::One(), nullptr});
    return _textures.back();
}

void Material::SetTextureOffset(int id, Vector2 offset) {
    TextureSlot(id).offset = offset;
    ++_revision;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) { SetTextureOffset(Shader::PropertyToID(name), offset); }

Vector2 Material::GetTextureOffset(int id) const {
    const auto* found = FindIn(_textures, id);
    return found ? found->offset : Vector2::Zero();
}

Vector2 Material::GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }

void Material::SetTextureScale(int id, Vector2 scale) {
    TextureSlot(id).scale = scale;
    ++_revision;
}

Vector2 Material::GetTextureScale(int id) const {
    const auto* found = FindIn(_textures, id);
    return found ? found->scale : Vector2::One();
}

void Material::SetTexture(int id, const Texture* texture) {
    TextureSlot(id).texture = texture;
    ++_revision;
}

void Material::SetTexture(std::string_view name, const Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }

const Texture* Material::GetTexture(int id) const {
    const auto* found = FindIn(_textures, id);
    return found ? found->texture : nullptr;
}

bool Material::HasProperty(int id) const {
    // Setting just an offset or scale creates a texture entry, so this can be true while
    // GetTexture gives null.
    return FindIn(_colors, id) || FindIn(_floats, id) || FindIn(_textures, id);
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

Color Material::MainColor() const {
    // Looked up on the first call and then reused, sparing later calls the search by name.
    static const int s_colorId = Shader::PropertyToID(MAIN_COLOR);
    return GetColor(s_colorId);
}

void Material::SetMainColor(Color color) {
    static const int s_colorId = Shader::PropertyToID(MAIN_COLOR);
    SetColor(s_colorId, color);
}

} // namespace engine
