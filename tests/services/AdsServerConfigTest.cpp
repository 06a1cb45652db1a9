/*
 * Checks the start-up question of whether this version may show ads, from a real HTTP request to
 * the settings file on disk. The fixture installs a settings store and the curl backend; the check
 * then runs as a routine on a component while frames are pumped until its callback has counted and
 * applied the answer. A table pairs server behaviour with the resulting switch, stored version and
 * log, then reopens the settings to see what the next launch would decide. Other tests drop a
 * check midway or work on the stored version alone. The services keep process-wide state, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/CurlHttpBackend.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "services/Internal/Ads/AdsServerConfig.h"
#include "services/VeltoAds.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/ConfigServerProcess.h"

using Velto::Mob::VeltoAds;
using Velto::Mob::Internal::Ads::AdsServerConfig;
using Velto::Mob::Internal::Ads::ConfigResponse;

namespace {

// Has no behaviour; it exists to own the routine, so that destroying its game object can end a
// check that is still running.
class Services : public engine::Component {};

/// One launch's server check: a fresh data directory, the real HTTP client, the check run as a
/// routine on a component by the main loop, its answer handled as the ads layer handles it (an
/// answer that arrived is applied; the start-up goes on either way).
class AdsServerConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives a test within one process. The NoAddress case depends on this
        // reset, since it sets no address and expects none to be left over.
        AdsServerConfig::Reset();
        VeltoAds::activeOnServer = true;
        Relaunch();
        auto backend = std::make_unique<engine::CurlHttpBackend>();
        // The pointer has to be taken before the move, which leaves `backend` null.
        _backend = backend.get();
        engine::Http::Install(std::move(backend));
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the backend and the store
        // are taken out while the runtime and the data directory still exist.
        engine::Http::Install(nullptr);
        engine::Prefs::Install(nullptr);
        AdsServerConfig::Reset();
        VeltoAds::activeOnServer = true;
    }

    /// The stored settings as the next launch reads them from disk.
    void Relaunch() { engine::Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(_data.Path() / "prefs.json")); }

    Services* NewServices() { return engine::GameObject::Create("VeltoMob")->AddComponent<Services>(); }

    /// Runs frames (of real time, as the window does) until the check has called back, then a few
    /// more to see that it calls back only once. The wall-clock limit only guards the suite.
    void RunCheck() {
        // An empty response raises the count and nothing else, so after a failed check the switch
        // and the stored version must be as they were before it.
        NewServices()->StartRoutine(AdsServerConfig::CheckServerConfig([this](std::optional<ConfigResponse> response) {
            ++_calls;
            _response = response;
            if (response) AdsServerConfig::ApplyServerConfig(*response);
        }));
        // Each frame advances by a fixed step, but the transfer takes real time, hence the short
        // sleep between frames. Twenty seconds is far above the longest timeout in the table, 3 s,
        // so the check's own timeout should end the loop first.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (_calls == 0 && std::chrono::steady_clock::now() < end) {
            _runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        _runtime.Advance(0.1);
    }

    testutil::TempDirectory _data;
    engine::Runtime _runtime;
    // Not owned: it points into the object handed to Http and must not be used once that is
    // uninstalled.
    engine::CurlHttpBackend* _backend = nullptr;
    int _calls = 0;
    std::optional<ConfigResponse> _response;
};

// Tool starts a server process, Refusing points the check at a port that turns connections away,
// and NoAddress leaves the address unset.
enum class Server { Tool, Refusing, NoAddress };

struct LaunchCase {
    const char* name;
    Server server;
    std::vector<std::string> options; ///< the tool's; "{version}" and "{app}" are this app's
    double timeoutSeconds;
    bool answered;        ///< a response reaches the handler
    bool adsOn;           ///< the switch afterwards
    bool stored;          ///< this version is stored afterwards (else nothing is)
    const char* logLine;  ///< a line (or, for curl's own texts, a piece of one) that must be logged; null: none
    engine::LogLevel level;
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

std::string Expand(std::string text) {
    for (const auto& [key, value] : {std::pair<std::string, std::string_view>{"{version}", engine::AppInfo::Version()},
                                     {"{app}", engine::AppInfo::Identifier()}})
        if (const std::size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

class AdsServerConfigLaunch : public AdsServerConfigTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AdsServerConfigLaunch, TheAnswerSetsTheSwitchAndTheStoredVersionAsTheDecisionTableSays) {
    const LaunchCase& c = GetParam();
    std::vector<std::string> options;
    for (const std::string& option : c.options) options.push_back(Expand(option));
    // Declared outside the branches so that the process or the refusing port lasts for the whole
    // test. The optional stays empty, and no process starts, unless the case asks for the tool.
    std::optional<testutil::ConfigServerProcess> tool;
    testutil::RefusingPort refusing;
    if (c.server == Server::Tool) {
        tool.emplace(options);
        ASSERT_TRUE(tool->Started());
        AdsServerConfig::SetServerAddress(tool->Address());
    } else if (c.server == Server::Refusing) {
        AdsServerConfig::SetServerAddress(refusing.Address());
    }
    AdsServerConfig::SetTimeoutSeconds(c.timeoutSeconds);
    // The data directory is new, so no version is stored and a check must be due. This is the
    // precondition for the rest of the case.
    ASSERT_TRUE(AdsServerConfig::ShouldCheckServerConfig());

    engine::ScopedLogCapture log;
    RunCheck();

    EXPECT_EQ(_calls, 1) << "the start-up waits for exactly one call back, whatever happened";
    EXPECT_EQ(_response.has_value(), c.answered);
    EXPECT_EQ(VeltoAds::activeOnServer, c.adsOn);
    // A null line demands quiet: any entry at Info or above fails the case.
    if (c.logLine == nullptr) {
        for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, engine::LogLevel::Info) << entry.message;
    } else {
        const std::string expected = Expand(c.logLine);
        bool logged = false;
        for (const auto& entry : log.Entries())
            logged = logged || (entry.level == c.level && entry.message.find(expected) != std::string::npos);
        EXPECT_TRUE(logged) << expected;
        // Finding the expected line is not enough for a case that should succeed; an error logged
        // beside it fails too.
        if (c.level != engine::LogLevel::Error) {
            for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
        }
    }

    // A new store has to read the file, so the checks below see what reached the disk and not what
    // the old store held in memory.
    Relaunch();
    if (c.stored) {
        EXPECT_EQ(engine::Prefs::GetString(AdsServerConfig::PREFS_ADS_CHECKED_VERSION), engine::AppInfo::Version());
    } else {
        EXPECT_FALSE(engine::Prefs::HasKey(AdsServerConfig::PREFS_ADS_CHECKED_VERSION));
    }
    EXPECT_EQ(AdsServerConfig::ShouldCheckServerConfig(), !c.stored) << "whether the next launch asks again";
}

using engine::LogLevel;
// StatusNotOne sends this version with ads off, which would otherwise disable them; status 0 makes
// the answer count for nothing, so ads stay on and nothing is stored. When the server names
// 0.0.1-old, its "off" does not concern this version, which is unlocked and stored. A missing
// ads-enabled key counts as off. Failures leave ads on but store nothing, so the next launch asks
// again. "onnect" matches the word with either a capital or a small c.
INSTANTIATE_TEST_SUITE_P(
    DecisionTable, AdsServerConfigLaunch,
    ::testing::Values(
        LaunchCase{"StatusNotOne", Server::Tool, {"--status", "0", "--version", "{version}", "--ads-enabled", "0"}, 3,
                   true, true, false, nullptr, LogLevel::Info},
        LaunchCase{"OtherVersionClearsThisOne", Server::Tool, {"--version", "0.0.1-old", "--ads-enabled", "0"}, 3, true,
                   true, true, "[VeltoAds] Unlock ads for this version {version}", LogLevel::Info},
        LaunchCase{"OwnVersionAdsOff", Server::Tool, {"--version", "{version}", "--ads-enabled", "0"}, 3, true, false,
                   false, "[VeltoAds] Disable ads for version {version}", LogLevel::Info},
        LaunchCase{"OwnVersionWithoutAdsEnabledKey", Server::Tool, {"--version", "{version}", "--omit-ads-enabled"}, 3,
                   true, false, false, "[VeltoAds] Disable ads for version {version}", LogLevel::Info},
        // The server answers this app only: the unlock proves the query names the app rightly.
        LaunchCase{"OwnVersionAdsOn", Server::Tool, {"--version", "{version}", "--ads-enabled", "1", "--app", "{app}"}, 3,
                   true, true, true, "[VeltoAds] Unlock ads for version {version}", LogLevel::Info},
        LaunchCase{"ServerError", Server::Tool, {"--fail", "500"}, 3, false, true, false, "HTTP 500", LogLevel::Error},
        LaunchCase{"Junk", Server::Tool, {"--junk"}, 3, false, true, false, "Failed to parse json.", LogLevel::Error},
        LaunchCase{"ServerTooSlow", Server::Tool, {"--delay", "30"}, 0.4, false, true, false, "timed out after 0.4 s",
                   LogLevel::Error},
        LaunchCase{"NoServer", Server::Refusing, {}, 3, false, true, false, "onnect", LogLevel::Error},
        LaunchCase{"NoAddressSet", Server::NoAddress, {}, 3, false, true, false,
                   "no configuration server address is set", LogLevel::Error}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(AdsServerConfigTest, AnAbandonedCheckDropsItsRequestAndNeverCallsBack) {
    testutil::ConfigServerProcess slow({"--delay", "30"});
    ASSERT_TRUE(slow.Started());
    AdsServerConfig::SetServerAddress(slow.Address());
    // Both the 60 s timeout and the 30 s reply lie beyond the 20 s wait below, so neither can end
    // the transfer in time. If it stops, the abandoned routine stopped it.
    AdsServerConfig::SetTimeoutSeconds(60);
    Services* services = NewServices();
    services->StartRoutine(AdsServerConfig::CheckServerConfig([this](std::optional<ConfigResponse>) { ++_calls; }));
    // Frames must run for the routine to start and send its request; the count of one proves there
    // is a transfer to abandon.
    _runtime.Advance(0.1);
    EXPECT_EQ(_backend->ActiveTransfers(), 1u);

    engine::Destroy(services->gameObject);
    _runtime.Advance(0.1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // No frames run in this loop, so the transfer has to wind down without the main loop's help.
    while (_backend->ActiveTransfers() != 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(_backend->ActiveTransfers(), 0u) << "the transfer must stop when its routine is gone";
    // Gives a late callback some frames to arrive in; without them a count of zero would prove
    // little.
    _runtime.Advance(0.1);
    EXPECT_EQ(_calls, 0);
}

struct StoredCase {
    const char* name;
    std::optional<std::string> stored; ///< "{version}" is this app's
    bool checkDue;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class AdsServerConfigStored : public AdsServerConfigTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(AdsServerConfigStored, ACheckIsDueUntilTheServerClearedThisVersion) {
    const StoredCase& c = GetParam();
    // With nullopt nothing is written, which tests a missing key as distinct from a stored value
    // that does not match.
    if (c.stored) engine::Prefs::SetString(AdsServerConfig::PREFS_ADS_CHECKED_VERSION, Expand(*c.stored));
    EXPECT_EQ(AdsServerConfig::ShouldCheckServerConfig(), c.checkDue);
}

// "{version}.1" begins with this version's text, so the case would fail if the comparison accepted
// a mere prefix.
INSTANTIATE_TEST_SUITE_P(Stored, AdsServerConfigStored,
                         ::testing::Values(StoredCase{"NoKey", std::nullopt, true}, StoredCase{"Empty0", "0", true},
                                           StoredCase{"ThisVersion", "{version}", false},
                                           StoredCase{"AnotherVersion", "{version}.1", true}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// Each change is followed by a relaunch with no separate save in between, so saving and deleting
// must both write the file themselves.
TEST_F(AdsServerConfigTest, SavingAndDeletingTheCheckedVersionReachTheDisk) {
    AdsServerConfig::SaveVersionAsChecked("9.9.9");
    Relaunch();
    EXPECT_EQ(engine::Prefs::GetString(AdsServerConfig::PREFS_ADS_CHECKED_VERSION), "9.9.9");
    AdsServerConfig::DeleteCheckedVersion();
    Relaunch();
    EXPECT_FALSE(engine::Prefs::HasKey(AdsServerConfig::PREFS_ADS_CHECKED_VERSION));
}

} // namespace
