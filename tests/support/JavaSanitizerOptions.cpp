// The sanitizers' settings for a program that runs a Java VM. The VM turns memory faults into
// Java null checks and safepoints on purpose, with handlers of its own, so the address sanitizer
// must leave those signals alone; the leak checker must not walk the threads' TLS blocks, which
// the VM's threads fence with guard pages; and the VM's own lifelong memory is not a leak.
// The sanitizers read these when the program starts, so a run from the shell needs no settings.
#include "tests/support/JavaSanitizerOptions.h"

extern "C" {
__attribute__((used)) const char* __asan_default_options() { return JAVA_ASAN_OPTIONS; }
// The VM's own lifelong memory is listed once, in the suppressions file the game is handed too.
__attribute__((used)) const char* __lsan_default_options() {
    return "use_tls=0:suppressions=" SPINBRAWL_LSAN_JVM_SUPPRESSIONS;
}
}
