#pragma once
// DataFolderLock: one running copy of the program per data folder. Two copies on one store would
// each rewrite whole records the other had changed, so the second one is refused instead.
//
// The lock is an advisory lock (flock) on the file "store.lock" in the folder, held while the
// object lives; the kernel drops it when the process ends in any way, so a crash leaves no stale
// lock behind. The file names the holder (program and process id) for the refused copy's message.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "store.lock";

    struct Result {
        // The lock, held until it is destroyed; empty when it could not be taken.
        std::unique_ptr<DataFolderLock> lock;
        // True when another running process holds the folder; `reason` then says which.
        bool inUse = false;
        // Why there is no lock: the folder is in use, or the lock file cannot be made (a folder
        // that cannot be written, where the store keeps nothing either).
        std::string reason;
    };

    // Takes the lock on `folder` (created when absent) for `program`, without waiting.
    static Result Acquire(const std::filesystem::path& folder, std::string_view program);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : descriptor(descriptor) {}
    int descriptor;
};

}  // namespace Platform
