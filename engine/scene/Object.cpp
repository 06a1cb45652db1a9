#include "engine/scene/Object.h"

#include <unordered_map>

namespace engine {
namespace {
std::uint64_t s_nextId = 1;

std::unordered_map<std::uint64_t, Object*>& Registry() {
    static std::unordered_map<std::uint64_t, Object*> registry;
    return registry;
}
} // namespace

Object::Object() : _instanceId(s_nextId++) { Registry().emplace(_instanceId, this); }

Object::~Object() { Registry().erase(_instanceId); }

Object* Object::FindById(std::uint64_t id) {
    auto& registry = Registry();
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

std::size_t Object::LiveCount() { return Registry().size(); }

} // namespace engine
