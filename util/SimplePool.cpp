/*
 * Lends copies from a stack: Get pops, Free pushes, so the copy freed last goes out first, and Get
 * instantiates once the stack runs dry. Copies that are out are not recorded here. Each
 * Instantiate is followed by NoteMade, which keeps the stack's capacity at or above the number
 * made.
 */
#include "util/SimplePool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Velto::Pooling {

SimplePool::SimplePool(engine::Template itemTemplate, int initialSize) : _template(std::move(itemTemplate)) {
    // Must precede the reserve, where a negative size would be cast to a huge one.
    if (initialSize < 0) throw std::invalid_argument("initialSize < 0");
    _pool.reserve(static_cast<std::size_t>(initialSize));
    for (int i = 0; i < initialSize; ++i) {
        engine::GameObject* copy = engine::Instantiate(_template);
        NoteMade();
        copy->SetActive(false);
        _pool.emplace_back(copy);
    }
}

engine::GameObject* SimplePool::Get() { return Get(engine::Vector3::Zero(), engine::Quaternion::Identity()); }

engine::GameObject* SimplePool::Get(engine::Vector3 position, engine::Quaternion rotation) {
    while (!_pool.empty()) {
        engine::GameObject* copy = _pool.back().Get();
        _pool.pop_back();
        // Drops a copy that died while waiting or is being destroyed, then tries the one below it.
        if (!copy || copy->IsDestroying()) continue;
        copy->transform->SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return copy;
    }
    // Placed before its components wake, so OnEnable sees the same placement as for a reused copy.
    engine::GameObject* copy = engine::Instantiate(_template, nullptr, position, rotation);
    NoteMade();
    copy->SetActive(true); // a template may build its root inactive
    return copy;
}

void SimplePool::Free(engine::GameObject* copy) {
    if (!copy) {
        engine::Log::Error("SimplePool '", _template.name, "': cannot free a null copy");
        return;
    }
    copy->transform->SetParent(nullptr, true);
    copy->SetActive(false);
    _pool.emplace_back(copy);
}

void SimplePool::Destroy() {
    while (!_pool.empty()) {
        engine::GameObject* copy = _pool.back().Get();
        // Popped before it is destroyed, so callbacks run by the destruction no longer find this
        // copy on the stack.
        _pool.pop_back();
        if (copy) copy->GetScene()->DestroyImmediate(copy);
    }
}

void SimplePool::NoteMade() {
    ++_made;
    // Doubling spares a reallocation for each new copy: with capacity 4, the fifth copy reserves
    // max(5, 8) = 8. From capacity 0, _made wins and reserves 1.
    if (_pool.capacity() < _made) _pool.reserve(std::max(_made, 2 * _pool.capacity()));
}

} // namespace Velto::Pooling
