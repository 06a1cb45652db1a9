#pragma once
// A part of the engine that the main loop drives besides the scene and the routines (tweens,
// physics, input, visibility, drawing). Each hook runs at its place in the frame.
namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;

    /// Start of the frame, before any fixed step (input sampling).
    virtual void BeginFrame() {}
    /// Once per fixed step, after the fixed updates and the routines waiting for the step.
    virtual void FixedStep() {}
    /// Once per frame, after the updates and the frame routines.
    virtual void FrameStep() {}
    /// After the late updates (visibility, camera-dependent work).
    virtual void LateFrame() {}
    /// Drawing of the frame.
    virtual void Draw() {}
    /// After destruction of what was destroyed this frame.
    virtual void EndFrame() {}
};

} // namespace engine
