#include "platform/TerminationRequest.h"

namespace {
// Lock-free, so storing into it is safe inside a signal handler.
std::atomic<bool> g_terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

std::atomic<bool>& TerminationRequestedFlag() { return g_terminationRequested; }
