/*
 * Keeps every copy it made in one list, in use or free, and only Clear takes entries out. A
 * request tries the cached copy, then scans the list for an inactive one, then may fall back on
 * CreateItem. Returning a copy merely switches it off, so one that finds the cache taken is still
 * reachable by the scan.
 */
#include "util/FastSceneObjectPool.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Velto::Pooling {

FastSceneObjectPool::FastSceneObjectPool(engine::Template itemTemplate, int size, engine::Transform* parent)
    : itemTemplate(std::move(itemTemplate)), _parent(parent), _parentObject(parent ? parent->gameObject : nullptr) {
    // A negative size makes no copies; without the test the cast would turn it into a huge
    // reservation.
    if (size > 0) _items.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        if (engine::GameObject* copy = CreateItem()) copy->SetActive(false);
}

engine::GameObject* FastSceneObjectPool::CreateItem() {
    // A null _parent is valid and means root copies. A set _parent whose weak reference is empty
    // is a dangling pointer and must not reach Instantiate.
    if (_parent && !_parentObject) {
        engine::Log::Error("FastSceneObjectPool '", itemTemplate.name, "': its parent was destroyed");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(itemTemplate, _parent);
    _items.emplace_back(copy);
    return copy;
}

engine::GameObject* FastSceneObjectPool::GetPooledObject() {
    if (engine::GameObject* cached = _firstItem.Get()) {
        _firstItem.Reset();
        return cached;
    }
    // Destroyed copies stay listed but resolve to null and are passed over: with the first active,
    // the second destroyed and the third inactive, the third is returned.
    for (const auto& item : _items)
        if (engine::GameObject* copy = item.Get(); copy && !copy->ActiveSelf()) return copy;
    return allowGrow ? CreateItem() : nullptr;
}

void FastSceneObjectPool::ReturnObjectToPool(engine::GameObject* copy) {
    if (!copy) {
        engine::Log::Error("FastSceneObjectPool '", itemTemplate.name, "': cannot return a null copy");
        return;
    }
    if (copy->ActiveSelf()) copy->SetActive(false);
    if (!_firstItem) _firstItem = copy;
}

void FastSceneObjectPool::ResetAllObjectsToPool() {
    for (const auto& item : _items)
        if (engine::GameObject* copy = item.Get()) copy->SetActive(false);
}

void FastSceneObjectPool::Clear() {
    // Checked one by one: destroying a copy also destroys any copy attached below it.
    for (const auto& item : _items)
        if (engine::GameObject* copy = item.Get()) copy->GetScene()->DestroyImmediate(copy);
    _items.clear();
    _firstItem.Reset();
}

} // namespace Velto::Pooling
