#pragma once
// Ctrl-C, SIGTERM and SIGHUP (the terminal went away) end a run cleanly: the loop sees Interrupted() and the run saves
// progress as losing focus does. The default handlers come back when the watch ends.
#include <csignal>

class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    static bool Interrupted() { return s_interrupted != 0; }

private:
    static void OnInterrupt(int);
    static inline volatile std::sig_atomic_t s_interrupted = 0;
};
