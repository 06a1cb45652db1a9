/*
 * Decides whether the machine is on a network by matching two system views: the route tables under
 * /proc/net and the interface list from getifaddrs. The tables are parsed into a set of interface
 * names with a default route, and an interface then counts only if its name is in that set. An
 * installed source replaces this answer in Reachability, while SystemReachability ignores it.
 */
#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

std::function<NetworkReachability()> s_source;

// Route flags of the kernel's tables.
constexpr unsigned long ROUTE_UP = 0x0001;
constexpr unsigned long ROUTE_REJECT = 0x0200;

// Nothing means the file did not open. An empty file gives an empty string, which later counts as
// a table without routes, not as an unknown one.
std::optional<std::string> ReadText(const char* path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The views point into the caller's text, which must outlive them. Runs of blanks count as one
// separator, so padded columns give no empty fields.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const std::size_t end = line.find_first_of(" \t\r");
        fields.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end);
    }
    return fields;
}

// The whole text must be hex digits: "0003" gives 3, while "3x" and an empty text give nothing.
std::optional<unsigned long> Hex(std::string_view text) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool AllZeros(std::string_view text) { return !text.empty() && text.find_first_not_of('0') == std::string_view::npos; }

template <typename Each> void Lines(std::string_view text, Each each) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        each(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

} // namespace

NetworkReachability Network::Reachability() { return s_source ? s_source() : SystemReachability(); }

void Network::SetReachabilitySource(std::function<NetworkReachability()> source) { s_source = std::move(source); }

std::optional<std::set<std::string>> Network::DefaultRouteInterfaces(std::optional<std::string_view> ipv4Table,
                                                                     std::optional<std::string_view> ipv6Table) {
    if (!ipv4Table && !ipv6Table) return std::nullopt;
    std::set<std::string> names;
    // "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", a heading line first.
    if (ipv4Table) {
        Lines(*ipv4Table, [&names](std::string_view line) {
            const auto fields = Fields(line);
            if (fields.size() < 8 || fields[0] == "Iface") return;
            const auto flags = Hex(fields[3]);
            // A default route matches every address, so destination and mask are both zero. Flags
            // "0003" pass because bit 0x0001 is set; "0201" is dropped because it also carries the
            // reject bit 0x0200.
            if (AllZeros(fields[1]) && AllZeros(fields[7]) && flags && (*flags & ROUTE_UP) && !(*flags & ROUTE_REJECT))
                names.insert(std::string(fields[0]));
        });
    }
    // "destination prefix-length source prefix-length next-hop metric refs use flags device", no
    // heading; the kernel keeps unreachable defaults on the loopback device.
    if (ipv6Table) {
        Lines(*ipv6Table, [&names](std::string_view line) {
            const auto fields = Fields(line);
            if (fields.size() < 10) return;
            const auto flags = Hex(fields[8]);
            // Here the second field is a prefix length, and "00" plays the part of the zero mask.
            if (AllZeros(fields[0]) && AllZeros(fields[1]) && flags && (*flags & ROUTE_UP) && !(*flags & ROUTE_REJECT) &&
                fields[9] != "lo")
                names.insert(std::string(fields[9]));
        });
    }
    return names;
}

NetworkReachability Network::SystemReachability() {
    const std::optional<std::string> ipv4 = ReadText("/proc/net/route");
    const std::optional<std::string> ipv6 = ReadText("/proc/net/ipv6_route");
    const std::optional<std::set<std::string>> routed = DefaultRouteInterfaces(ipv4, ipv6);

    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // getifaddrs lists interfaces without an address too, with a null ifa_addr, so this test
        // must come before the family is read.
        if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        // Without readable tables an interface that got this far is enough. An empty set is
        // different: it rejects them all.
        reachable = !routed || routed->contains(entry->ifa_name);
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace engine
