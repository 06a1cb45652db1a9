#pragma once
// One HTTP GET that never holds up a frame. Get hands back a request at once; the installed
// backend does the work (on its own thread or polled once per frame by the frame loop) and the
// request is done when it has its response. A routine waits on it with
// `while (!r->IsDone()) co_await WaitForNextFrame{};`. Every request ends: with the body, with an
// HTTP error status, or with an error text (no network, refused, timed out, no backend).
// Dropping the last reference to a request that is still running abandons it.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

struct HttpResponse {
    bool ok = false;     ///< a status from 200 to 299 arrived with its whole body
    long status = 0;     ///< the HTTP status, 0 when none arrived
    std::string body;
    std::string error;   ///< why it failed, when !ok: the transfer's error text or "HTTP 500"
};

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : _url(std::move(url)) {}
    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    /// The response once IsDone; before that, an empty failure.
    HttpResponse Response() const;
    /// The backend's side: the request's one and only answer (later calls are ignored).
    void Finish(HttpResponse response);

private:
    std::string _url;
    mutable std::mutex _lock;
    HttpResponse _response;
    std::atomic<bool> _done{false};
};

class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    /// Starts a GET of url that gives up after timeoutSeconds in all.
    virtual std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds) = 0;
    /// Called once per frame on the main thread; backends that work on their own thread ignore it.
    virtual void Poll() {}
};

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds);
    static void Poll();
    /// Replaces the backend; none installed answers every request at once with "no HTTP client".
    static void Install(std::unique_ptr<HttpBackend> backend);
    static HttpBackend* Backend();
};

} // namespace engine
