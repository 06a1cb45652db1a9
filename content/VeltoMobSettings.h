#pragma once
// The services' settings asset of the desktop build, registered among the loadable resources
// under "VeltoMobLoader".
#include "services/VeltoSettings.h"

namespace content {

/// The desktop's services settings: play offline, the simulated ad provider standing in for the
/// network, analytics written to the data directory.
/// askConfigServer: ask the configuration server at start-up whether ads are on for this version.
Velto::Mob::VeltoSettings DesktopVeltoMobSettings(bool askConfigServer = false);
/// Registers the settings asset (again, replacing the one registered before).
void RegisterVeltoMobSettings(bool askConfigServer = false);

} // namespace content
