#pragma once
// What the sanitizers are told in a process that runs a Java VM, for this test program and for
// the game when a test runs it with the bridge.
#include <string>
#include <vector>

inline constexpr const char* JAVA_ASAN_OPTIONS = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0";

/// The environment entries that let the sanitized game run a Java VM.
inline std::vector<std::string> JavaSanitizerEnvironment() {
#ifdef SPINBRAWL_LSAN_JVM_SUPPRESSIONS
    const std::string suppressions = SPINBRAWL_LSAN_JVM_SUPPRESSIONS;
#else
    const std::string suppressions;
#endif
    return {std::string("ASAN_OPTIONS=") + JAVA_ASAN_OPTIONS,
            "LSAN_OPTIONS=use_tls=0" + (suppressions.empty() ? std::string() : ":suppressions=" + suppressions)};
}
