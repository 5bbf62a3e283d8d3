#pragma once
// The storage of a simulation, set up as the game's start-up sets it up: the process-wide
// key-value store (in memory, or the SQLite file DIR/store.sqlite3 with the log written to
// DIR/rummy-sim.log), then the storage manager, which loads the saved game and the app state, and
// the manager of the backend cache. Boards then save themselves and record their statistics
// exactly as in the game. Everything is flushed and released when the object goes.
//
// A data folder is held for the object's life: a second copy of the tool (or the game) on the same
// folder is refused. A store found damaged and moved aside is said on stderr in one line.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "persistence/storage_manager.h"
#include "platform/core/data_folder_lock.h"
#include "platform/core/log.h"
#include "progression/playfab_manager.h"

namespace RummySim {

class SimStore {
public:
    // Throws UsageError (arguments.h) when another running process holds the data folder, or
    // when no store can be kept in it (a file, a folder that cannot be made or written, a
    // store.sqlite3 that is not a file), with the reason; nothing is written in it then.
    explicit SimStore(const std::optional<std::filesystem::path>& dataDir);
    SimStore(const SimStore&) = delete;
    SimStore& operator=(const SimStore&) = delete;
    ~SimStore();

    // The log file, when there is a data folder.
    const std::optional<std::filesystem::path>& LogFile() const { return logFile; }
    // Why the saved game in the store could not be loaded; empty when it was, or there was none.
    const std::string& SavedGameFailure() const { return savedGameFailure; }
    // Flushes the store; throws RunFailure when changes could not be saved and are still waiting.
    void CheckSaved() const;

private:
    std::unique_ptr<Platform::DataFolderLock> folderLock;
    std::optional<std::filesystem::path> logFile;
    std::shared_ptr<Platform::FileLogSink> logSink;
    std::unique_ptr<Persistence::StorageManager> storage;
    std::unique_ptr<Progression::PlayFabManager> playfab;
    std::string savedGameFailure;
};

}  // namespace RummySim
