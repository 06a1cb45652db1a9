#pragma once
// Base of scene objects and components: a process-unique id and a registry of live objects, so
// that a weak reference (Ref) can tell whether its target still exists.
#include <cstdint>

#include "engine/memory/PoolAllocated.h"

namespace engine {

/// Scene objects and components take their memory from the slab pool (PoolAllocated).
class Object : public PoolAllocated {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the whole run; never reused.
    std::uint64_t InstanceId() const { return _instanceId; }

    /// The live object with this id, or null once it was destroyed.
    static Object* FindById(std::uint64_t id);
    static std::size_t LiveCount();

protected:
    Object();
    virtual ~Object();

private:
    std::uint64_t _instanceId;
};

/// A non-owning reference that knows when its target is destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* target) : _id(target ? target->InstanceId() : 0), _target(target) {}

    /// The target, or null if it was destroyed or never set.
    T* Get() const { return _id != 0 && Object::FindById(_id) == _target ? _target : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { _id = 0, _target = nullptr; }
    bool operator==(const Ref& other) const { return _id == other._id; }

private:
    std::uint64_t _id = 0;
    T* _target = nullptr;
};

} // namespace engine
