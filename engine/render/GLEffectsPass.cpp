#include "engine/render/GLEffectsPass.h"

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// Particles, trails and texts are gathered here; their drawing is being built (nothing of them
// shows yet).
GLEffectsPass::GLEffectsPass() {
    _trails.reserve(256);
    _texts.reserve(64);
}

GLEffectsPass::~GLEffectsPass() = default;

void GLEffectsPass::BeginFrame() {
    _trails.clear();
    _texts.clear();
}

void GLEffectsPass::AddTrail(const TrailRenderer& trail) { _trails.push_back(&trail); }

void GLEffectsPass::AddText(const TextRenderer& text) { _texts.push_back(&text); }

void GLEffectsPass::Draw(const Camera&, const Matrix4x4&) { _drawCalls = 0; }

} // namespace engine
