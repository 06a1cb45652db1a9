#pragma once
// A SimplePool that also remembers which copies are out, so that a level rebuild can take every
// one of them back (FreeAll) or the owner can destroy them all (Destroy) without tracking them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"
#include "util/SimplePool.h"

namespace engine {
class GameObject;
}

namespace Velto::Pooling {

class AutoPooler {
public:
    /// The wrapped pool makes initialSize copies at once; room to track that many out is kept
    /// too. Throws std::invalid_argument for a negative size.
    AutoPooler(engine::Template itemTemplate, int initialSize);
    AutoPooler(const AutoPooler&) = delete;
    AutoPooler& operator=(const AutoPooler&) = delete;

    /// As SimplePool::Get, and the copy is counted as out.
    engine::GameObject* Get();
    engine::GameObject* Get(engine::Vector3 position, engine::Quaternion rotation);

    /// Takes a copy back: detached (world placement kept), deactivated, waiting for the next Get.
    /// A copy that is not out of this pool (freed twice, say by a collect animation that ends
    /// after a FreeAll) is refused with an error, so that no copy is ever handed out twice.
    void Free(engine::GameObject* copy);
    /// Frees every copy that is out, in the order the copies were made (the same on every run,
    /// so the pool hands them out again in the same order). Copies destroyed while out
    /// (for example with a parent they were attached to) are skipped.
    void FreeAll();
    /// Destroys at once (not at the end of the frame) every copy that is out and then every
    /// waiting copy. Copies destroyed already are skipped.
    void Destroy();

    /// Copies handed out and not yet freed (including any destroyed while out, until the next
    /// FreeAll or Destroy forgets them).
    int ActiveCount() const { return _activeObjects.Count(); }
    bool IsOut(const engine::GameObject* copy) const;
    const SimplePool& Pool() const { return _pool; }

    /// The set of copies that are out, keyed by address and checked by instance id (an address
    /// can be reused after a copy dies). Open addressing with linear probing and backward-shift
    /// deletion: inserts and erases reuse one slot array, so a warm pool allocates nothing, where
    /// a node-based set allocates on every insert. Public so that its probing can be tested
    /// with made-up keys; it never dereferences a key.
    class CopySet {
    public:
        struct Entry {
            engine::GameObject* copy = nullptr;
            std::uint64_t id = 0;
            /// The copy, or null once it was destroyed.
            engine::GameObject* Live() const;
        };

        /// Room for count entries without growing.
        void Reserve(std::size_t count);
        /// Adds the copy, or renews its id if the address is already in the set.
        void Insert(engine::GameObject* copy, std::uint64_t id);
        /// False when the set holds no such copy.
        bool Erase(const engine::GameObject* copy, std::uint64_t id);
        bool Contains(const engine::GameObject* copy, std::uint64_t id) const;
        /// Appends every entry in slot order, then empties the set (keeping its room).
        void TakeAll(std::vector<Entry>& out);
        int Count() const { return static_cast<int>(_count); }

    private:
        std::size_t Home(const engine::GameObject* copy) const;
        /// Slot holding the address, or the slot count when absent.
        std::size_t Find(const engine::GameObject* copy) const;
        void Rehash(std::size_t slotCount);

        std::vector<Entry> _slots; ///< power-of-two size; an empty slot has a null copy
        std::size_t _count = 0;
        int _shift = 64;           ///< 64 - log2(slot count), for Fibonacci hashing
    };

private:
    /// Moves the tracked copies out of the set before acting on them: freeing or destroying one
    /// runs its components' callbacks, which may Get or Free on this pool.
    void TakeTracked();

    SimplePool _pool;
    CopySet _activeObjects;
    std::vector<CopySet::Entry> _sweep; ///< reused by FreeAll and Destroy
};

} // namespace Velto::Pooling
