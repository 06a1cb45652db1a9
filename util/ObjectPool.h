#pragma once
// Recycles instances of T (default-constructible) so steady play allocates nothing. The pool owns
// every instance it creates and keeps it for as long as the pool lives; callers borrow them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/log/Log.h"

namespace Velto::Pooling {

template <class T> class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    /// Either action may be empty. onGet runs on every instance handed out, onRelease on every
    /// instance taken back.
    explicit ObjectPool(Action onGet = {}, Action onRelease = {})
        : _actionOnGet(std::move(onGet)), _actionOnRelease(std::move(onRelease)) {}

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// A free instance, or a new one when none is free. The pool keeps ownership.
    T* Get() {
        T* element;
        if (_stack.empty()) {
            _all.push_back(std::make_unique<T>());
            element = _all.back().get();
            ++countAll;
            // Room for every instance on the stack, so Release never allocates.
            _stack.reserve(_all.size());
        } else {
            element = _stack.back();
            _stack.pop_back();
        }
        if (_actionOnGet) _actionOnGet(*element);
        return element;
    }

    /// Takes element back. Releasing the instance that was released last is reported and
    /// ignored, so two later Gets can never hand out the same instance.
    void Release(T* element) {
        if (element == nullptr) {
            engine::Log::Error("Trying to release a null object to pool.");
            return;
        }
        if (!_stack.empty() && _stack.back() == element) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (_actionOnRelease) _actionOnRelease(*element);
        _stack.push_back(element);
    }

    int CountInactive() const { return static_cast<int>(_stack.size()); }
    int CountActive() const { return countAll - CountInactive(); }

    int countAll = 0; ///< instances this pool has created

private:
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _stack;
    Action _actionOnGet;
    Action _actionOnRelease;
};

} // namespace Velto::Pooling
