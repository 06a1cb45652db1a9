#pragma once
// A standard allocator over the slab pool, for the small lists inside scene objects (an object's
// components, a transform's children, a renderer's materials): they are made and dropped with
// every level build. Stateless, so any two compare equal and lists can swap and move freely.
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "engine/memory/SlabPool.h"

namespace engine {

template <typename T> struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        static_assert(alignof(T) <= SlabPool::ALIGNMENT, "the pool aligns to 16 bytes");
        if constexpr (SlabPool::Pooled()) return static_cast<T*>(SlabPool::Allocate(count * sizeof(T)));
        else return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        if constexpr (SlabPool::Pooled()) SlabPool::Release(memory, count * sizeof(T));
        else ::operator delete(memory);
    }

    template <typename U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

/// A vector whose storage comes from the pool.
template <typename T> using PooledVector = std::vector<T, PoolAllocator<T>>;
/// A string whose storage (beyond the short ones it holds in place) comes from the pool.
using PooledString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

} // namespace engine
