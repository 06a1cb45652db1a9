#pragma once
// Runs the built game on a virtual display of its own, as a player's desktop would show it.
#include "tests/app/BinaryRunner.h"

#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace testutil {

inline bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

/// The loaded library whose file name contains part, or empty.
inline std::string LoadedLibrary(const char* part) {
    struct Search {
        const char* part;
        std::string found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->part) != nullptr) s->found = info->dlpi_name;
            return s->found.empty() ? 0 : 1;
        },
        &search);
    return search.found;
}

/// What the game must preload so that the software OpenGL driver of the virtual display stays
/// mapped until the leak check at exit. The display unloads it when the window closes, and what
/// the driver still held would then look leaked from a module no suppression can name. A
/// sanitized game needs its sanitizer runtime first in the list. Empty when there is no driver.
inline std::string KeptDisplayDriver() {
    std::string driver;
    std::vector<std::string> folders;
    if (const char* own = std::getenv("LIBGL_DRIVERS_PATH"); own != nullptr) {
        std::stringstream list(own);
        for (std::string folder; std::getline(list, folder, ':');) folders.push_back(folder);
    }
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"})
        folders.push_back(folder);
    for (const std::string& folder : folders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "swrast_dri.so";
        if (::access(candidate.c_str(), R_OK) == 0) {
            driver = candidate.string();
            break;
        }
    }
    if (driver.empty()) return "";
    const std::string sanitizer = LoadedLibrary("libasan.so");
    return sanitizer.empty() ? driver : sanitizer + " " + driver;
}

/// Runs the game under its own virtual display with extra environment variables (NAME=value).
/// With limitSeconds above 0 a run still going after that long is stopped (its status is then
/// not the game's own), so a game that never ends fails its test instead of stalling it.
inline RunResult RunOnVirtualDisplay(const std::vector<std::string>& gameArguments, const std::vector<std::string>& environment,
                                     int limitSeconds = 0) {
    std::vector<std::string> arguments = {"-a", "-s", "-screen 0 1280x1024x24"};
    if (limitSeconds > 0) arguments = {"-k", "10", std::to_string(limitSeconds), "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"};
    // Preloaded into the game only: the virtual display server itself runs as it is.
    if (const std::string preload = KeptDisplayDriver(); !preload.empty()) {
        arguments.push_back("env");
        arguments.push_back("LD_PRELOAD=" + preload);
    }
    arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
    return testutil::Run(limitSeconds > 0 ? "timeout" : "xvfb-run", arguments, environment);
}

/// Runs the game binary with its arguments under a virtual display, as the window tests do: the
/// display libraries' own leftovers at exit are kept out of the leak report (the game's leaks
/// still fail the run), and a run whose virtual display lost the race for a free display number
/// to a parallel test is tried again.
inline RunResult RunGameOnVirtualDisplay(const std::string& binary, const std::vector<std::string>& gameArguments,
                                         std::vector<std::string> environment, int limitSeconds = 0) {
    std::string leakOptions = "suppressions=" SPINBRAWL_LSAN_DISPLAY_SUPPRESSIONS ":print_suppressions=0";
    if (const char* own = std::getenv("LSAN_OPTIONS"); own != nullptr && *own != '\0')
        leakOptions = std::string(own) + ":" + leakOptions;
    environment.push_back("LSAN_OPTIONS=" + leakOptions);
    std::vector<std::string> arguments = {binary};
    arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
    RunResult run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = RunOnVirtualDisplay(arguments, environment, limitSeconds);
        if (run.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    return run;
}

} // namespace testutil
