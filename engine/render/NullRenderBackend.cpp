/*
 * Records each frame's submissions; the list is emptied at the next BeginFrame, not in EndFrame,
 * so it can be read between frames.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(const Camera* camera) {
    _camera = camera;
    _submitted.clear();
    ++_frames;
}

void NullRenderBackend::Submit(const Renderer& renderer) {
    _submitted.push_back(&renderer);
    ++_total;
}

void NullRenderBackend::EndFrame() {}

} // namespace engine
