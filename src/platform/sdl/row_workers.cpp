/*
 * Splits a job's rows into bands that the caller and the workers claim in order from a shared
 * counter. Run publishes the job under the mutex, wakes the workers, claims bands itself through
 * TakeBands, then waits until the finished rows add up to the whole. The mutex guards the job's
 * fields; the work itself runs unlocked.
 */
#include "platform/sdl/row_workers.h"

#include <algorithm>

namespace Platform::Sdl {
namespace {

// Bands per thread: enough that a thread slowed down by others leaves its share to the rest.
constexpr int kBandsPerThread = 4;

}  // namespace

RowWorkers& RowWorkers::Shared() {
    static RowWorkers shared;
    return shared;
}

RowWorkers::RowWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left for the calling thread. An unknown core count reads as 0 and gives no
    // workers, so Run does everything itself.
    const unsigned count = std::min(cores > 1 ? cores - 1 : 0u, kMaxWorkers);
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back([this](const std::stop_token& stop) { WorkerLoop(stop); });
    }
}

RowWorkers::~RowWorkers() {
    for (std::jthread& worker : workers) {
        worker.request_stop();
    }
    wake.notify_all();
    workers.clear();  // joins
}

void RowWorkers::Run(int rows, size_t pixels, const std::function<void(int, int)>& work) {
    if (rows <= 0) {
        return;
    }
    if (workers.empty() || rows < 2 || pixels < kMinimumPixelsToShare) {
        work(0, rows);
        return;
    }
    {
        const std::lock_guard lock(mutex);
        job = &work;
        rowCount = rows;
        nextRow = 0;
        rowsDone = 0;
        const int bands = static_cast<int>(workers.size() + 1) * kBandsPerThread;
        // Rounded up, so the bands cover every row: 7 workers make 32 bands, and 100 rows give
        // (100 + 31) / 32 = 4 rows each, used up after 25 bands.
        bandRows = std::max(1, (rows + bands - 1) / bands);
        ++generation;
    }
    wake.notify_all();
    TakeBands();
    std::unique_lock lock(mutex);
    // Workers may still be drawing bands they claimed, and they call `work` through a pointer to
    // the caller's object, so it must outlive them.
    finished.wait(lock, [this] { return rowsDone == rowCount; });
    job = nullptr;
}

void RowWorkers::TakeBands() {
    while (true) {
        const std::function<void(int, int)>* current = nullptr;
        int begin = 0;
        int end = 0;
        {
            const std::lock_guard lock(mutex);
            if (job == nullptr || nextRow >= rowCount) {
                return;
            }
            current = job;
            begin = nextRow;
            end = std::min(rowCount, begin + bandRows);
            nextRow = end;
        }
        (*current)(begin, end);
        const std::lock_guard lock(mutex);
        rowsDone += end - begin;
        if (rowsDone == rowCount) {
            finished.notify_all();
        }
    }
}

void RowWorkers::WorkerLoop(const std::stop_token& stop) {
    unsigned seen = 0;
    while (true) {
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [&] { return generation != seen; })) {
                return;  // stopping
            }
            seen = generation;
        }
        TakeBands();
    }
}

}  // namespace Platform::Sdl
