/*
 * Carries out HTTP GETs with libcurl's multi interface on one worker thread. Get queues a Transfer
 * under _lock and wakes the worker; Run takes the queue, gives each transfer an easy handle,
 * drives them together and puts the outcome into the request through Finish. A Transfer holds its
 * request only weakly, so the caller's pointer keeps it wanted, and the worker drops transfers
 * whose request has expired. _active counts a transfer from the queue until the worker lets go of
 * it. The destructor sets _stopping, and Run then answers what is left before it returns.
 */
#include "engine/platform/CurlHttpBackend.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>
#include <sstream>
#include <stdexcept>

#include "engine/platform/AppInfo.h"

namespace engine {

struct CurlHttpBackend::Transfer {
    std::weak_ptr<HttpRequest> request;
    double timeoutSeconds = 0;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The handle must already be out of the multi handle here. body and error are still alive
    // while curl cleans up, since members go after this destructor's body has run.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// A body of exactly 1048576 bytes is kept; one byte more sets tooLarge, which lets Answer tell
// this end from other write errors.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<CurlHttpBackend::Transfer*>(userData);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > CurlHttpBackend::MAX_BODY_BYTES) {
        transfer.tooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Stream output drops trailing zeros: 10.0 reads "10" and 2.5 reads "2.5".
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

/// The request's one answer from the finished transfer.
HttpResponse Answer(CurlHttpBackend::Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    // To curl a 404 is a completed transfer, so it lands here too and keeps its body beside the
    // error "HTTP 404". The body is moved out, so a transfer can be answered once.
    if (result == CURLE_OK) {
        response.ok = status >= 200 && status <= 299;
        if (!response.ok) response.error = "HTTP " + std::to_string(status);
        response.body = std::move(transfer.body);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timed out after " + Seconds(transfer.timeoutSeconds) + " s";
    } else if (transfer.tooLarge) {
        response.error = CurlHttpBackend::BODY_TOO_LARGE_ERROR;
    } else {
        // curl does not fill the buffer for every error; the general text for the code stands in
        // then.
        response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
    }
    return response;
}

void FinishIfHeld(const CurlHttpBackend::Transfer& transfer, HttpResponse response) {
    if (std::shared_ptr<HttpRequest> request = transfer.request.lock()) request->Finish(std::move(response));
}

} // namespace

CurlHttpBackend::CurlHttpBackend() {
    // Global set-up once per process, before any worker exists; never undone, so that a second
    // backend (tests) finds it in place.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK)
        throw std::runtime_error(std::string("libcurl could not start: ") + curl_easy_strerror(globalInit));
    _multi = curl_multi_init();
    if (_multi == nullptr) throw std::runtime_error("libcurl could not start: no multi handle");
    // Started last, since Run uses _multi at once.
    _worker = std::thread([this] { Run(); });
}

CurlHttpBackend::~CurlHttpBackend() {
    {
        std::lock_guard guard(_lock);
        _stopping = true;
    }
    // Cuts the worker's poll short. The multi handle may go only after the join, when Run has
    // taken its easy handles out.
    Wake();
    _worker.join();
    curl_multi_cleanup(Multi(_multi));
}

std::shared_ptr<HttpRequest> CurlHttpBackend::Get(std::string_view url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    // curl reads a time limit of 0 as none at all: a request must never be able to wait forever.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0) {
        request->Finish(Failure("time limit " + Seconds(timeoutSeconds) + " s is not above 0"));
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->timeoutSeconds = timeoutSeconds;
    {
        std::lock_guard guard(_lock);
        if (_stopping) {
            request->Finish(Failure(STOPPED_ERROR));
            return request;
        }
        _incoming.push_back(std::move(transfer));
        ++_active;
    }
    Wake();
    return request;
}

std::size_t CurlHttpBackend::ActiveTransfers() const {
    std::lock_guard guard(_lock);
    return _active;
}

void CurlHttpBackend::Wake() { curl_multi_wakeup(Multi(_multi)); }

void CurlHttpBackend::Run() {
    CURLM* multi = Multi(_multi);
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> fresh;
    auto drop = [&](std::size_t index) {
        // libcurl wants a handle out of the multi handle before it is cleaned up, which the erase
        // does through ~Transfer.
        curl_multi_remove_handle(multi, running[index]->easy);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(index));
        std::lock_guard guard(_lock);
        --_active;
    };
    while (true) {
        {
            std::lock_guard guard(_lock);
            if (_stopping) break;
            fresh.swap(_incoming);
        }
        for (std::unique_ptr<Transfer>& transfer : fresh) {
            transfer->easy = curl_easy_init();
            // An abandoned request gives an empty URL here, so it ends below without touching the
            // network.
            const std::string url = [&] {
                std::shared_ptr<HttpRequest> request = transfer->request.lock();
                return request ? request->Url() : std::string();
            }();
            if (transfer->easy == nullptr || url.empty()) {
                FinishIfHeld(*transfer, Failure(transfer->easy == nullptr ? "libcurl could not start a transfer" : "no URL"));
                std::lock_guard guard(_lock);
                --_active;
                continue;
            }
            CURL* easy = transfer->easy;
            // 2.5 s becomes 2500 ms; 0.0004 s would round to 0, which curl reads as no limit, so 1
            // ms is the least.
            const long timeoutMs = std::max(1L, std::lround(transfer->timeoutSeconds * 1000.0));
            // curl copies the text, so the local string may go.
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // no SIGALRM from a worker thread
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
            curl_easy_setopt(easy, CURLOPT_USERAGENT,
                             (std::string(AppInfo::ProductName()) + "/" + std::string(AppInfo::Version())).c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
            // The raw pointer stays valid when the unique_ptr moves into running, because the
            // Transfer itself stays where it is.
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                FinishIfHeld(*transfer, Failure("libcurl could not start a transfer"));
                std::lock_guard guard(_lock);
                --_active;
                continue;
            }
            running.push_back(std::move(transfer));
        }
        // Frees the transfers that failed above and leaves fresh empty for the next swap.
        fresh.clear();

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (std::size_t i = 0; i < running.size(); ++i) {
                if (running[i]->easy != message->easy_handle) continue;
                // The result is read before drop, because removing the handle makes the message
                // invalid.
                FinishIfHeld(*running[i], Answer(*running[i], message->data.result));
                drop(i);
                break;
            }
        }
        // Nobody waits for these any more (the routine that asked was abandoned): stop them.
        for (std::size_t i = running.size(); i-- > 0;)
            if (running[i]->request.expired()) drop(i);

        // Sleeps up to 50 ms, less when a socket is ready or Wake is called, so an expired request
        // is noticed soon even on a silent connection.
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(WORKER_PASS_SECONDS * 1000), nullptr);
    }

    // Stopping: nothing is waited for; whoever still holds a request learns why it ended.
    {
        std::lock_guard guard(_lock);
        for (std::unique_ptr<Transfer>& transfer : _incoming) running.push_back(std::move(transfer));
        _incoming.clear();
    }
    while (!running.empty()) {
        // Transfers straight from the queue have no easy handle yet.
        if (running.back()->easy) curl_multi_remove_handle(multi, running.back()->easy);
        FinishIfHeld(*running.back(), Failure(STOPPED_ERROR));
        running.pop_back();
        std::lock_guard guard(_lock);
        --_active;
    }
}

} // namespace engine
