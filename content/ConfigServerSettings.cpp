#include "content/ConfigServerSettings.h"

namespace content {

const ConfigServerSettings& DesktopConfigServer() {
    // Port 9 (discard) on loopback: refused at once on a desktop, where no such service runs.
    static constexpr ConfigServerSettings SETTINGS{"http://127.0.0.1:9", 3.0};
    return SETTINGS;
}

} // namespace content
