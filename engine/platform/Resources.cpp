/*
 * Maps names to factories, builds an asset when it is first loaded and returns the same pointer
 * until its name is registered again or removed. Either change destroys the asset, so pointers
 * from earlier loads then dangle.
 */
#include "engine/platform/Resources.h"

#include <map>

namespace engine {

namespace {

struct Entry {
    Resources::Factory factory;
    std::unique_ptr<DataAsset> asset; ///< built on the first load
    bool built = false;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> s_registry;
    return s_registry;
}

} // namespace

void Resources::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = Entry{std::move(factory), nullptr, false};
}

void Resources::Unregister(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) registry.erase(it);
}

bool Resources::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

const DataAsset* Resources::LoadAsset(std::string_view name) {
    auto& registry = Registry();
    const auto it = registry.find(name);
    if (it == registry.end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.built) {
        if (entry.factory) entry.asset = entry.factory();
        // Set even when the factory is empty or returned null, so later loads return null without
        // trying again.
        entry.built = true;
    }
    return entry.asset.get();
}

} // namespace engine
