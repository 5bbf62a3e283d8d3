#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Sdl {
namespace {

TEST(FrameStatsTest, PercentilesAreNearestRanksOfTheDrawnFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0);
    EXPECT_EQ(stats.Slowest(), 0);
    // 200 frames: 1..199 ms in a scrambled order, and one stall of 500 ms.
    for (int i = 0; i < 199; ++i) {
        stats.AddDrawnFrame(static_cast<double>((i * 37) % 199 + 1));
    }
    stats.AddDrawnFrame(500);
    stats.AddUnchangedFrame();
    EXPECT_EQ(stats.DrawnFrames(), 200u);
    EXPECT_EQ(stats.UnchangedFrames(), 1u);
    EXPECT_EQ(stats.Percentile(0.5), 100);   // the 100th of 200
    EXPECT_EQ(stats.Percentile(0.99), 198);  // the 198th: two frames are slower
    EXPECT_EQ(stats.Percentile(1), 500);
    EXPECT_EQ(stats.Slowest(), 500);

    const std::string summary = stats.Summary(2.5, 10);
    EXPECT_EQ(summary,
              "Frames: 200 drawn, 1 unchanged; frame time median 100.00 ms, p99 198.00 ms, max "
              "500.00 ms; CPU time 2.50 s in 10.00 s (25.0% of one core)");
}

}  // namespace
}  // namespace Platform::Sdl
