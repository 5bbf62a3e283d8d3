#include "platform/sdl/row_workers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Platform::Sdl {
namespace {

TEST(RowWorkersTest, EveryRowIsDoneExactlyOnceWhateverTheSizeOfTheJob) {
    struct Case {
        int rows;
        size_t pixels;
    };
    // Too small to share, one row, a few rows per thread, and many rows in uneven bands.
    for (const Case c :
         {Case{50, 100}, Case{1, 1u << 20}, Case{5, 1u << 20}, Case{1001, 1u << 20}}) {
        std::vector<int> done(static_cast<size_t>(c.rows), 0);
        RowWorkers::Shared().Run(c.rows, c.pixels, [&done](int begin, int end) {
            for (int row = begin; row < end; ++row) {
                ++done[static_cast<size_t>(row)];  // each row belongs to one band
            }
        });
        EXPECT_EQ(done, std::vector<int>(static_cast<size_t>(c.rows), 1)) << c.rows;
    }
}

TEST(RowWorkersTest, SmallJobsStayOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    RowWorkers::Shared().Run(100, RowWorkers::kMinimumPixelsToShare - 1, [&](int, int) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    });
    EXPECT_FALSE(elsewhere);
}

}  // namespace
}  // namespace Platform::Sdl
