// spinbrawl-config-server: answers GET /api/app/getConfig the way its command line says, on
// 127.0.0.1, so that the game's ads server switch can be tried against every kind of answer
// (ads on or off, another version, an error status, junk, a server too slow to wait for).
// The port it listens on is the first line on standard output; one line per request goes to
// standard error. It stops by itself after --lifetime seconds, or on SIGINT or SIGTERM.
// Exit status: 0 after a clean stop, 1 when it could not listen, 2 for a wrong command line.
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/platform/AppVersion.h"

namespace {

constexpr int EXIT_NO_LISTEN = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "usage: spinbrawl-config-server [--ads-enabled 0|1] [--version V] [--status N] [--app ID]\n"
    "                               [--fail CODE | --junk] [--omit-ads-enabled] [--delay S]\n"
    "                               [--port P] [--lifetime S]";

constexpr const char* HELP =
    "\n\n"
    "Answers GET /api/app/getConfig?app=ID on 127.0.0.1 with\n"
    "{\"status\":N,\"msg\":\"ok\",\"ads_enabled\":0|1,\"version\":\"V\"} and prints its port as the first line.\n\n"
    "  --ads-enabled 0|1   the ads_enabled value (default 1)\n"
    "  --version V         the version the answer is about (default this build's, " SPINBRAWL_VERSION ")\n"
    "  --status N          the status value, a whole number (default 1 = the answer is valid)\n"
    "  --app ID            answer only for this app identifier (others get status 0)\n"
    "  --fail CODE         answer with HTTP status CODE (400 to 599) instead\n"
    "  --junk              answer 200 with a body that is not JSON\n"
    "  --omit-ads-enabled  leave the ads_enabled key out of the answer\n"
    "  --delay S           wait S seconds (0 to 3600) before answering\n"
    "  --port P            listen on port P (default 0: pick a free one)\n"
    "  --lifetime S        stop after S seconds (above 0, up to 86400; default 30)\n";

struct Options {
    int adsEnabled = 1;
    std::string version = SPINBRAWL_VERSION;
    int status = 1;
    std::optional<std::string> app;
    std::optional<int> fail;
    bool junk = false;
    bool omitAdsEnabled = false;
    double delaySeconds = 0;
    int port = 0;
    double lifetimeSeconds = 30;
};

// Accepts text only if all of it is one int. "12x" stops before the end, an empty text has no
// digits and a number too large for int sets the error, so each gives nullopt. A minus sign is
// allowed; callers check their own range.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> Seconds(std::string_view text, double most) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Written as !(value >= 0) so that "nan", which from_chars accepts, is refused too: every
    // comparison with it is false. "inf" fails against most.
    if (error != std::errc() || stop != end || !(value >= 0) || value > most) return std::nullopt;
    return value;
}

/// The options, or an error text naming what was wrong.
std::optional<Options> Parse(const std::vector<std::string_view>& arguments, std::string& error, bool& help) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (name == "--help") {
            // Parsing goes on after --help, so a wrong option later in the line is still reported
            // as an error.
            help = true;
            continue;
        }
        if (name == "--junk") {
            options.junk = true;
            continue;
        }
        if (name == "--omit-ads-enabled") {
            options.omitAdsEnabled = true;
            continue;
        }
        const bool takesValue = name == "--ads-enabled" || name == "--version" || name == "--status" ||
                                name == "--app" || name == "--fail" || name == "--delay" || name == "--port" ||
                                name == "--lifetime";
        if (!takesValue) {
            error = "unknown option '" + std::string(name) + "'";
            return std::nullopt;
        }
        // Checked before the index moves on, so a value option at the end of the line never reads
        // past the list.
        if (i + 1 >= arguments.size()) {
            error = "option '" + std::string(name) + "' needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, which lets --status -1 through.
        // The increment also keeps the loop from reading it as an option. When an option is
        // repeated, the last one wins.
        const std::string_view value = arguments[++i];
        bool ok = true;
        if (name == "--ads-enabled") {
            ok = value == "0" || value == "1";
            // Options may be filled from a bad value here and in the branches below; that does no
            // harm, because a false ok returns nullopt before they are used.
            options.adsEnabled = value == "1" ? 1 : 0;
        } else if (name == "--version") {
            ok = !value.empty();
            options.version = std::string(value);
        } else if (name == "--status") {
            const std::optional<int> status = WholeNumber(value);
            ok = status.has_value();
            options.status = status.value_or(0);
        } else if (name == "--app") {
            ok = !value.empty();
            options.app = std::string(value);
        } else if (name == "--fail") {
            const std::optional<int> code = WholeNumber(value);
            ok = code && *code >= 400 && *code <= 599;
            options.fail = code;
        } else if (name == "--delay") {
            const std::optional<double> seconds = Seconds(value, 3600);
            ok = seconds.has_value();
            options.delaySeconds = seconds.value_or(0);
        } else if (name == "--port") {
            const std::optional<int> port = WholeNumber(value);
            ok = port && *port >= 0 && *port <= 65535;
            options.port = port.value_or(0);
        } else {
            // Only --lifetime is left for this branch. A new value option needs its own branch
            // above as well as an entry in takesValue, or it would set the lifetime.
            const std::optional<double> seconds = Seconds(value, 86400);
            ok = seconds && *seconds > 0;
            options.lifetimeSeconds = seconds.value_or(0);
        }
        if (!ok) {
            error = "bad value '" + std::string(value) + "' for " + std::string(name);
            return std::nullopt;
        }
    }
    // Can only be judged once the whole line is read, since the two may come in either order.
    if (options.fail && options.junk) {
        error = "--fail and --junk are two different answers: give one";
        return std::nullopt;
    }
    return options;
}

