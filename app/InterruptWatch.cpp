/*
 * Turns three signals into one flag that a run's loop can poll.
 */
#include "app/InterruptWatch.h"

InterruptWatch::InterruptWatch() {
    // Cleared before the handlers go in, so an early signal still counts.
    s_interrupted = 0;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    std::signal(SIGHUP, OnInterrupt);
}

InterruptWatch::~InterruptWatch() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

void InterruptWatch::OnInterrupt(int) { s_interrupted = 1; }
