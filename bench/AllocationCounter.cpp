/*
 * Replaces the global operator new and delete, so each allocation through these forms adds one to
 * a shared atomic counter before memory is requested; frees leave it unchanged, and direct malloc
 * calls bypass it.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> s_allocations{0};

void* CountedAllocate(std::size_t size) {
    // Relaxed order is enough: threads must not lose increments, but the count orders no other
    // memory.
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for exhaustion and throw.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t size, std::align_val_t align) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 32, while 0 stays 0
    // and is raised to 16 below.
    std::size_t rounded = (size + a - 1) / a * a;
    if (rounded == 0) rounded = a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
} // namespace

std::uint64_t bench::AllocationCount() { return s_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is also released with free, so size and alignment go unused.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
