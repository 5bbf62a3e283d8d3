/*
 * Decodes picture files on worker threads and hands the results back by name. The entries map
 * holds a picture from Queue until Take removes it, while its state goes from Waiting through
 * Decoding to Done; the two lines hold just names, to give the order. One mutex guards all of this
 * and is released while a file is being decoded. Workers sleep on `work` until names are queued,
 * and Take sleeps on `done` until the pictures it asked for are finished.
 */
#include "platform/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/sdl/jpeg_reader.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

// The picture in ARGB8888. PNG and QOI pictures load with their bytes in RGBA order, which only
// needs red and blue swapped: a plain loop does that many times faster than SDL's general
// conversion, which shows when dozens of cards load at once.
SurfacePtr ToArgb(SDL_Surface& loaded) {
    if (loaded.format->format != SDL_PIXELFORMAT_ABGR8888) {
        return SurfacePtr(SDL_ConvertSurfaceFormat(&loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    }
    SurfacePtr converted(
        SDL_CreateRGBSurfaceWithFormat(0, loaded.w, loaded.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!converted) {
        return nullptr;
    }
    for (int y = 0; y < loaded.h; ++y) {
        // Rows are found by pitch, since SDL may pad them beyond four bytes a pixel.
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(loaded.pixels) + static_cast<ptrdiff_t>(y) * loaded.pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(converted->pixels) +
                                               static_cast<ptrdiff_t>(y) * converted->pitch);
        for (int x = 0; x < loaded.w; ++x) {
            const uint32_t pixel = from[x];
            // Alpha and green stay, the outer two colours trade places: 0x80112233 becomes
            // 0x80332211.
            to[x] = (pixel & 0xff00ff00u) | (pixel >> 16 & 0xffu) | (pixel & 0xffu) << 16;
        }
    }
    return converted;
}

}  // namespace

DecodedPicture DecodePicture(std::string name, const std::filesystem::path& path, bool halve) {
    DecodedPicture picture;
    picture.name = std::move(name);
    // The match is exact: ".JPG" or ".jpeg" goes to IMG_Load instead and has its opaque part
    // worked out from the pixels.
    if (path.extension() == ".jpg") {
        picture.surface = ReadJpeg(path, picture.error);
        if (!picture.surface) {
            return picture;
        }
        // A JPEG has no transparency.
        picture.opaqueCore = {0, 0, picture.surface->w, picture.surface->h};
    } else {
        const SurfacePtr loaded(IMG_Load(path.c_str()));
        if (!loaded) {
            picture.error = IMG_GetError();
            return picture;
        }
        picture.surface = ToArgb(*loaded);
        if (!picture.surface) {
            picture.error = SDL_GetError();
            return picture;
        }
        picture.opaqueCore = OpaqueCore(*picture.surface);
    }
    if (halve && picture.surface->w >= 2 && picture.surface->h >= 2 &&
        picture.surface->w <= kLargestHalved) {
        picture.half = Halve(*picture.surface);
    }
    return picture;
}

// hardware_concurrency may be 0 when unknown; raising it to 1 keeps the subtraction from wrapping
// round. Four hardware threads allow 3 workers, and one allows none: then pictures are decoded
// only inside Take, on the calling thread.
PictureDecoder::PictureDecoder(unsigned workers)
    : workerLimit(std::min(workers, std::max(std::thread::hardware_concurrency(), 1u) - 1)) {}

// Destroying a jthread asks it to stop and joins it. The workers' wait takes the stop token, so
// sleeping ones wake for this too.
PictureDecoder::~PictureDecoder() = default;

void PictureDecoder::Queue(std::vector<Request> requests, Priority priority) {
    {
        const std::lock_guard lock(mutex);
        std::deque<std::string>& line = priority == Priority::Urgent ? urgent : background;
        // Urgent ones go ahead of those urgent before, in the order given.
        std::deque<std::string> added;
        for (Request& request : requests) {
            // Also catches a name given twice in one batch, as the first is already entered. A
            // waiting background picture isn't moved up here, even by an urgent request; Take does
            // that.
            if (entries.contains(request.name)) {
                continue;
            }
            added.push_back(request.name);
            std::string name = request.name;
            entries.emplace(std::move(name), Entry{std::move(request), State::Waiting, {}});
        }
        if (added.empty()) {
            return;
        }
        line.insert(priority == Priority::Urgent ? line.begin() : line.end(), added.begin(),
                    added.end());
    }
    // Needs no lock: the workers never touch this vector, and Queue is called from one thread.
    while (workers.size() < workerLimit) {
        workers.emplace_back([this](const std::stop_token& stop) { WorkerLoop(stop); });
    }
    work.notify_all();
}

bool PictureDecoder::Has(std::string_view name) const {
    const std::lock_guard lock(mutex);
    return entries.contains(name);
}

size_t PictureDecoder::Waiting() const {
    const std::lock_guard lock(mutex);
    // Counts entries, not the names in the lines, which can be stale or listed twice.
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.second.state == State::Waiting;
    }));
}

