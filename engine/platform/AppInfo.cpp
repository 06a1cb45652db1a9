/*
 * Answers with the app's fixed identifier and product name, and the version from a macro.
 */
#include "engine/platform/AppInfo.h"

#include "engine/platform/AppVersion.h"

namespace engine {

std::string_view AppInfo::Identifier() { return "com.velto.spinbrawl"; }

std::string_view AppInfo::Version() { return SPINBRAWL_VERSION; }

std::string_view AppInfo::ProductName() { return "Spin Brawl"; }

} // namespace engine
