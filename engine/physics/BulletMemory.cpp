/*
 * Sends Bullet's allocations to the slab pool's unsized calls, because Bullet's free hook receives
 * only the pointer.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/memory/SlabPool.h"

namespace engine {
namespace {
void* Allocate(std::size_t size) { return SlabPool::AllocateUnsized(size); }
void Release(void* memory) { SlabPool::ReleaseUnsized(memory); }
} // namespace

void UseSlabPoolForBullet() {
    if constexpr (SlabPool::Pooled()) {
        // The static's initialiser runs once, so later calls install nothing.
        static const bool installed = (btAlignedAllocSetCustom(&Allocate, &Release), true);
        (void)installed;
    }
}

} // namespace engine
