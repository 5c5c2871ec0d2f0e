/*
 * Turns SIGINT and SIGTERM into a number that received() polls, 0 until one arrives; the handler
 * only stores a sig_atomic_t.
 */
#include "engine/platform/StopSignal.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void RecordStop(int signal) { g_received = signal; }

}  // namespace

void StopSignal::Install() {
    std::signal(SIGINT, RecordStop);
    std::signal(SIGTERM, RecordStop);
}

int StopSignal::received() { return g_received; }

void StopSignal::Reset() { g_received = 0; }

}  // namespace engine
