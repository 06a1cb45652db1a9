#pragma once
// Revisions of drawable data (meshes, textures) come from one counter for the whole run, so no
// two pieces of data ever share one: a backend that caches uploads by address and revision
// uploads again when a new mesh lands where a freed one lived. Main thread only.
#include <cstdint>

namespace engine {

inline std::uint32_t NextRenderRevision() {
    static std::uint32_t s_last = 0;
    return ++s_last;
}

} // namespace engine
