/*
 * Hands GETs to the one installed backend and carries each answer across threads: Finish fills the
 * response under the lock, then raises the done flag.
 */
#include "engine/platform/Http.h"

namespace engine {

HttpResponse HttpRequest::Response() const {
    std::lock_guard guard(_lock);
    return _response;
}

void HttpRequest::Finish(HttpResponse response) {
    {
        std::lock_guard guard(_lock);
        // The first answer stays; a later one is dropped.
        if (_done.load(std::memory_order_relaxed)) return;
        _response = std::move(response);
    }
    // Raised after the response is written; the release pairs with the acquire in IsDone, so
    // whoever sees it true finds the response in place.
    _done.store(true, std::memory_order_release);
}

namespace {
std::unique_ptr<HttpBackend> s_backend;
}

std::shared_ptr<HttpRequest> Http::Get(std::string_view url, double timeoutSeconds) {
    if (s_backend) return s_backend->Get(url, timeoutSeconds);
    auto request = std::make_shared<HttpRequest>(std::string(url));
    HttpResponse failed;
    failed.error = "no HTTP client";
    request->Finish(std::move(failed));
    return request;
}

void Http::Poll() {
    if (s_backend) s_backend->Poll();
}

void Http::Install(std::unique_ptr<HttpBackend> backend) { s_backend = std::move(backend); }

HttpBackend* Http::Backend() { return s_backend.get(); }

} // namespace engine
