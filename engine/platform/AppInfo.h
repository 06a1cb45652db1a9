#pragma once
// Who the app is: what the stored settings, the services and the version report call it.
#include <string_view>

namespace engine {

class AppInfo {
public:
    /// The reverse-domain app identifier, as the services configuration server knows the app.
    static std::string_view Identifier();
    /// The build's version, "major.minor.patch".
    static std::string_view Version();
    static std::string_view ProductName();
};

} // namespace engine
