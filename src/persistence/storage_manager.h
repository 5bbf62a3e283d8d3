#pragma once
// StorageManager keeps everything that outlives the process in the engine's key-value store
// (Platform::KeyValueStore::Shared()): the saved game, the app state with its nested dictionaries
// ("statistics", "unlocks", "playfab"), the local settings with their "flags", and the two queues
// of pending event records.
//
// Store layout (keys written here):
//   "localSavedGame"          packed text (LZF, Base64) of the saved board's JSON; empty when none
//   "localAppState"           JSON of the app state, always written, followed by a flush
//   "localSettings"           JSON of the settings; empty when there are none; not flushed
//   "pendingGameEvents",      JSON of the queues, written together, each empty when its queue is
//   "pendingInventoryEvents"  empty, followed by a flush
//
// Lifecycle. The first manager created loads the store and becomes the shared instance
// (s_sharedManager) until it is destroyed, and for that time boards save themselves, read the
// tutorial settings and the player's level and record their results through the store's board
// services; a manager created while one exists stays inert. Loading
// never fails: a missing or empty key gives the empty value, and a value that cannot be read (not
// JSON, a foreign type tag, a wrong kind, bad Base64, a malformed LZF stream, a saved board that
// makes no sense) is logged as the exception that occurred and replaced by its empty form; the
// stored text stays as it is until the next write. Start-up ends by posting
// "StorageManagerInitializedNotification" with the manager as sender.
//
// The class-level operations forward to the shared instance. `LocalValue` and `SetLocalValue`
// (and the flags built on them) answer nothing and ignore writes before start-up; the other
// operations need start-up to have run and throw std::logic_error otherwise.
//
// The saved game is the live board object last saved, not a copy. Values read back keep their
// kinds: integers come back as 64-bit integers and nested dictionaries as dictionaries.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/compression.h"
#include "persistence/store_board_services.h"
#include "persistence/stored_value.h"
#include "progression/app_event.h"

namespace RummyLibrary {
class RummyBoard;
using RummyBoardPtr = std::shared_ptr<RummyBoard>;
}  // namespace RummyLibrary

namespace Persistence {

class StorageManager {
public:
    static constexpr const char* kSavedGameKey = "localSavedGame";
    static constexpr const char* kAppStateKey = "localAppState";
    static constexpr const char* kSettingsKey = "localSettings";
    static constexpr const char* kPendingGameEventsKey = "pendingGameEvents";
    static constexpr const char* kPendingInventoryEventsKey = "pendingInventoryEvents";
    static constexpr const char* kStatisticsEntry = "statistics";
    static constexpr const char* kUnlocksEntry = "unlocks";
    static constexpr const char* kPlayfabEntry = "playfab";
    static constexpr const char* kFlagsEntry = "flags";
    static constexpr const char* InitializedNotification = "StorageManagerInitializedNotification";

    // The one live instance; empty until start-up has run.
    static StorageManager* s_sharedManager;

    // Start-up: loads the store and posts the notification, unless a shared instance exists.
    StorageManager();
    ~StorageManager();
    StorageManager(const StorageManager&) = delete;
    StorageManager& operator=(const StorageManager&) = delete;

    // False for a manager created while another was the shared instance.
    bool IsShared() const { return s_sharedManager == this; }

    // The saved board or nothing.
    static RummyLibrary::RummyBoardPtr SavedGame();
    // Keeps `game` as the saved game, or clears it when the board's stage is GameOver; then
    // writes "localSavedGame" (not flushed).
    static void SaveGame(const RummyLibrary::RummyBoardPtr& game);
    static void ClearSavedGame();

    // The settings entry, or nothing when it is absent or start-up has not run.
    static std::optional<Stored::Value> LocalValue(std::string_view settingName);
    // Sets the entry (nothing removes it) and writes "localSettings"; ignored before start-up.
    static void SetLocalValue(std::string_view settingName, std::optional<Stored::Value> value);
    // True only when the "flags" dictionary holds `flagName` with the value true.
    static bool LocalFlag(std::string_view flagName);
    // Sets the flag in the "flags" dictionary (created when absent or not a dictionary) and stores
    // the dictionary under "flags".
    static void SetLocalFlag(std::string_view flagName, bool value);

    // The nested dictionaries of the app state, created empty on first use (creation alone writes
    // nothing). An entry of another kind (stored text edited by hand) is replaced by an empty
    // dictionary, with a warning.
    static Stored::Dictionary& StatisticsObject();
    static Stored::Dictionary& UnlocksObject();
    static Stored::Dictionary& PlayfabObject();
    // Write "localAppState" and flush; callers mutate the nested dictionaries and then call one.
    static void StatisticsUpdated();
    static void UnlocksUpdated();
    static void AppStateUpdated();

    // The packed text form.
    static std::string Zip(std::string_view text);
    static Compression::Unpacked UnZip(std::string_view base64);

    // Appends to the inventory queue for type "Unlock", else to the game queue; writes both queue
    // keys and flushes.
    static void AddAppEvent(Progression::AppEventPtr appEvent);
    // Removes from both queues every event the filter accepts, logging
    // "Removing app event: <type>" for each; the store is not rewritten.
    static void RemoveAppEvents(const std::function<bool(const Progression::AppEvent&)>& filter);
    static void ClearPendingGameEvents();
    static void ClearPendingInventoryEvents();
    // The queues. A queue stored as null is missing; it is replaced by an empty one with the
    // warning "Have to fix up pending Game Events" / "Have to fix up pending Inventory Events".
    static std::vector<Progression::AppEventPtr>& PendingGameEvents();
    static std::vector<Progression::AppEventPtr>& PendingInventoryEvents();

    // The JSON form of a board, and a board read from it (throws Stored::ReadError when the text
    // is not a saved board or the board it describes is not a sound game).
    static std::string BoardToJson(const RummyLibrary::RummyBoard& board);
    static RummyLibrary::RummyBoardPtr BoardFromJson(std::string_view json);

private:
    static StorageManager& Instance();

    void LoadPendingEvents();
    void LoadLocalAppState();
    void LoadLocalSavedGame();
    void LoadLocalSettings();

    void SaveAppState();
    void LocalSavedGameUpdated();
    void LocalSettingsUpdated();
    void PendingEventsUpdated();

    Stored::Dictionary& AppStateEntry(const char* entry);
    std::vector<Progression::AppEventPtr>& Queue(
        std::optional<std::vector<Progression::AppEventPtr>>& queue, const char* warning);

    RummyLibrary::RummyBoardPtr localSavedGame;
    Stored::Dictionary appState;
    Stored::Dictionary localSettings;
    std::optional<std::vector<Progression::AppEventPtr>> pendingGameEvents;
    std::optional<std::vector<Progression::AppEventPtr>> pendingInventoryEvents;
    StoreBoardServices boardServices;
};

}  // namespace Persistence
