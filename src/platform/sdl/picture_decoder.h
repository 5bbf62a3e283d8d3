#pragma once
// PictureDecoder: reads picture files (PNG, QOI, JPEG) into ARGB8888 surfaces, the layout the
// halving and the software renderer work in, on a few worker threads, the most urgent first.
//
// - Queue(requests, priority) adds pictures to decode: in the background, after those queued
//   before, or urgently, ahead of every background one. A request may also ask for the picture's
//   first halved copy, made on the same thread (card pictures are drawn at half their size); a
//   picture wider than kLargestHalved (a felt, drawn near its own size) gets none.
// - Take(names) is for a frame that needs those pictures now: the ones still waiting become
//   urgent, the calling thread decodes them too, alongside the workers, and Take returns once all
//   of them are done, with their results (taken out of the decoder). It never waits for a picture
//   it was not asked for, nor decodes one.
// - Workers start with the first request and sleep while nothing waits; the destructor lets each
//   finish the picture in its hands, drops what still waits, and joins them.
// Queue, Take and Has are called from one thread (the renderer's).

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {

struct DecodedPicture {
    std::string name;
    SurfacePtr surface;  // null when the file could not be read, with the reason in `error`
    SurfacePtr half;     // the first halved copy, when asked for
    SDL_Rect opaqueCore{};
    std::string error;
};

inline constexpr int kLargestHalved = 1024;

// Reads one file now, on the calling thread.
DecodedPicture DecodePicture(std::string name, const std::filesystem::path& path, bool halve);

class PictureDecoder {
public:
    static constexpr unsigned kMaxWorkers = 7;  // besides the thread that takes

    struct Request {
        std::string name;
        std::filesystem::path path;
        bool halve = false;
    };
    enum class Priority { Background, Urgent };

    // `workers` threads at most, and never more than the machine has cores to spare.
    explicit PictureDecoder(unsigned workers = kMaxWorkers);
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    // Names already waiting, being decoded or decoded and not taken are left as they are.
    void Queue(std::vector<Request> requests, Priority priority);
    // Waiting, being decoded, or decoded and not taken yet.
    bool Has(std::string_view name) const;
    // The results of these names (those the decoder has), in the order asked for.
    std::vector<DecodedPicture> Take(std::span<const std::string> names);
    // Pictures not started yet.
    size_t Waiting() const;

private:
    enum class State { Waiting, Decoding, Done };
    struct Entry {
        Request request;
        State state = State::Waiting;
        DecodedPicture result;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    // The next waiting entry from the urgent line, then the background one; none when both are
    // empty. Under the lock.
    Entry* NextWaiting();
    // Decodes `entry` (marked as decoding) with the lock released.
    void Decode(std::unique_lock<std::mutex>& lock, Entry& entry);
    void WorkerLoop(const std::stop_token& stop);

    mutable std::mutex mutex;
    std::condition_variable_any work;  // something waits
    std::condition_variable done;      // a picture is finished
    Entries entries;
    // Names in the order to start them; entries already started are skipped when met.
    std::deque<std::string> urgent;
    std::deque<std::string> background;
    unsigned workerLimit;
    // Declared last: joined before the rest goes.
    std::vector<std::jthread> workers;
};

}  // namespace Platform::Sdl
