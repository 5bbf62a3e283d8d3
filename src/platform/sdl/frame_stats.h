#pragma once
// FrameStats: the cost of the frames of a run, for `rummy-table --frame-stats`.
//
// A drawn frame's time runs from the start of the frame (events, the engine's frame, drawing) to
// its picture presented; the time spent sleeping between frames is not part of it. Frames that
// drew nothing new (the engine kept the last picture) are counted apart, with no time. The
// summary gives the median, the 99th percentile (the frame that 99% of frames are as fast as or
// faster than) and the slowest frame, and the CPU time the whole process used (every thread).

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Sdl {

class FrameStats {
public:
    void AddDrawnFrame(double milliseconds) { times.push_back(milliseconds); }
    void AddUnchangedFrame() { ++unchanged; }

    size_t DrawnFrames() const { return times.size(); }
    size_t UnchangedFrames() const { return unchanged; }
    // The frame time at `fraction` (0.5: the median) of the drawn frames sorted by time; 0 when
    // none was drawn.
    double Percentile(double fraction) const;
    double Slowest() const;

    // "Frames: 600 drawn, 12 unchanged; frame time median 4.10 ms, p99 7.80 ms, max 11.02 ms;
    // CPU time 2.43 s in 10.05 s (24.2% of one core)".
    std::string Summary(double cpuSeconds, double wallSeconds) const;

    // The CPU time this process has used so far, all threads, in seconds.
    static double ProcessCpuSeconds();

private:
    std::vector<double> times;
    size_t unchanged = 0;
};

}  // namespace Platform::Sdl
