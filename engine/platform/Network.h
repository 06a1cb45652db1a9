#pragma once
// Whether the device can reach a network, as the system reports it now. A desktop has no carrier
// network: any network interface other than loopback that is up and has an address counts as the
// local area network. Tests install their own answer.
#include <functional>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Network {
public:
    static NetworkReachability Reachability();
    /// Replaces the system's answer (tests); an empty function puts the system's back.
    static void SetReachabilitySource(std::function<NetworkReachability()> source);
    /// What the system reports, whatever source is installed.
    static NetworkReachability SystemReachability();
};

} // namespace engine
