#pragma once
// One process-wide pool of shuffle queues per element type; a queue comes out empty with its
// cursor at the start.
#include "util/ObjectPool.h"
#include "util/ShuffleQueue.h"

template <class T> class ShuffleQueuePool {
public:
    static ShuffleQueue<T>* Get() { return Pool().Get(); }
    /// The queue is cleared; give it back within the operation that took it.
    static void Release(ShuffleQueue<T>* queue) { Pool().Release(queue); }

private:
    // Created on first use and kept for the rest of the process.
    static Velto::Pooling::ObjectPool<ShuffleQueue<T>>& Pool() {
        static Velto::Pooling::ObjectPool<ShuffleQueue<T>> s_queuePool({}, [](ShuffleQueue<T>& queue) { queue.Clear(); });
        return s_queuePool;
    }
};
