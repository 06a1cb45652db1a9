#pragma once
// A backend that draws nothing and counts what it was given, so tests can check culling.
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    void BeginFrame(const Camera* camera) override;
    void Submit(const Renderer& renderer) override;
    void EndFrame() override;

    std::uint64_t FrameCount() const { return _frames; }
    /// Submissions in the last finished (or the current) frame.
    int LastFrameSubmissions() const { return static_cast<int>(_submitted.size()); }
    std::uint64_t TotalSubmissions() const { return _total; }
    /// The renderers of the last frame; only valid until anything is destroyed.
    const std::vector<const Renderer*>& LastSubmitted() const { return _submitted; }
    const Camera* LastCamera() const { return _camera; }

private:
    std::uint64_t _frames = 0;
    std::uint64_t _total = 0;
    std::vector<const Renderer*> _submitted;
    const Camera* _camera = nullptr;
};

} // namespace engine
