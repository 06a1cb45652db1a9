/*
 * Runs the curl backend against a real local server process, over real sockets and in real time.
 * Get hands back a shared request, which the tests poll until it is done before reading its
 * response. The cases cover answers with a status, failures that never get one, and requests cut
 * short because their holder or the backend goes away. Transfers end outside the test's thread, so
 * the count of active ones is polled too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CurlHttpBackend.h"
#include "tests/support/ConfigServerProcess.h"

using engine::CurlHttpBackend;
using engine::HttpRequest;
using engine::HttpResponse;
using testutil::ConfigServerProcess;

namespace {

constexpr const char* PATH = "/api/app/getConfig?app=com.example.test";

/// Waits (in real time, on the test's thread) until the condition holds or a generous limit is
/// over; the limit only keeps a broken client from hanging the suite.
template <class Condition>
bool Eventually(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A request that never finishes is recorded as a failure without ending the test, so the caller
// still gets whatever response is there.
HttpResponse Await(const std::shared_ptr<HttpRequest>& request) {
    EXPECT_TRUE(Eventually([&] { return request->IsDone(); })) << request->Url();
    return request->Response();
}

struct AnswerCase {
    const char* name;
    std::vector<std::string> serverOptions;
    bool ok;
    long status;
    const char* bodyHas; ///< a piece of the body, or "" for any
    const char* error;   ///< the exact error text, "" when ok
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class CurlHttpBackendAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CurlHttpBackendAnswers, EveryRequestEndsWithItsBodyOrAClearError) {
    const AnswerCase& c = GetParam();
    ConfigServerProcess server(c.serverOptions);
    ASSERT_TRUE(server.Started());
    CurlHttpBackend backend;
    const std::shared_ptr<HttpRequest> request = backend.Get(server.Address() + PATH, 5.0);
    const HttpResponse response = Await(request);
    EXPECT_EQ(response.ok, c.ok);
    EXPECT_EQ(response.status, c.status);
    // Searching for an empty string succeeds at position 0, which is how a case with "" accepts
    // any body.
    EXPECT_NE(response.body.find(c.bodyHas), std::string::npos) << response.body;
    EXPECT_EQ(response.error, c.error);
}

// An HTTP error status counts as a failure but keeps its number: a 404 gives ok false, status 404
// and the error "HTTP 404". The case names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Server, CurlHttpBackendAnswers,
    ::testing::Values(AnswerCase{"Ok", {"--version", "7.7.7"}, true, 200, "\"version\":\"7.7.7\"", ""},
                      AnswerCase{"ServerError", {"--fail", "500"}, false, 500, "", "HTTP 500"},
                      AnswerCase{"NotFound", {"--fail", "404"}, false, 404, "", "HTTP 404"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(CurlHttpBackend, FailuresWithoutAnAnswerSayWhy) {
    testutil::RefusingPort refusing;
    ConfigServerProcess slow({"--delay", "30"});
    ASSERT_TRUE(slow.Started());
    CurlHttpBackend backend;

    const HttpResponse refused = Await(backend.Get(refusing.Address() + PATH, 5.0));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    // Leaving out the first letter lets the check match both "Connect" and "connect".
    EXPECT_NE(refused.error.find("onnect"), std::string::npos) << refused.error;

    // The server delays its answer far beyond this limit, so only the time limit can end the
    // request, and the error repeats it in seconds.
    const HttpResponse late = Await(backend.Get(slow.Address() + PATH, 0.3));
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.error, "timed out after 0.3 s");

    // A time limit of 0 would mean none at all to curl; a scheme other than HTTP never goes out.
    for (const auto& [url, limit] : std::vector<std::pair<std::string, double>>{
             {slow.Address() + PATH, 0.0}, {slow.Address() + PATH, -1.0}, {"file:///etc/hostname", 5.0}}) {
        const HttpResponse refusedAtOnce = Await(backend.Get(url, limit));
        EXPECT_FALSE(refusedAtOnce.ok) << url;
        EXPECT_TRUE(refusedAtOnce.body.empty()) << url;
        EXPECT_FALSE(refusedAtOnce.error.empty()) << url;
    }
    // A response can be ready before its transfer leaves the count, so the count is waited for
    // instead of read once.
    EXPECT_TRUE(Eventually([&] { return backend.ActiveTransfers() == 0; }));
}

TEST(CurlHttpBackend, ARequestNobodyHoldsIsDroppedWithoutWaitingForItsTimeLimit) {
    ConfigServerProcess slow({"--delay", "30"});
    ASSERT_TRUE(slow.Started());
    CurlHttpBackend backend;
    // Observes the request without owning it; a second shared_ptr here would keep it alive and
    // defeat the test.
    std::weak_ptr<HttpRequest> watched;
    {
        const std::shared_ptr<HttpRequest> request = backend.Get(slow.Address() + PATH, 60.0);
        watched = request;
        // The transfer must be running before the request is dropped, or the test would only cover
        // one that had not started.
        EXPECT_TRUE(Eventually([&] { return backend.ActiveTransfers() == 1; }));
    }
    EXPECT_TRUE(watched.expired()) << "the backend must not keep an abandoned request alive";
    // Eventually gives up after 20 seconds, well before the request's 60 second limit, so running
    // into that limit cannot make this pass.
    EXPECT_TRUE(Eventually([&] { return backend.ActiveTransfers() == 0; }));
}

TEST(CurlHttpBackend, StoppingTheClientEndsRunningRequestsInsteadOfWaitingForThem) {
    ConfigServerProcess slow({"--delay", "30"});
    ASSERT_TRUE(slow.Started());
    // Declared outside the inner block so that the request outlives the backend and can still be
    // read after the stop.
    std::shared_ptr<HttpRequest> running;
    {
        auto backend = std::make_unique<CurlHttpBackend>();
        running = backend->Get(slow.Address() + PATH, 60.0);
        EXPECT_TRUE(Eventually([&] { return backend->ActiveTransfers() == 1; }));
        // Destroying the backend is the stop under test; the request has to be done by the time
        // this returns, since it is checked below without waiting.
        backend.reset();
    }
    // Had the stop waited for the transfer, it would have ended with the server's late answer or
    // the time limit; it ends with the stop instead.
    ASSERT_TRUE(running->IsDone());
    EXPECT_FALSE(running->Response().ok);
    EXPECT_EQ(running->Response().error, CurlHttpBackend::STOPPED_ERROR);
}

} // namespace
