#pragma once
// Internal to engine/physics: the physics library's bodies, shapes and broadphase entries come
// and go with every level build, so its allocations are sent to the slab pool. Put in place
// before main by the physics sources' static set-up; calling it again does nothing. Not under the
// address sanitizer, which must see the library's heap use to check it.
namespace engine {

void UseSlabPoolForBullet();

} // namespace engine
