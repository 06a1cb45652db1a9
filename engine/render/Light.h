#pragma once
// A directional light: parallel rays along its object's forward direction.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
public:
    Light() = default;
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f; ///< >= 0, multiplies color

    /// The unit direction the light travels in (world space).
    Vector3 Direction() const;

    /// Active and enabled lights in the order they were enabled.
    static const std::vector<Light*>& AllLights() { return s_lights; }
    /// The first of them, or null.
    static Light* First() { return s_lights.empty() ? nullptr : s_lights.front(); }

    // Tween targets.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> s_lights;
};

} // namespace engine
