#include "presentation/Water.h"

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void Water::Awake() {
    if (!waterRenderer) waterRenderer = gameObject->GetComponent<engine::Renderer>();
    if (waterRenderer) _material = waterRenderer->GetMaterial();
    _mainTexId = engine::Shader::PropertyToID(engine::Material::MAIN_TEXTURE);
}

void Water::OnEnable() {
    // Drawn under a seed of its own and the shared generator put back: the backdrop is shown
    // again on level restarts, and a look must not shift the level's own random sequence.
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(DRIFT_SEED + _activationCount++);
    _maxOffset = engine::Random::InsideUnitCircle() * maxOffset;
    engine::Random::SetState(saved);
    Step(engine::Time::FixedTime());
}

void Water::FixedUpdate() { Step(engine::Time::FixedTime()); }

void Water::Step(float fixedTime) {
    using engine::Mathf;
    const float t = Mathf::PingPong(fixedTime, loopDuration);
    _offset = _maxOffset * Mathf::SmoothStep(0.0f, 1.0f, t / loopDuration);
    if (_material) _material->SetTextureOffset(_mainTexId, _offset);
}

void Water::OnDestroy() {
    if (!_material) return;
    _offset = engine::Vector2::Zero();
    _material->SetTextureOffset(_mainTexId, _offset);
}
