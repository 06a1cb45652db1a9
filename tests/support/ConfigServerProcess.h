#pragma once
// The development configuration server (tools/config-server) run as a child process for one
// test, on a loopback port it picks, and a loopback port where nothing listens.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace testutil {

class ConfigServerProcess {
public:
    /// Seconds the server may take to print its port before the test gives up on it.
    static constexpr int START_LIMIT_MS = 10000;

    /// Starts the server with these options (plus a lifetime, so that it never outlives a
    /// crashed test by long). Started() tells whether it printed its port.
    explicit ConfigServerProcess(const std::vector<std::string>& options) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> arguments{SPINBRAWL_CONFIG_SERVER_BIN, "--lifetime", "60"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        if (spawned != 0) {
            _pid = -1;
            close(pipeEnds[0]);
            return;
        }
        _port = ReadPort(pipeEnds[0]);
        close(pipeEnds[0]);
    }
    ~ConfigServerProcess() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ConfigServerProcess(const ConfigServerProcess&) = delete;
    ConfigServerProcess& operator=(const ConfigServerProcess&) = delete;

    bool Started() const { return _port > 0; }
    int Port() const { return _port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    /// The first line of the server's output as a port number, or 0.
    static int ReadPort(int fd) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_LIMIT_MS);
        while (std::chrono::steady_clock::now() < end) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char c = 0;
            if (read(fd, &c, 1) != 1) return 0;
            if (c == '\n') return line.empty() ? 0 : std::stoi(line);
            line += c;
        }
        return 0;
    }

    pid_t _pid = -1;
    int _port = 0;
};

/// A loopback port that refuses every connection: bound, so that no one else takes it, but not
/// listening.
class RefusingPort {
public:
    RefusingPort() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        _port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (_fd >= 0) close(_fd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const { return _port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

} // namespace testutil
