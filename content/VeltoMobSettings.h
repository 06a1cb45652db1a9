#pragma once
// The services' settings asset of the desktop build, registered among the loadable resources
// under "VeltoMobLoader".
#include "services/VeltoSettings.h"

namespace content {

/// The desktop's services settings: play offline, the simulated ad provider standing in for the
/// network, analytics written to the data directory.
Velto::Mob::VeltoSettings DesktopVeltoMobSettings();
/// Registers the settings asset; the app calls it once at start-up.
void RegisterVeltoMobSettings();

} // namespace content
