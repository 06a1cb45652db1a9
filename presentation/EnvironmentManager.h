#pragma once
// Picks the tier's environment, tints the scene light, the fog and the camera background with
// the theme colour, and shows the configured backdrop elements. Element objects are built the
// first time they are shown and then only switched on and off for the rest of the run.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"
#include "presentation/EnvironmentConfig.h"

namespace engine {
class Camera;
class GameObject;
class Light;
} // namespace engine

class EnvironmentManager : public engine::Component, public engine::Published<EnvironmentManager> {
public:
    engine::Template waterTemplate;
    engine::Template iceTemplate;
    engine::Template islandsTemplate;
    engine::Template mushroomTemplate;
    engine::Template columnTemplate;
    engine::Template vocalnosTemplate;
    engine::Template fireWaterTemplate;
    /// Cycled by tier.
    std::vector<EnvironmentConfig> configs;
    /// Found at Init when not set: the first light and the main camera of the scene.
    engine::Light* sceneLight = nullptr;
    engine::Camera* mainCamera = nullptr;

    /// Once, when the game starts.
    void Init();
    /// The configuration at tier modulo their number; null (with an error) when there is none.
    /// The pointer stays valid while configs is not changed.
    const EnvironmentConfig* GetEnvironmentConfig(int tier) const;
    /// Applies config (the same object as last time keeps the cached elements) and tints light,
    /// fog and camera with themeColor.
    void UpdateEnvironment(const EnvironmentConfig& config, engine::Color themeColor);

    /// The built root of element index (0 water ... 6 fire water), or null before it is built.
    engine::GameObject* ElementObject(int index) const;

    /// A root named rootName holding a grid of copies of source, padding world units apart:
    /// x from -a to +a steps and z from 0 to b steps, where a covers half the environment's
    /// width and b its depth. Padding must be above 0 (else an error and an empty root).
    static engine::GameObject* CreateTiledElements(const std::string& rootName, const engine::Template& source,
                                                   float padding);
    /// Sets the object's world y, keeping x and z.
    static void AdjustOffsetY(engine::GameObject* object, float offsetY);

private:
    void FillTemplates();
    void CacheConfig(const EnvironmentConfig& config);
    engine::GameObject* BuildElement(int index);

    const EnvironmentConfig* _currentConfig = nullptr;
    std::array<EnvironmentElement, EnvironmentConfig::ELEMENT_COUNT> _elements{};
    std::array<engine::Ref<engine::GameObject>, EnvironmentConfig::ELEMENT_COUNT> _elementObjects{};
    std::array<const engine::Template*, EnvironmentConfig::ELEMENT_COUNT> _templates{};
};
