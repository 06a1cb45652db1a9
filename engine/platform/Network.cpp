#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {
std::function<NetworkReachability()> s_source;
}

NetworkReachability Network::Reachability() { return s_source ? s_source() : SystemReachability(); }

void Network::SetReachabilitySource(std::function<NetworkReachability()> source) { s_source = std::move(source); }

NetworkReachability Network::SystemReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace engine