/// The stop of the whole server: the lifetime is over, or a signal asked for it. Delayed answers
/// wait on it so that they end at once when the server stops.
std::mutex s_stopLock;
std::condition_variable s_stopChanged;
// Read and written under s_stopLock; the condition variable announces its change.
bool s_stopping = false;
// Kept apart from s_stopping because a signal handler may not lock a mutex or notify a condition
// variable. It only sets this flag, which the loop in main polls.
volatile std::sig_atomic_t s_signalled = 0;

void OnSignal(int) { s_signalled = 1; }

/// Waits up to seconds; false when the server stopped first.
bool WaitUnlessStopped(double seconds) {
    std::unique_lock guard(s_stopLock);
    // wait_for returns the predicate's value, true once stopping, hence the negation. If the stop
    // came before the call, it returns false without waiting.
    return !s_stopChanged.wait_for(guard, std::chrono::duration<double>(seconds), [] { return s_stopping; });
}

std::string Body(const Options& options, const std::string& app) {
    nlohmann::json answer;
    // Comes before the configured status: with --app a, a request for b gets status 0 even under
    // --status 1, and the answer has neither ads_enabled nor version.
    if (options.app && app != *options.app) {
        answer["status"] = 0;
        answer["msg"] = "unknown app";
        return answer.dump();
    }
    answer["status"] = options.status;
    answer["msg"] = "ok";
    if (!options.omitAdsEnabled) answer["ads_enabled"] = options.adsEnabled;
    answer["version"] = options.version;
    return answer.dump();
}

} // namespace

int main(int argc, char** argv) {
    // Skips the program name; with argc 0 the range is empty instead of starting past its end. The
    // views point into argv, which lasts as long as main.
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    bool help = false;
    const std::optional<Options> parsed = Parse(arguments, error, help);
    if (!parsed) {
        std::cerr << "spinbrawl-config-server: " << error << "\n" << USAGE << "\n";
        return EXIT_USAGE;
    }
    if (help) {
        std::cout << USAGE << HELP;
        return 0;
    }
    // Declared before the server because the request handler holds a reference to it while the
    // listener thread runs.
    const Options options = *parsed;

    httplib::Server server;
    // One request per connection: a client that keeps its connection open must not hold up the
    // stop for the keep-alive time.
    server.set_keep_alive_max_count(1);
    server.Get("/api/app/getConfig", [&options](const httplib::Request& request, httplib::Response& response) {
        const std::string app = request.get_param_value("app");
        // The delay comes before the choice of answer, so it also holds back --fail and --junk. A
        // wait cut short by the stop gives 503 instead of the configured answer.
        if (options.delaySeconds > 0 && !WaitUnlessStopped(options.delaySeconds)) {
            response.status = 503;
            return;
        }
        if (options.fail) {
            response.status = *options.fail;
            response.set_content("failing on purpose", "text/plain");
        } else if (options.junk) {
            response.set_content("<html>this is not JSON</html>", "text/html");
        } else {
            response.set_content(Body(options, app), "application/json");
        }
    });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::string target = request.path;
        if (!request.params.empty()) {
            char separator = '?';
            // Rebuilds the query for the log: the first pair follows '?', later ones '&', as in
            // /api/app/getConfig?app=ID.
            for (const auto& [key, value] : request.params) {
                target += separator + key + "=" + value;
                separator = '&';
            }
        }
        std::fprintf(stderr, "%s %s -> %d\n", request.method.c_str(), target.c_str(), response.status);
    });

    int port = options.port;
    // With port 0 the system picks the port, so the number is known only after binding.
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            std::cerr << "spinbrawl-config-server: cannot listen on 127.0.0.1\n";
            return EXIT_NO_LISTEN;
        }
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        std::cerr << "spinbrawl-config-server: cannot listen on 127.0.0.1:" << port << "\n";
        return EXIT_NO_LISTEN;
    }
    // Printed after a successful bind, so a reader never gets a port that could not be had.
    // std::endl flushes, which matters when a script reads the line through a pipe.
    std::cout << port << std::endl;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // listen_after_bind blocks while the server runs, so it gets its own thread and this one
    // watches the time and the signal flag.
    std::thread listener([&server] { server.listen_after_bind(); });
    // A steady clock keeps the lifetime right when the system time is changed. Counting begins
    // after the bind.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.lifetimeSeconds);
    // Wakes every 20 ms, so a signal or the end of the lifetime is noticed about that late at
    // most.
    while (std::chrono::steady_clock::now() < end && s_signalled == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard guard(s_stopLock);
        // Set under the lock: otherwise a handler that had just checked the flag but was not yet
        // waiting could miss the notification and sleep out its delay.
        s_stopping = true;
    }
    // Wakes the delayed handlers before the join, which waits for requests in progress; with
    // --delay 3600 the exit could otherwise take up to an hour.
    s_stopChanged.notify_all();
    server.stop();
    listener.join();
    return 0;
}
