/*
 * Keeps the shared list of lights: enabling appends, while disabling or destruction erases the
 * light, harmlessly if already gone.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

Vector3 Light::Direction() const { return transform->Forward(); }

Light::~Light() { OnDisable(); }

void Light::OnEnable() { s_lights.push_back(this); }

void Light::OnDisable() { s_lights.erase(std::remove(s_lights.begin(), s_lights.end(), this), s_lights.end()); }

} // namespace engine
