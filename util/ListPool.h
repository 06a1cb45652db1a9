#pragma once
// One process-wide pool of lists per element type; a list comes out empty (its capacity is kept).
#include <vector>

#include "util/ObjectPool.h"

namespace Velto::Pooling {

template <class T> class ListPool {
public:
    static std::vector<T>* Get() { return Pool().Get(); }
    /// The list is cleared; give it back within the operation that took it.
    static void Release(std::vector<T>* list) { Pool().Release(list); }

private:
    // Created on first use and kept for the rest of the process.
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> s_listPool({}, [](std::vector<T>& list) { list.clear(); });
        return s_listPool;
    }
};

} // namespace Velto::Pooling
