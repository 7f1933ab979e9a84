#include "app/timings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quelt {

namespace {

std::chrono::steady_clock::time_point& StartTime() {
    static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

}  // namespace

void NoteProgramStart() {
    StartTime() = std::chrono::steady_clock::now();
    if (!TimingsWanted()) return;
    // The wall clock too, so that a moment seen from outside (the program started, a key was
    // sent) can be set against the stages.
    const auto epoch = std::chrono::system_clock::now().time_since_epoch();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(epoch).count();
    std::fprintf(stderr, "queltwin: main at %lld ms since the epoch\n", ms);
    std::fflush(stderr);
}

bool TimingsWanted() {
    static const bool wanted = std::getenv("QUELT_TIMINGS") != nullptr;
    return wanted;
}

void ReportStage(const char* stage) {
    if (!TimingsWanted()) return;
    const auto elapsed = std::chrono::steady_clock::now() - StartTime();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    std::fprintf(stderr, "queltwin: %s %lld ms\n", stage, ms);
    std::fflush(stderr);
}

}  // namespace quelt
