#pragma once
// The name of the graphics interface the frames are drawn with, as the driver reports it (the
// OpenGL renderer string in a window); "Null" when nothing draws (headless runs, tests).
#include <string>

namespace engine {

class GraphicsDevice {
public:
    static constexpr const char* NULL_DEVICE_NAME = "Null";

    static const std::string& Name() { return s_name; }
    /// Set by a drawing backend when it starts; an empty name is taken as the null device.
    static void SetName(std::string name);
    static void Reset() { SetName({}); }

private:
    static inline std::string s_name = NULL_DEVICE_NAME;
};

} // namespace engine
