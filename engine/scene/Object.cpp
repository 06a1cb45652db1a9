#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {
// The live objects in a slot-and-generation table: an object takes a free slot for its life, and
// its id is the run's count of objects made so far (the generation, which never repeats) over the
// slot's number. A lookup is one array read and one compare: the slot's occupant is the object
// asked for only if its id is the one asked for. Ids still rise in the order objects are made,
// which sorts by id (contact events, pooled copies) rely on.
class Registry {
public:
    static constexpr int SLOT_BITS = 24; ///< room for some 16 million live objects at once
    static constexpr std::uint64_t SLOT_MASK = (std::uint64_t{1} << SLOT_BITS) - 1;

    Registry() {
        _slots.reserve(INITIAL_CAPACITY);
        _free.reserve(INITIAL_CAPACITY);
    }

    std::uint64_t Insert(Object* object) {
        std::uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            if (_slots.size() > SLOT_MASK) {
                // Cannot happen in a game; a silent wrap would hand one id to two objects.
                std::fputs("engine: more than 16 million live objects\n", stderr);
                std::abort();
            }
            slot = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        const std::uint64_t id = (_made++ << SLOT_BITS) | slot;
        _slots[slot] = {id, object};
        ++_count;
        return id;
    }

    Object* Find(std::uint64_t id) const {
        const std::uint64_t slot = id & SLOT_MASK;
        if (slot >= _slots.size()) return nullptr;
        const Slot& entry = _slots[static_cast<std::size_t>(slot)];
        return entry.id == id && id != 0 ? entry.object : nullptr;
    }

    /// Only for the id of a live object, which holds its slot until this call. The slot is
    /// written without being read first: a level's teardown frees thousands of slots scattered
    /// over the table, and a read would wait for each one to arrive from memory.
    void Erase(std::uint64_t id) {
        const std::uint64_t slot = id & SLOT_MASK;
        _slots[static_cast<std::size_t>(slot)] = {};
        _free.push_back(static_cast<std::uint32_t>(slot));
        --_count;
    }

    std::size_t Count() const { return _count; }

private:
    struct Slot {
        std::uint64_t id = 0; ///< 0: free
        Object* object = nullptr;
    };
    /// Room for the objects of the largest levels and the level before them, so that the lists
    /// do not grow (and allocate) in play when a fight frees more objects than ever before.
    static constexpr std::size_t INITIAL_CAPACITY = 32768;

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free; ///< slots given back, reused last-freed first
    std::uint64_t _made = 1;          ///< ids start above 0, which means no object
    std::size_t _count = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

Object::Object() : _instanceId(TheRegistry().Insert(this)) {}

Object::~Object() { TheRegistry().Erase(_instanceId); }

Object* Object::FindById(std::uint64_t id) { return TheRegistry().Find(id); }

std::size_t Object::LiveCount() { return TheRegistry().Count(); }

} // namespace engine
