#pragma once
// Whether the device can reach a network, as the system reports it now. A desktop has no carrier
// network: it counts as on the local area network when a network interface other than loopback
// is up, running and has an address, and the system has a default route (IPv4 or IPv6) through
// such an interface; an interface with an address but no way out (a cable pulled beside a
// container bridge) is no network. Where the route tables cannot be read the interfaces alone
// decide. Tests install their own answer.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Network {
public:
    static NetworkReachability Reachability();
    /// Replaces the system's answer (tests); an empty function puts the system's back.
    static void SetReachabilitySource(std::function<NetworkReachability()> source);
    /// What the system reports, whatever source is installed.
    static NetworkReachability SystemReachability();

    /// Names of the interfaces that carry a usable default route, from the texts of
    /// /proc/net/route and /proc/net/ipv6_route (either may be nothing: not readable). Nothing when
    /// neither could be read.
    static std::optional<std::set<std::string>> DefaultRouteInterfaces(std::optional<std::string_view> ipv4Table,
                                                                       std::optional<std::string_view> ipv6Table);
};

} // namespace engine
