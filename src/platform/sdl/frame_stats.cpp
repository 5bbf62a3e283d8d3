/*
 * Boils the recorded frame times down to percentiles and one line of text, and reads the CPU clock
 * of the process.
 */
#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Platform::Sdl {

double FrameStats::Percentile(double fraction) const {
    if (times.empty()) {
        return 0;
    }
    // Works on a copy because nth_element reorders its input and the recorded times must stay as
    // they are.
    std::vector<double> sorted = times;
    // The nearest rank: the smallest time that at least `fraction` of the frames do not exceed.
    const auto rank = static_cast<size_t>(
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size())));
    // Ranks count from 1: half of 5 frames is 2.5, rounded up to rank 3, index 2. The lower bound
    // turns the rank 0 of a zero fraction into the fastest frame.
    const size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index),
                     sorted.end());
    return sorted[index];
}

double FrameStats::Slowest() const {
    return times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

std::string FrameStats::Summary(double cpuSeconds, double wallSeconds) const {
    char text[256];
    // The wall time is tested first, so a run of zero length reports 0% instead of dividing by
    // zero.
    std::snprintf(text, sizeof text,
                  "Frames: %zu drawn, %zu unchanged; frame time median %.2f ms, p99 %.2f ms, "
                  "max %.2f ms; CPU time %.2f s in %.2f s (%.1f%% of one core)",
                  times.size(), unchanged, Percentile(0.5), Percentile(0.99), Slowest(), cpuSeconds,
                  wallSeconds, wallSeconds > 0 ? 100 * cpuSeconds / wallSeconds : 0.0);
    return text;
}

double FrameStats::ProcessCpuSeconds() {
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) {
        return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    }
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

}  // namespace Platform::Sdl
