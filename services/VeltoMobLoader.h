#pragma once
// The services' settings asset among the app's loadable resources, under DEFAULT_ASSET_NAME.
#include <optional>
#include <string_view>

#include "engine/platform/Resources.h"
#include "services/VeltoSettings.h"

namespace Velto::Mob {

class VeltoMobLoader : public engine::DataAsset {
public:
    static constexpr std::string_view DEFAULT_ASSET_NAME = "VeltoMobLoader";

    explicit VeltoMobLoader(std::optional<VeltoSettings> settings) : _settings(std::move(settings)) {}

    /// The settings, or null when the asset holds none.
    const VeltoSettings* GetSettings() const { return _settings ? &*_settings : nullptr; }

private:
    std::optional<VeltoSettings> _settings;
};

} // namespace Velto::Mob
