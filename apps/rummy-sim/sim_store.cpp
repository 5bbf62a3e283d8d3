#include "sim_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "arguments.h"
#include "command_line.h"
#include "platform/core/key_value_store.h"
#include "platform/core/message_text.h"

namespace RummySim {
namespace {

// What the log received while the object lived.
class LogRecorder {
public:
    LogRecorder() { Platform::Log::AddSink(sink); }
    ~LogRecorder() { Platform::Log::RemoveSink(sink); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::vector<Platform::LogEntry>& Entries() const { return sink->Entries(); }

private:
    std::shared_ptr<Platform::CapturingLogSink> sink =
        std::make_shared<Platform::CapturingLogSink>();
};

// What keeps a store out of the folder, found before anything is written there. The store's own
// account of a failure says that it goes on in memory, which a run asked to use this folder must
// not do, so the common cases are named here in their own words.
std::optional<std::string> UnusableFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        return "it is a file, not a folder";
    }
    fs::create_directories(folder, error);
    if (error) {
        return "the folder cannot be made: " + error.message();
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::string("nothing can be written in it: ") + std::strerror(errno);
    }
    const fs::path store = folder / "store.sqlite3";
    if (fs::exists(store, error) && !fs::is_regular_file(store, error)) {
        return "its store.sqlite3 is not a file";
    }
    return std::nullopt;
}

// The store's words, without its going on in memory.
std::string WithoutInMemory(std::string text) {
    constexpr std::string_view kInMemory = "; keeping values in memory for this run only";
    if (const size_t cut = text.find(kInMemory); cut != std::string::npos) {
        text.erase(cut, kInMemory.size());
    }
    return text;
}

}  // namespace

using Persistence::StorageManager;
using Progression::PlayFabManager;

SimStore::SimStore(const std::optional<std::filesystem::path>& dataDir) {
    using Platform::KeyValueStore;
    if (!dataDir) {
        KeyValueStore::SetShared(KeyValueStore::InMemory());
    } else {
        if (const std::optional<std::string> reason = UnusableFolder(*dataDir)) {
            throw UsageError("--data-dir: no store can be kept in " +
                             Platform::QuotedInput(dataDir->string()) + ": " + *reason);
        }
        Platform::DataFolderLock::Result folder =
            Platform::DataFolderLock::Acquire(*dataDir, "rummy-sim");
        if (folder.inUse) {
            throw UsageError("--data-dir: " + folder.reason);
        }
        folderLock = std::move(folder.lock);
        logFile = *dataDir / "rummy-sim.log";
        logSink = std::make_shared<Platform::FileLogSink>(logFile->string());
        Platform::Log::AddSink(logSink);
        {
            // The store's own account of a failure becomes part of the one error line.
            const LogRecorder opening;
            KeyValueStore::SetShared(KeyValueStore::OpenSqlite(*dataDir / "store.sqlite3"));
            std::string reason;
            for (const auto& entry : opening.Entries()) {
                reason += (reason.empty() ? "" : "; ") + entry.text;
            }
            if (!KeyValueStore::Shared().IsPersistent()) {
                Platform::Log::RemoveSink(logSink);
                throw UsageError("--data-dir: no store can be kept in " +
                                 Platform::QuotedInput(dataDir->string()) +
                                 (reason.empty() ? "" : ": " + WithoutInMemory(reason)));
            }
            // A store that opened with something to say was found damaged and moved aside.
            if (!reason.empty()) {
                std::cerr << "rummy-sim: warning: " << reason << '\n';
            }
        }
    }
    const LogRecorder loading;
    storage = std::make_unique<StorageManager>();
    // The saved game's warning is followed by the exception that says why.
    bool savedGameWarning = false;
    for (const auto& entry : loading.Entries()) {
        if (savedGameWarning && entry.level == Platform::LogLevel::Exception) {
            savedGameFailure = entry.text;
        }
        savedGameWarning = entry.level == Platform::LogLevel::Warning &&
                           entry.text.find(StorageManager::kSavedGameKey) != std::string::npos;
    }
    playfab = std::make_unique<PlayFabManager>();
}

SimStore::~SimStore() {
    playfab.reset();
    storage.reset();
    Platform::KeyValueStore::Shared().Flush();
    if (logSink) {
        Platform::Log::RemoveSink(logSink);
    }
}

void SimStore::CheckSaved() const {
    Platform::KeyValueStore& store = Platform::KeyValueStore::Shared();
    store.Flush();
    if (const auto failure = store.SavingFailure()) {
        throw RunFailure("progress could not be saved: " + *failure);
    }
}

}  // namespace RummySim
