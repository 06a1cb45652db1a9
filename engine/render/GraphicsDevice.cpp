/*
 * Stores the device name, replacing an empty one with the null device's.
 */
#include "engine/render/GraphicsDevice.h"

#include <utility>

namespace engine {

void GraphicsDevice::SetName(std::string name) { s_name = name.empty() ? std::string(NULL_DEVICE_NAME) : std::move(name); }

} // namespace engine
