#pragma once
// Runs a program to completion with its standard output and error captured, the way a player's
// shell would run it.
#include "tests/engine/platform/TempDirectory.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace testutil {

struct RunResult {
    int exitCode = -1; ///< the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;

    /// The lines of `text`, each without its line break.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
};

/// Runs program (looked up on PATH when it names no folder) with the given arguments and this
/// process's environment, less any variable that environment (NAME=value entries) sets afresh;
/// an entry of a bare NAME removes that variable.
inline RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {}) {
    TempDirectory scratch;
    const std::string outPath = (scratch.Path() / "out").string();
    const std::string errPath = (scratch.Path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (const std::string& own : environment)
        if (own.find('=') != std::string::npos) variables.push_back(own);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& own : environment) replaced = replaced || own.substr(0, own.find('=')) == name;
        if (!replaced) variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    const int spawned = program.find('/') == std::string::npos
                            ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
                            : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = TempDirectory::ReadFile(outPath);
    result.err = TempDirectory::ReadFile(errPath);
    return result;
}

/// The built spinbrawl, or empty when the tests run outside ctest.
inline std::string SpinbrawlBinary() {
    const char* path = std::getenv("SPINBRAWL_BIN");
    return path ? path : "";
}

} // namespace testutil
