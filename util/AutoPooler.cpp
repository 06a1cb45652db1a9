#include "util/AutoPooler.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Velto::Pooling {

AutoPooler::AutoPooler(engine::Template itemTemplate, int initialSize) : _pool(std::move(itemTemplate), initialSize) {
    _activeObjects.Reserve(static_cast<std::size_t>(initialSize));
    _sweep.reserve(static_cast<std::size_t>(initialSize));
}

engine::GameObject* AutoPooler::Get() {
    engine::GameObject* copy = _pool.Get();
    _activeObjects.Insert(copy, copy->InstanceId());
    return copy;
}

engine::GameObject* AutoPooler::Get(engine::Vector3 position, engine::Quaternion rotation) {
    engine::GameObject* copy = _pool.Get(position, rotation);
    _activeObjects.Insert(copy, copy->InstanceId());
    return copy;
}

void AutoPooler::Free(engine::GameObject* copy) {
    if (!copy) {
        engine::Log::Error("AutoPooler '", _pool.ItemTemplate().name, "': cannot free a null copy");
        return;
    }
    if (!_activeObjects.Erase(copy, copy->InstanceId())) {
        engine::Log::Error("AutoPooler '", _pool.ItemTemplate().name, "': '", copy->Name(),
                           "' is not out of this pool; not freed again");
        return;
    }
    _pool.Free(copy);
}

void AutoPooler::FreeAll() {
    TakeTracked();
    for (const CopySet::Entry& entry : _sweep)
        if (engine::GameObject* copy = entry.Live()) _pool.Free(copy);
    _sweep.clear();
}

void AutoPooler::Destroy() {
    TakeTracked();
    // Checked one by one: destroying a copy also destroys any copy attached below it.
    for (const CopySet::Entry& entry : _sweep)
        if (engine::GameObject* copy = entry.Live()) copy->GetScene()->DestroyImmediate(copy);
    _sweep.clear();
    _pool.Destroy();
}

bool AutoPooler::IsOut(const engine::GameObject* copy) const {
    return copy && _activeObjects.Contains(copy, copy->InstanceId());
}

void AutoPooler::TakeTracked() {
    _sweep.clear();
    _activeObjects.TakeAll(_sweep);
    // The set's slots follow the copies' addresses, which differ from run to run; acting in the
    // order the copies were made keeps the pool's next hand-outs, and the game, the same.
    std::sort(_sweep.begin(), _sweep.end(), [](const CopySet::Entry& a, const CopySet::Entry& b) { return a.id < b.id; });
}

// The tracking set.

engine::GameObject* AutoPooler::CopySet::Entry::Live() const {
    return copy && engine::Object::FindById(id) == copy ? copy : nullptr;
}

std::size_t AutoPooler::CopySet::Home(const engine::GameObject* copy) const {
    // Fibonacci hashing spreads the aligned addresses over the top bits.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(copy));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> _shift);
}

std::size_t AutoPooler::CopySet::Find(const engine::GameObject* copy) const {
    if (_slots.empty()) return 0;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = Home(copy);; i = (i + 1) & mask) {
        if (_slots[i].copy == copy) return i;
        if (!_slots[i].copy) return _slots.size();
    }
}

void AutoPooler::CopySet::Reserve(std::size_t count) {
    // At most half full, so probe runs stay short.
    std::size_t slotCount = 8;
    while (slotCount < 2 * count) slotCount *= 2;
    if (slotCount > _slots.size()) Rehash(slotCount);
}

void AutoPooler::CopySet::Insert(engine::GameObject* copy, std::uint64_t id) {
    if (2 * (_count + 1) > _slots.size()) Reserve(_count + 1);
    std::size_t i = Find(copy);
    if (i < _slots.size()) {
        // The address was reused by a new object after a copy died while out.
        _slots[i].id = id;
        return;
    }
    const std::size_t mask = _slots.size() - 1;
    for (i = Home(copy); _slots[i].copy; i = (i + 1) & mask) {
    }
    _slots[i] = Entry{copy, id};
    ++_count;
}

bool AutoPooler::CopySet::Erase(const engine::GameObject* copy, std::uint64_t id) {
    std::size_t hole = Find(copy);
    if (hole >= _slots.size() || _slots[hole].id != id) return false;
    // Backward-shift deletion: pull later entries of the probe run into the hole so that no
    // tombstones build up over a long run of gets and frees.
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t next = (hole + 1) & mask; _slots[next].copy; next = (next + 1) & mask) {
        const std::size_t home = Home(_slots[next].copy);
        // The entry may move into the hole only if its home is not inside (hole, next].
        const bool homeInRun = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeInRun) {
            _slots[hole] = _slots[next];
            hole = next;
        }
    }
    _slots[hole] = Entry{};
    --_count;
    return true;
}

bool AutoPooler::CopySet::Contains(const engine::GameObject* copy, std::uint64_t id) const {
    const std::size_t i = Find(copy);
    return i < _slots.size() && _slots[i].id == id;
}

void AutoPooler::CopySet::TakeAll(std::vector<Entry>& out) {
    for (Entry& slot : _slots) {
        if (!slot.copy) continue;
        out.push_back(slot);
        slot = Entry{};
    }
    _count = 0;
}

void AutoPooler::CopySet::Rehash(std::size_t slotCount) {
    std::vector<Entry> old;
    old.swap(_slots);
    _slots.assign(slotCount, Entry{});
    _shift = 64;
    for (std::size_t n = slotCount; n > 1; n >>= 1) --_shift;
    _count = 0;
    const std::size_t mask = slotCount - 1;
    for (const Entry& entry : old) {
        if (!entry.copy) continue;
        std::size_t i = Home(entry.copy);
        while (_slots[i].copy) i = (i + 1) & mask;
        _slots[i] = entry;
        ++_count;
    }
}

} // namespace Velto::Pooling
