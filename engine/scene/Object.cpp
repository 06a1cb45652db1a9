#include "engine/scene/Object.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {
std::uint64_t s_nextId = 1;

// The live objects by id: an open-addressed table (linear probing, id 0 marks a free slot) that
// is looked up many times a frame by weak references, tweens and contact delivery. Leaving
// shifts the entries behind back, so the table never fills with tombstones and never has to be
// rebuilt except to grow.
class Registry {
public:
    Registry() : _slots(INITIAL_CAPACITY) {}

    void Insert(std::uint64_t id, Object* object) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        std::size_t i = Home(id);
        while (_slots[i].id != 0) i = Next(i);
        _slots[i] = {id, object};
        ++_count;
    }

    Object* Find(std::uint64_t id) const {
        if (id == 0) return nullptr;
        for (std::size_t i = Home(id); _slots[i].id != 0; i = Next(i))
            if (_slots[i].id == id) return _slots[i].object;
        return nullptr;
    }

    void Erase(std::uint64_t id) {
        std::size_t hole = Home(id);
        while (_slots[hole].id != id) {
            if (_slots[hole].id == 0) return;
            hole = Next(hole);
        }
        // Entries after the hole that could not sit at their home because of it move into it.
        for (std::size_t j = Next(hole); _slots[j].id != 0; j = Next(j)) {
            const std::size_t home = Home(_slots[j].id);
            const bool homeBetween = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (homeBetween) continue;
            _slots[hole] = _slots[j];
            hole = j;
        }
        _slots[hole] = {};
        --_count;
    }

    std::size_t Count() const { return _count; }

private:
    struct Slot {
        std::uint64_t id = 0;
        Object* object = nullptr;
    };
    static constexpr std::size_t INITIAL_CAPACITY = 4096; ///< a power of two

    std::size_t Home(std::uint64_t id) const {
        // Fibonacci hashing spreads the consecutive ids over the table.
        return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }

    void Grow() {
        std::vector<Slot> old(_slots.size() * 2);
        old.swap(_slots);
        _count = 0;
        for (const Slot& slot : old)
            if (slot.id != 0) Insert(slot.id, slot.object);
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

Object::Object() : _instanceId(s_nextId++) { TheRegistry().Insert(_instanceId, this); }

Object::~Object() { TheRegistry().Erase(_instanceId); }

Object* Object::FindById(std::uint64_t id) { return TheRegistry().Find(id); }

std::size_t Object::LiveCount() { return TheRegistry().Count(); }

} // namespace engine
