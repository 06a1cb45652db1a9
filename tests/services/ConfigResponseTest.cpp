#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/Internal/Ads/AdsServerConfig.h"
#include "services/Internal/Ads/ConfigResponse.h"
#include "tests/support/Printers.h"

using Velto::Mob::Internal::Ads::AdsServerConfig;
using Velto::Mob::Internal::Ads::ConfigResponse;

namespace {

struct ParseCase {
    const char* name;
    const char* body;
    bool parsed;
    int status = 0;
    int adsEnabled = 0;
    const char* version = "";
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ConfigResponseParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConfigResponseParse, ReadsAnObjectWithRightlyTypedMembersAndNothingElse) {
    const ParseCase& c = GetParam();
    const std::optional<ConfigResponse> response = ConfigResponse::Parse(c.body);
    ASSERT_EQ(response.has_value(), c.parsed) << c.body;
    if (!response) return;
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->ads_enabled, c.adsEnabled);
    EXPECT_EQ(response->version, c.version);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ConfigResponseParse,
    ::testing::Values(
        ParseCase{"Whole", R"({"status":1,"msg":"ok","ads_enabled":1,"version":"1.2.0"})", true, 1, 1, "1.2.0"},
        ParseCase{"MissingKeysReadAsZeroOrEmpty", R"({"status":1})", true, 1, 0, ""},
        ParseCase{"NullIsMissing", R"({"status":null,"ads_enabled":null,"version":null})", true},
        ParseCase{"OtherKeysIgnored", R"({"status":1,"extra":[1,{}],"version":"2"})", true, 1, 0, "2"},
        ParseCase{"NegativeStatus", R"({"status":-3})", true, -3},
        ParseCase{"NotJson", "<html>oops</html>", false}, ParseCase{"Empty", "", false},
        ParseCase{"TrailingText", R"({"status":1} and more)", false}, ParseCase{"Array", "[1,2]", false},
        ParseCase{"Text", R"("status")", false}, ParseCase{"StatusAsText", R"({"status":"1"})", false},
        ParseCase{"StatusAsFraction", R"({"status":1.5})", false},
        ParseCase{"AdsEnabledAsBool", R"({"status":1,"ads_enabled":true})", false},
        ParseCase{"VersionAsNumber", R"({"status":1,"version":2})", false},
        // 2^32 + 1 must not be read as a valid status 1.
        ParseCase{"HugeStatus", R"({"status":4294967297})", false},
        ParseCase{"HugeNegativeAdsEnabled", R"({"ads_enabled":-4294967295})", false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    const char* address;
    bool accepted;
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class ServerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddress, OnlyAPlainHttpBaseAddressIsAccepted) {
    const AddressCase& c = GetParam();
    const std::string error = AdsServerConfig::CheckServerAddress(c.address);
    EXPECT_EQ(error.empty(), c.accepted) << error;
    if (!c.accepted) {
        EXPECT_NE(error.find(c.address), std::string::npos) << "the error names what was refused";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddress,
    ::testing::Values(AddressCase{"LoopbackWithPort", "http://127.0.0.1:9", true},
                      AddressCase{"LocalhostWithSlash", "http://localhost:8080/", true},
                      AddressCase{"HttpsWithPath", "https://config.example.com/base/", true},
                      AddressCase{"Ipv6LoopbackHighestPort", "http://[::1]:65535", true},
                      AddressCase{"Empty", "", false},
                      AddressCase{"NoScheme", "127.0.0.1:9", false},
                      AddressCase{"FtpScheme", "ftp://host", false},
                      AddressCase{"FileScheme", "file:///etc/passwd", false},
                      AddressCase{"NoHost", "http://", false},
                      AddressCase{"PortWithoutHost", "http://:80", false},
                      AddressCase{"EmptyPort", "http://host:", false},
                      AddressCase{"PortZero", "http://host:0", false},
                      AddressCase{"PortTooHigh", "http://host:65536", false},
                      AddressCase{"PortNotANumber", "http://host:80x", false},
                      AddressCase{"UserAndPassword", "http://user:secret@host", false},
                      AddressCase{"Query", "http://host/api?app=other", false},
                      AddressCase{"Fragment", "http://host/#top", false},
                      AddressCase{"SpaceInHost", "http://ho st", false},
                      AddressCase{"LineBreakInHost", "http://host\r\nX-Evil: 1", false},
                      AddressCase{"UnclosedIpv6Host", "http://[::1", false},
                      AddressCase{"EmptyIpv6Host", "http://[]:80", false}),
    testutil::CaseName());

TEST(ServerAddress, TheRequestAppendsPathAndAppToTheBaseAddress) {
    AdsServerConfig::SetServerAddress("http://127.0.0.1:8080/");
    EXPECT_EQ(AdsServerConfig::RequestUrl(), "http://127.0.0.1:8080/api/app/getConfig?app=com.velto.spinbrawl");
    AdsServerConfig::SetServerAddress("http://host/base");
    EXPECT_EQ(AdsServerConfig::RequestUrl(), "http://host/base/api/app/getConfig?app=com.velto.spinbrawl");
    AdsServerConfig::Reset();
}

} // namespace
