/*
 * Claims a data folder for one process by holding an flock on a file inside it. Acquire makes the
 * folder, opens the file and tries the lock without waiting; the winner then writes its name
 * there, while a refused copy reads that name for its message. On success the descriptor passes to
 * the returned object, whose destructor closes it and so frees the folder.
 */
#include "platform/core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Platform {
namespace {

// The holder's line without its newline; empty when the file names nobody (yet).
std::string ReadHolder(int descriptor) {
    char text[256];
    const ssize_t length = pread(descriptor, text, sizeof text - 1, 0);
    if (length <= 0) {
        return {};
    }
    std::string holder(text, static_cast<size_t>(length));
    const size_t end = holder.find('\n');
    return holder.substr(0, end);
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder,
                                               std::string_view program) {
    Result result;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / kFileName;
    // No O_TRUNC here: the file is opened before the lock is won, and a refused copy must not wipe
    // the holder's name. O_CLOEXEC keeps an exec'd child from inheriting the descriptor, which
    // would hold the lock after this process ends.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        result.reason = "cannot open " + file.string() + ": " + std::strerror(errno);
        return result;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the read and the close below can overwrite errno.
        const int code = errno;
        const std::string holder = ReadHolder(descriptor);
        close(descriptor);
        result.inUse = code == EWOULDBLOCK;
        result.reason = result.inUse ? "the data folder " + folder.string() + " is in use by " +
                                           (holder.empty() ? "another running copy" : holder)
                                     : "cannot lock " + file.string() + ": " + std::strerror(code);
        return result;
    }
    const std::string holder =
        std::string(program) + " (process " + std::to_string(getpid()) + ")\n";
    // The name is only for the message of a refused copy; failing to write it changes nothing.
    if (ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written =
            pwrite(descriptor, holder.data(), holder.size(), 0);
    }
    result.lock.reset(new DataFolderLock(descriptor));
    return result;
}

DataFolderLock::~DataFolderLock() {
    close(descriptor);
}

}  // namespace Platform
