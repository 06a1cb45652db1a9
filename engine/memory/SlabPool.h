#pragma once
// Memory for the many small, short-lived things a level is made of: scene objects, components,
// their small lists, physics bodies and shapes. A level build makes tens of thousands of them and
// the next build throws them all away, so they come from fixed-size chunks carved out of large
// blocks and go back onto a free list of their size, never back to the heap. After the first
// build of a level of a given size, rebuilding it takes nothing from the heap.
//
// Each thread has its own free lists, so no lock is taken; a chunk freed on another thread than
// the one that took it simply joins the freeing thread's list. Blocks are never given back: the
// pool keeps what the largest level needed.
//
// Under the address sanitizer the scene's hooks go to the plain heap instead (Pooled() is false)
// so that a use after free is still caught; the pool itself poisons its free chunks.
#include <cstddef>
#include <cstdint>

// 1 when the address sanitizer is on (GCC says so with a macro, clang with a feature test).
#if defined(__SANITIZE_ADDRESS__)
#define SPINBRAWL_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPINBRAWL_POOL_ASAN 1
#endif
#endif
#ifndef SPINBRAWL_POOL_ASAN
#define SPINBRAWL_POOL_ASAN 0
#endif

namespace engine {

class SlabPool {
public:
    /// The largest request served from chunks; larger ones go to the heap.
    static constexpr std::size_t MAX_CHUNK = 4096;
    /// Every chunk is aligned at least this much (enough for the physics library's vectors).
    static constexpr std::size_t ALIGNMENT = 16;

    /// Whether the scene's objects and lists use the pool in this build.
    static constexpr bool Pooled() { return !SPINBRAWL_POOL_ASAN; }

    /// size bytes, aligned to ALIGNMENT; never null (throws std::bad_alloc like new).
    static void* Allocate(std::size_t size);
    /// Gives back what Allocate(size) returned; size must be the size asked for.
    static void Release(void* chunk, std::size_t size) noexcept;

    /// The size a request of size bytes is rounded up to (its chunk size); 0 above MAX_CHUNK.
    static std::size_t ChunkSize(std::size_t size);

    struct Totals {
        std::size_t blocks = 0;       ///< blocks taken from the heap, all threads
        std::size_t blockBytes = 0;   ///< their bytes
    };
    static Totals GetTotals();

    /// Allocate/Release for the physics library, which frees without telling the size: the size
    /// class is kept in a small header in front of the memory handed out.
    static void* AllocateUnsized(std::size_t size);
    static void ReleaseUnsized(void* memory) noexcept;
};

} // namespace engine
