#pragma once
// Set from a signal handler when the process has been asked to end (SIGTERM,
// SIGINT, SIGHUP). Code that waits in a loop looks at it and stops waiting,
// so the close can run within a few seconds whatever the program was doing.
#include <atomic>

std::atomic<bool>& TerminationRequestedFlag();

// True once a termination signal has arrived.
inline bool TerminationRequested() { return TerminationRequestedFlag().load(std::memory_order_relaxed); }
