#pragma once
// Finds the pooled copies a test's scene has handed out: active root objects carrying T (a free
// copy is inactive and detached).
#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

template <class T> std::vector<T*> OutOfPool() {
    std::vector<T*> out;
    for (engine::GameObject* root : engine::Scene::Active()->Roots())
        if (T* found = root->GetComponent<T>(); found && root->ActiveSelf()) out.push_back(found);
    return out;
}

/// The handed-out copies of T ordered by their world x, left to right.
template <class T> std::vector<T*> OutOfPoolLeftToRight() {
    std::vector<T*> out = OutOfPool<T>();
    std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->transform->Position().x < b->transform->Position().x; });
    return out;
}
