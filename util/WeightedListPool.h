#pragma once
// One process-wide pool of weighted lists per element type; a list comes out empty.
#include "util/ObjectPool.h"
#include "util/WeightedList.h"

template <class T> class WeightedListPool {
public:
    static WeightedList<T>* Get() { return Pool().Get(); }
    /// The list is cleared; give it back within the operation that took it.
    static void Release(WeightedList<T>* list) { Pool().Release(list); }

private:
    // Created on first use and kept for the rest of the process.
    static Velto::Pooling::ObjectPool<WeightedList<T>>& Pool() {
        static Velto::Pooling::ObjectPool<WeightedList<T>> s_queuePool({}, [](WeightedList<T>& list) { list.Clear(); });
        return s_queuePool;
    }
};
