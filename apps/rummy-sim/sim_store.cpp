#include "sim_store.h"

#include <iostream>
#include <string>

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

}  // namespace

using Persistence::StorageManager;
using Progression::PlayFabManager;

SimStore::SimStore(const std::optional<std::filesystem::path>& dataDir) {
    using Platform::KeyValueStore;
    if (!dataDir) {
        KeyValueStore::SetShared(KeyValueStore::InMemory());
    } else {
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
                throw RunFailure("--data-dir: no store can be kept in " +
                                 Platform::QuotedInput(dataDir->string()) +
                                 (reason.empty() ? "" : ": " + reason));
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
