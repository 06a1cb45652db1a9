#pragma once
// The OpenGL driver keeps what it allocated for a context past the context's end, which the leak
// checker of the sanitized build would report as the game's own. A window test puts
// LEAKS_IGNORED_HERE at the top of the scope that makes and draws the context, or brackets a
// stretch with LEAKS_IGNORE_BEGIN and LEAKS_IGNORE_END.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define LEAKS_IGNORED_HERE __lsan::ScopedDisabler driverLeaksIgnored
#define LEAKS_IGNORE_BEGIN __lsan_disable()
#define LEAKS_IGNORE_END __lsan_enable()
#else
#define LEAKS_IGNORED_HERE
#define LEAKS_IGNORE_BEGIN
#define LEAKS_IGNORE_END
#endif
