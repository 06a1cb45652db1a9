#pragma once
// Hints for the per-frame passes that walk long lists of objects scattered over the heap
// (renderers, colliders): asking for the next objects a few steps ahead lets their trips to
// memory overlap instead of coming one after the other. Only hints: they read and change no
// value, so a pass gives the same answers with them or without them.
#include <cstddef>

namespace engine {

/// Bytes in a cache line of the processors we run on.
inline constexpr std::size_t CACHE_LINE_BYTES = 64;

/// Starts loading every cache line that the object of type T at object spans. Safe with any
/// pointer, even one to freed memory or null: a prefetch never faults.
template <typename T> inline void PrefetchObject(const T* object) {
    const char* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += CACHE_LINE_BYTES) __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(T) - 1); // an object that does not start on a line reaches one more
}

} // namespace engine
