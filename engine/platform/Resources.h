#pragma once
// The app's loadable data assets, found by name. Content registers a factory for each name at
// start-up; code that needs an asset loads it by name without knowing who builds it. An asset is
// built on its first load and shared for the rest of the run. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Base of every loadable data asset.
class DataAsset {
public:
    virtual ~DataAsset() = default;
};

class Resources {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    /// Makes `factory` the builder of `name`, replacing an earlier one and the asset it built.
    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);

    /// The asset called `name`, built on the first load; null when no factory has that name,
    /// the factory built nothing, or the asset is not a T. The registry owns it.
    template <class T> static const T* Load(std::string_view name) {
        return dynamic_cast<const T*>(LoadAsset(name));
    }
    static const DataAsset* LoadAsset(std::string_view name);
};

} // namespace engine
