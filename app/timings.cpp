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
}

bool TimingsWanted() {
    static const bool wanted = std::getenv("QUELT_TIMINGS") != nullptr;
    return wanted;
}

void ReportStage(const char* stage) {
    if (!TimingsWanted())
        return;
    const auto elapsed = std::chrono::steady_clock::now() - StartTime();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    std::fprintf(stderr, "queltwin: %s %lld ms\n", stage, ms);
    std::fflush(stderr);
}

}  // namespace quelt
