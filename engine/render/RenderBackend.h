#pragma once
// What draws a frame: the render system hands it the main camera and the renderers that camera
// can see. The null backend draws nothing (headless runs, tests); an OpenGL backend draws for
// real. A backend reads the lights (Light::AllLights) and RenderSettings::Global() itself.
namespace engine {

class Camera;
class Renderer;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Start of a frame seen through camera; null when the scene has no main camera (the frame is
    /// then only cleared and nothing is submitted).
    virtual void BeginFrame(const Camera* camera) = 0;
    /// One visible renderer, in the order the renderers were enabled. The pointer is valid until
    /// EndFrame returns.
    virtual void Submit(const Renderer& renderer) = 0;
    virtual void EndFrame() = 0;
};

} // namespace engine
