/*
 * Advances one component of a texture offset each fixed step and writes it to the renderer's
 * material, which Awake fetches once.
 */
#include "presentation/AnimateUV.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
int MainTexId() {
    static const int s_id = engine::Shader::PropertyToID(engine::Material::MAIN_TEXTURE);
    return s_id;
}
} // namespace

void AnimateUV::Awake() {
    if (!targetRenderer) targetRenderer = gameObject->GetComponent<engine::Renderer>();
    if (targetRenderer) _material = targetRenderer->GetMaterial();
}

void AnimateUV::FixedUpdate() {
    float& scrolled = uvIndex == 1 ? _offset.y : _offset.x;
    // Wraps in both directions: 0.95 plus 0.1 gives 0.05, and a negative speed runs from 0 back
    // towards 1.
    scrolled = engine::Mathf::Repeat(scrolled + engine::Time::DeltaTime() * speed, 1.0f);
    if (_material) _material->SetTextureOffset(MainTexId(), _offset);
}

// Puts the material back to an unscrolled offset when the component goes.
void AnimateUV::OnDestroy() {
    if (!_material) return;
    _offset = engine::Vector2::Zero();
    _material->SetTextureOffset(MainTexId(), _offset);
}
