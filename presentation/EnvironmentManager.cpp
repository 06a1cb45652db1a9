/*
 * Applies a tier's environment: the theme colour goes to light, fog and camera, and the backdrop
 * elements are built, shown or hidden. Init has to run first, since it fills the template table
 * that BuildElement reads. GetEnvironmentConfig picks a configuration by tier, and
 * UpdateEnvironment copies its element settings when it differs from the last one, then walks the
 * element slots. Settings, templates and built objects sit in parallel arrays sharing one element
 * index.
 */
#include "presentation/EnvironmentManager.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/GameOptions.h"
#include "presentation/ColorTools.h"

namespace {
// The light keeps only a hint of the theme; fog and sky take it half saturated.
constexpr float LIGHT_SATURATION = 0.1f;
constexpr float FOG_SATURATION = 0.5f;
} // namespace

void EnvironmentManager::Init() {
    if (!sceneLight) sceneLight = engine::Light::First();
    if (!mainCamera) mainCamera = engine::Camera::Main();
    _currentConfig = nullptr;
    _elements = {};
    _elementObjects = {};
    FillTemplates();
}

void EnvironmentManager::FillTemplates() {
    // The order must match the indices of EnvironmentConfig::Element, not the order in which the
    // templates are declared. The entries point at the members, so a template assigned later is
    // still picked up.
    _templates = {&waterTemplate,    &iceTemplate,      &columnTemplate,   &islandsTemplate,
                  &mushroomTemplate, &vocalnosTemplate, &fireWaterTemplate};
}

const EnvironmentConfig* EnvironmentManager::GetEnvironmentConfig(int tier) const {
    if (configs.empty()) {
        engine::Log::Error("EnvironmentManager has no environment configurations");
        return nullptr;
    }
    const int count = static_cast<int>(configs.size());
    // The second modulo keeps negative tiers in range: with 4 configurations, tier -1 gives -1,
    // then 3, then 3.
    const int index = ((tier % count) + count) % count;
    return &configs[static_cast<std::size_t>(index)];
}

void EnvironmentManager::CacheConfig(const EnvironmentConfig& config) {
    for (int i = 0; i < EnvironmentConfig::ELEMENT_COUNT; ++i) _elements[static_cast<std::size_t>(i)] = config.Element(i);
}

void EnvironmentManager::UpdateEnvironment(const EnvironmentConfig& config, engine::Color themeColor) {
    // Compares addresses, not contents, so a configuration edited in place keeps its old cached
    // elements until another one is applied or Init runs again. The tint below is refreshed on
    // every call.
    if (&config != _currentConfig) {
        CacheConfig(config);
        _currentConfig = &config;
    }
    // Saturation and value are both replaced, so only the hue of the theme colour reaches the
    // light and the fog.
    if (sceneLight) sceneLight->color = ColorTools::ColorWithSaturationValue(themeColor, LIGHT_SATURATION, 1.0f);
    const engine::Color fogColor = ColorTools::ColorWithSaturationValue(themeColor, FOG_SATURATION, 1.0f);
    engine::RenderSettings::Global().fogColor = fogColor;
    if (mainCamera) mainCamera->backgroundColor = fogColor;

    for (int i = 0; i < EnvironmentConfig::ELEMENT_COUNT; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const EnvironmentElement& element = _elements[slot];
        // Null means not built yet or destroyed since; an enabled element is then built afresh.
        engine::GameObject* object = _elementObjects[slot].Get();
        if (element.enabled) {
            if (!object) {
                object = BuildElement(i);
                // A failed build stores null, so the next update tries again and logs again.
                _elementObjects[slot] = object;
            } else {
                object->SetActive(true);
            }
            AdjustOffsetY(object, element.offsetY);
        } else if (object) {
            object->SetActive(false);
        }
    }
}

engine::GameObject* EnvironmentManager::ElementObject(int index) const {
    if (index < 0 || index >= EnvironmentConfig::ELEMENT_COUNT) return nullptr;
    return _elementObjects[static_cast<std::size_t>(index)].Get();
}

engine::GameObject* EnvironmentManager::BuildElement(int index) {
    const engine::Template* source = _templates[static_cast<std::size_t>(index)];
    // The pointer is null before Init has run, while an empty template means none was assigned to
    // that member.
    if (!source || !*source) {
        engine::Log::Error("EnvironmentManager has no template for element ", index, " (Init not run?)");
        return nullptr;
    }
    const EnvironmentElement& element = _elements[static_cast<std::size_t>(index)];
    if (element.tiled) return CreateTiledElements("Env Element " + std::to_string(index), *source, element.padding);
    return engine::Instantiate(*source);
}

engine::GameObject* EnvironmentManager::CreateTiledElements(const std::string& rootName, const engine::Template& source,
                                                            float padding) {
    engine::GameObject* root = engine::GameObject::Create(rootName);
    // A spacing of 0 or less would ask for endless copies.
    if (!(padding > 0.0f)) {
        engine::Log::Error("Tiled environment element \"", rootName, "\" needs a padding above 0, got ", padding);
        // The empty root still counts as built, so UpdateEnvironment doesn't retry or repeat the
        // error while that root exists.
        return root;
    }
    // Rounding up makes the grid reach at least the full extent. For a width of 100, a depth of 50
    // and a padding of 20, a is 3 and b is 3: 7 columns from x -60 to 60 and 4 rows from z 0 to
    // 60, 28 copies in all.
    const int a = static_cast<int>(std::ceil(GameOptions::ENVIRONMENT_MAX_WIDTH * 0.5f / padding));
    const int b = static_cast<int>(std::ceil(GameOptions::ENVIRONMENT_MAX_DEPTH / padding));
    // Both loops include their upper bound, which gives b + 1 rows and 2 * a + 1 columns, with the
    // middle column at x 0.
    for (int r = 0; r <= b; ++r) {
        for (int c = 0; c <= 2 * a; ++c) {
            engine::GameObject* copy = engine::Instantiate(source, root->transform);
            // Positions are local to the root, so AdjustOffsetY moves the whole grid by moving the
            // root alone.
            copy->transform->SetLocalPosition(
                {static_cast<float>(-a) * padding + static_cast<float>(c) * padding, 0.0f, static_cast<float>(r) * padding});
        }
    }
    return root;
}

void EnvironmentManager::AdjustOffsetY(engine::GameObject* object, float offsetY) {
    // BuildElement returns null when a template is missing, and UpdateEnvironment passes that
    // result on unchecked.
    if (!object) return;
    engine::Vector3 position = object->transform->Position();
    position.y = offsetY;
    object->transform->SetPosition(position);
}
