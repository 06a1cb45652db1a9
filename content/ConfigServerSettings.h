#pragma once
// Where the services ask whether ads are on for this version, and how long start-up waits for
// the answer. The desktop build knows no real server: its default address is a loopback port
// where nothing listens, so the check fails at once (connection refused) and ads stay on; a
// developer points it at tools/config-server with --config-server or $SPINBRAWL_CONFIG_SERVER.
#include <string_view>

namespace content {

struct ConfigServerSettings {
    std::string_view address; ///< base address; the request appends /api/app/getConfig?app=...
    double timeoutSeconds;    ///< real seconds the whole request may take
};

const ConfigServerSettings& DesktopConfigServer();

} // namespace content
