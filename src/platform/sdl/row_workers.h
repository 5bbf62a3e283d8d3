#pragma once
// RowWorkers: a few threads that share the rows of one picture operation with the calling thread,
// for the pixel work of the software renderer (turning a card in flight into an upright copy is
// most of a frame's time there, and its rows are independent).
//
// Guarantees:
// - Run(rows, work) calls work(begin, end) for consecutive bands of rows that together cover
//   [0, rows) exactly once, on the calling thread and the workers, and returns when all are done.
//   `work` must only write what belongs to its rows.
// - Small jobs (fewer than kMinimumPixelsToShare pixels) and a machine with one core run on the
//   calling thread alone, with no synchronisation.
// - Workers sleep while there is nothing to do; they start on first use and stop with the
//   program. One job at a time: Run is called from the main thread only.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Sdl {

class RowWorkers {
public:
    static constexpr unsigned kMaxWorkers = 7;  // besides the calling thread
    static constexpr size_t kMinimumPixelsToShare = 16384;

    static RowWorkers& Shared();

    RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;
    ~RowWorkers();

    // `pixels`: the job's size, to judge whether sharing pays.
    void Run(int rows, size_t pixels, const std::function<void(int begin, int end)>& work);

private:
    void WorkerLoop(const std::stop_token& stop);
    // Takes bands of the current job until none is left.
    void TakeBands();

    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable finished;
    const std::function<void(int, int)>* job = nullptr;
    int rowCount = 0;
    int bandRows = 1;
    int nextRow = 0;
    int rowsDone = 0;
    unsigned generation = 0;
    std::vector<std::jthread> workers;
};

}  // namespace Platform::Sdl