std::vector<DecodedPicture> PictureDecoder::Take(std::span<const std::string> names) {
    std::unique_lock lock(mutex);
    std::vector<Entry*> asked;
    std::deque<std::string> nowUrgent;
    for (const std::string& name : names) {
        const auto found = entries.find(name);
        // Unknown names and repeats are skipped, so there can be fewer results than names.
        if (found == entries.end() ||
            std::find(asked.begin(), asked.end(), &found->second) != asked.end()) {
            continue;
        }
        // Pointers into a std::map stay valid while other entries come and go, so they outlast the
        // unlocked spells in Decode.
        asked.push_back(&found->second);
        if (found->second.state == State::Waiting) {
            nowUrgent.push_back(name);
        }
    }
    if (!nowUrgent.empty()) {
        // The names stay in the background line as well; NextWaiting drops them there once the
        // pictures are started.
        urgent.insert(urgent.begin(), nowUrgent.begin(), nowUrgent.end());
        work.notify_all();
    }
    for (;;) {
        // Searched afresh each round, because workers may have started some of these while Decode
        // had the lock released.
        const auto waiting = std::find_if(
            asked.begin(), asked.end(), [](const Entry* e) { return e->state == State::Waiting; });
        if (waiting != asked.end()) {
            Decode(lock, **waiting);
            continue;
        }
        if (std::all_of(asked.begin(), asked.end(),
                        [](const Entry* e) { return e->state == State::Done; })) {
            break;
        }
        // Wakes for any finished picture, so the loop checks again. If a worker has A and this
        // thread has decoded B, it sleeps here until A is done.
        done.wait(lock);
    }
    std::vector<DecodedPicture> results;
    for (Entry* entry : asked) {
        results.push_back(std::move(entry->result));
        // From here the name can be queued again. A failed picture leaves the same way, with its
        // error.
        entries.erase(entry->request.name);
    }
    return results;
}

// The entry comes back still marked Waiting, so the caller must go on to Decode without releasing
// the lock, or a second thread could start it too.
PictureDecoder::Entry* PictureDecoder::NextWaiting() {
    for (std::deque<std::string>* line : {&urgent, &background}) {
        while (!line->empty()) {
            const auto found = entries.find(line->front());
            line->pop_front();
            if (found != entries.end() && found->second.state == State::Waiting) {
                return &found->second;
            }
        }
    }
    return nullptr;
}

// The lock must be held on entry and is held again on return, but lines and states may have
// changed in between.
void PictureDecoder::Decode(std::unique_lock<std::mutex>& lock, Entry& entry) {
    // The entry stays where it is: only Take removes entries, and only once they are done.
    entry.state = State::Decoding;
    const Request request = entry.request;
    lock.unlock();
    DecodedPicture result = DecodePicture(request.name, request.path, request.halve);
    lock.lock();
    entry.result = std::move(result);
    entry.state = State::Done;
    done.notify_all();
}

void PictureDecoder::WorkerLoop(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        if (Entry* next = NextWaiting()) {
            Decode(lock, *next);
            continue;
        }
        // Stale names wake a worker too; NextWaiting then clears them and it sleeps again. A stop
        // request ends the wait even with both lines empty.
        work.wait(lock, stop, [this] { return !urgent.empty() || !background.empty(); });
    }
    lock.unlock();
    // SDL keeps per-thread data (the text of its last error) for threads it did not start until
    // they say they are done.
    SDL_TLSCleanup();
}

}  // namespace Platform::Sdl
