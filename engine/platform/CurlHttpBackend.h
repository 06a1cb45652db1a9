#pragma once
// The real HTTP client: GETs on libcurl, run on a worker thread of their own so that no frame
// ever waits on the network. The frame side only reads a request's done flag and its response.
// A request that nobody holds any more is abandoned: its transfer stops within one worker pass
// (at most WORKER_PASS_SECONDS). Destroying the backend stops every transfer still running,
// answers each request that is still held with STOPPED_ERROR, and joins the worker; it never
// waits for a slow server.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Http.h"

namespace engine {

class CurlHttpBackend final : public HttpBackend {
public:
    /// Seconds of real time the worker sleeps at most between looks at its transfers.
    static constexpr double WORKER_PASS_SECONDS = 0.05;
    /// The largest body kept; a longer answer fails with BODY_TOO_LARGE_ERROR.
    static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;
    static constexpr const char* STOPPED_ERROR = "HTTP client stopped";
    static constexpr const char* BODY_TOO_LARGE_ERROR = "answer larger than 1 MiB";

    /// Starts the worker. Throws std::runtime_error when libcurl cannot be set up.
    CurlHttpBackend();
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    /// Plain http:// and https:// only; timeoutSeconds (> 0) bounds the whole transfer.
    std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds) override;

    /// Transfers queued or under way, abandoned ones included until the worker drops them.
    std::size_t ActiveTransfers() const;

    /// The worker's record of one GET (defined with the worker).
    struct Transfer;

private:

    void Run();
    void Wake();

    void* _multi = nullptr; ///< the CURLM handle, touched by the worker only (and Wake)
    mutable std::mutex _lock;
    std::vector<std::unique_ptr<Transfer>> _incoming; ///< guarded by _lock
    std::size_t _active = 0;                          ///< guarded by _lock
    bool _stopping = false;                           ///< guarded by _lock
    std::thread _worker;
};

} // namespace engine
