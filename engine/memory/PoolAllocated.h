#pragma once
// Base for classes made and dropped by the thousand with every level build (scene objects,
// components, physics tags): their memory comes from the slab pool. A class deleted through a
// base pointer needs a virtual destructor, as always, so that the pool hears the right size.
#include <cstddef>
#include <new>

#include "engine/memory/SlabPool.h"

namespace engine {

struct PoolAllocated {
    static void* operator new(std::size_t size) {
        if constexpr (SlabPool::Pooled()) return SlabPool::Allocate(size);
        else return ::operator new(size);
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        if constexpr (SlabPool::Pooled()) SlabPool::Release(memory, size);
        else ::operator delete(memory);
    }
    // Classes aligned beyond the pool's chunks go to the heap.
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }
};

} // namespace engine
