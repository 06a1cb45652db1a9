#pragma once
// The services' settings asset of the desktop build, registered among the loadable resources
// under "VeltoMobLoader".
#include "services/VeltoSettings.h"

namespace content {

/// Who plays the ad network on the desktop: nobody (no ads at all), the simulated provider drawn
/// in the game's own interface (the default), or the network's wrapper over the Java bridge.
enum class DesktopAds { None, Simulated, Bridge };

/// The desktop's services settings: play offline, the chosen ad provider (by default the
/// simulated one standing in for the network), analytics written to the data directory.
/// askConfigServer: ask the configuration server at start-up whether ads are on for this version.
Velto::Mob::VeltoSettings DesktopVeltoMobSettings(bool askConfigServer = false, DesktopAds ads = DesktopAds::Simulated);
/// Registers the settings asset (again, replacing the one registered before).
void RegisterVeltoMobSettings(bool askConfigServer = false, DesktopAds ads = DesktopAds::Simulated);

} // namespace content
