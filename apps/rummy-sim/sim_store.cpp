#include "sim_store.h"

#include <string>
#include <system_error>

#include "arguments.h"
#include "command_line.h"
#include "platform/core/key_value_store.h"
#include "platform/core/message_text.h"

namespace RummySim {

using Persistence::StorageManager;
using Progression::PlayFabManager;

SimStore::SimStore(const std::optional<std::filesystem::path>& dataDir) {
    using Platform::KeyValueStore;
    if (!dataDir) {
        KeyValueStore::SetShared(KeyValueStore::InMemory());
    } else {
        std::error_code error;
        std::filesystem::create_directories(*dataDir, error);
        logFile = *dataDir / "rummy-sim.log";
        logSink = std::make_shared<Platform::FileLogSink>(logFile->string());
        if (logSink->IsOpen()) {
            Platform::Log::AddSink(logSink);
        }
        // The store's own account of a failure becomes part of the one error line.
        const auto opening = std::make_shared<Platform::CapturingLogSink>();
        Platform::Log::AddSink(opening);
        KeyValueStore::SetShared(KeyValueStore::OpenSqlite(*dataDir / "store.sqlite3"));
        Platform::Log::RemoveSink(opening);
        if (!KeyValueStore::Shared().IsPersistent()) {
            Platform::Log::RemoveSink(logSink);
            std::string reason;
            for (const auto& entry : opening->Entries()) {
                reason += (reason.empty() ? "" : "; ") + entry.text;
            }
            throw RunFailure("--data-dir: no store can be kept in " +
                             Platform::QuotedInput(dataDir->string()) +
                             (reason.empty() ? "" : ": " + reason));
        }
    }
    storage = std::make_unique<StorageManager>();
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

}  // namespace RummySim
