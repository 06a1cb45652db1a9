/*
 * Feeds made-up Linux routing tables, as text, to the parser that finds interfaces with a default
 * route, and checks the replaceable source behind Network::Reachability(). The table cases need no
 * real network, since both tables are passed in as arguments. The source is process-wide state, so
 * its test has to end by removing it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "engine/platform/Network.h"

using engine::Network;

namespace {

constexpr const char* IPV4_HEADING =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// The kernel's unreachable defaults on the loopback device, present on every machine.
constexpr const char* IPV6_LOOPBACK_REJECT =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 ffffffff "
    "00000001 00000000 00200200       lo\n";

// A table without a value stands for one that could not be read. An expected value of nullopt
// means the answer is unknown, while an empty set means a table was read and no usable default
// route was in it.
struct RouteCase {
    const char* name;
    std::optional<std::string> ipv4;
    std::optional<std::string> ipv6;
    std::optional<std::set<std::string>> expected;
};
void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.name; }

class DefaultRouteTest : public ::testing::TestWithParam<RouteCase> {};

// The views point into the parameter's own strings, which outlive the call.
TEST_P(DefaultRouteTest, OnlyAnUpDefaultRouteCounts) {
    const RouteCase& c = GetParam();
    std::optional<std::string_view> ipv4, ipv6;
    if (c.ipv4) ipv4 = *c.ipv4;
    if (c.ipv6) ipv6 = *c.ipv6;
    EXPECT_EQ(Network::DefaultRouteInterfaces(ipv4, ipv6), c.expected);
}

// Flags are hexadecimal bits: 0001 is up, 0002 gateway, 0200 reject. So 0003 counts, 0002 is down,
// and 0201 is up but rejecting, as is the loopback row with 00200200. A default route also needs
// an all-zero destination and mask, which the docker0 row lacks. In BrokenLinesAreSkipped, tun0
// would be a default route but for its unreadable flags "00x1".
INSTANTIATE_TEST_SUITE_P(
    Tables, DefaultRouteTest,
    ::testing::Values(
        RouteCase{"Ipv4Gateway",
                  std::string(IPV4_HEADING) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n" +
                      "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
                  std::string(IPV6_LOOPBACK_REJECT), std::set<std::string>{"eth0"}},
        RouteCase{"OnlyALocalNetwork", std::string(IPV4_HEADING) + "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n",
                  std::string(IPV6_LOOPBACK_REJECT), std::set<std::string>{}},
        RouteCase{"ADefaultRouteThatIsDown", std::string(IPV4_HEADING) + "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n",
                  std::nullopt, std::set<std::string>{}},
        RouteCase{"ARejectingDefaultRoute", std::string(IPV4_HEADING) + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n",
                  std::nullopt, std::set<std::string>{}},
        RouteCase{"Ipv6Only", std::string(IPV4_HEADING),
                  std::string(IPV6_LOOPBACK_REJECT) +
                      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
                      "00000400 00000003 00000000 00000003     wlp2s0\n",
                  std::set<std::string>{"wlp2s0"}},
        RouteCase{"BrokenLinesAreSkipped", std::string(IPV4_HEADING) + "eth0\tzzzz\n\n" + "tun0\t00000000\t00000000\t00x1\t0\t0\t0\t00000000\n",
                  std::string("garbage\n"), std::set<std::string>{}},
        RouteCase{"NeitherTableReadable", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The second source replaces the first without a removal in between, and an empty function hands
// the question back to the system.
TEST(NetworkTest, AnInstalledSourceAnswersUntilItIsRemoved) {
    Network::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    EXPECT_EQ(Network::Reachability(), engine::NetworkReachability::NotReachable);
    Network::SetReachabilitySource([] { return engine::NetworkReachability::ViaCarrierDataNetwork; });
    EXPECT_EQ(Network::Reachability(), engine::NetworkReachability::ViaCarrierDataNetwork);
    Network::SetReachabilitySource({});
    EXPECT_EQ(Network::Reachability(), Network::SystemReachability());
}

} // namespace
