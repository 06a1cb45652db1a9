/*
 * Numbers property names through one shared registry: a map leads from name to id, and a vector
 * indexed by id leads back.
 */
#include "engine/render/Shader.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::map<std::string, int, std::less<>> ids; // transparent: finds a string_view without a copy
    std::vector<std::string> names{std::string()}; // index 0: no property
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

int Shader::PropertyToID(std::string_view name) {
    Registry& registry = TheRegistry();
    auto found = registry.ids.find(name);
    if (found != registry.ids.end()) return found->second;
    // The size before the append is the new name's index: with only the empty entry present, the
    // first name gets 1.
    const int id = static_cast<int>(registry.names.size());
    registry.names.emplace_back(name);
    registry.ids.emplace(std::string(name), id);
    return id;
}

// The reference points into the vector, so registering another new name may invalidate it.
const std::string& Shader::PropertyName(int id) {
    const Registry& registry = TheRegistry();
    if (id <= 0 || id >= static_cast<int>(registry.names.size())) return registry.names.front();
    return registry.names[static_cast<std::size_t>(id)];
}

} // namespace engine
