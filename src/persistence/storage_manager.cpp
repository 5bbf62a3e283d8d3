/*
 * Loads the app state, saved game, local settings and pending event queues from the key-value
 * store at construction, holds them in memory and writes them back on change. The static functions
 * work on the one registered instance, so it has to be constructed before they are of use. Callers
 * change the app state dictionaries and event queues through references, and such a change reaches
 * the store only when the matching Updated function runs. Unreadable stored data is logged and
 * replaced by an empty value, so it does not stop start-up.
 */
#include "persistence/storage_manager.h"

#include <algorithm>
#include <stdexcept>

#include "persistence/stored_form.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/notification_manager.h"

namespace Persistence {

using Progression::AppEvent;
using Progression::AppEventPtr;
using Progression::UnlockEvent;

using Platform::KeyValueStore;
using Platform::Log;

// Set by the first instance constructed and cleared by that instance's destructor; the manager is
// not owned through this pointer.
StorageManager* StorageManager::s_sharedManager = nullptr;

namespace {

using EventQueue = std::vector<AppEventPtr>;

// Reads a stored JSON value of type T and checks it; logs and gives nothing when it cannot be
// read or fails the check (which throws).
template <class T, class Check>
std::optional<T> ReadStored(const char* key, std::string_view text, Check check) {
    try {
        T value = Stored::FromJson<T>(text);
        // Runs inside the try, so a value the check refuses is logged and dropped just like text
        // that cannot be parsed.
        check(value);
        return value;
    } catch (const std::exception& error) {
        Log::Warning(std::string("Could not read the stored \"") + key + "\"; starting empty.");
        Log::Exception(error);
        return std::nullopt;
    }
}

// For types where any value that parses is acceptable.
template <class T>
std::optional<T> ReadStored(const char* key, std::string_view text) {
    return ReadStored<T>(key, text, [](const T&) {});
}

// Every queued record is an object: the writer never writes a null record.
void CheckQueue(const std::optional<EventQueue>& queue) {
    // A missing queue passes, since a stored null is allowed for the queue as a whole but not for
    // a record in it.
    if (queue && std::find(queue->begin(), queue->end(), nullptr) != queue->end()) {
        throw Stored::ReadError("A pending event record is null.");
    }
}

// The stored text of a key; empty when the key is absent.
std::string StoredText(const char* key) {
    return KeyValueStore::Shared().GetString(key, "");
}

}  // namespace

StorageManager::StorageManager() {
    // A second instance stays inert: it neither replaces the shared one nor installs services nor
    // loads anything.
    if (s_sharedManager != nullptr) {
        return;
    }
    s_sharedManager = this;
    RummyLibrary::BoardServices::Install(&boardServices);
    LoadPendingEvents();
    LoadLocalAppState();
    LoadLocalSavedGame();
    LoadLocalSettings();
    // Posted last, when the shared pointer is set and all four loads have run, so observers can
    // already use the static functions.
    Platform::NotificationManager::PostNotification(this, InitializedNotification);
}

StorageManager::~StorageManager() {
    Platform::NotificationManager::RemoveObserver(this);
    // Only the registered instance takes the services and the pointer down; destroying an inert
    // second one leaves the first working.
    if (s_sharedManager == this) {
        RummyLibrary::BoardServices::Install(nullptr);
        s_sharedManager = nullptr;
    }
}

// Throws instead of returning null, so functions built on it need no check of their own.
// LocalValue and SetLocalValue test the pointer themselves and tolerate a missing manager.
StorageManager& StorageManager::Instance() {
    if (s_sharedManager == nullptr) {
        throw std::logic_error("The storage manager is used before start-up.");
    }
    return *s_sharedManager;
}

void StorageManager::LoadPendingEvents() {
    const auto load = [](const char* key) -> std::optional<EventQueue> {
        const std::string text = StoredText(key);
        if (text.empty()) {
            return EventQueue();
        }
        // A queue stored as null stays missing until it is first used.
        const auto queue = ReadStored<std::optional<EventQueue>>(key, text, CheckQueue);
        // Two optionals are nested here. The outer one is empty when reading failed, which gives
        // an empty queue; the inner one is empty when the text was a JSON null, which is passed on
        // as a missing queue for Queue to fix up.
        return queue ? *queue : EventQueue();
    };
    pendingGameEvents = load(kPendingGameEventsKey);
    pendingInventoryEvents = load(kPendingInventoryEventsKey);
}

void StorageManager::LoadLocalAppState() {
    const std::string text = StoredText(kAppStateKey);
    appState =
        text.empty()
            ? Stored::Dictionary()
            : ReadStored<Stored::Dictionary>(kAppStateKey, text).value_or(Stored::Dictionary());
}

void StorageManager::LoadLocalSavedGame() {
    // Cleared first, so each early return or failure below leaves no saved game.
    localSavedGame.reset();
    const std::string packed = StoredText(kSavedGameKey);
    if (packed.empty()) {
        return;
    }
    const Compression::Unpacked unpacked = Compression::UnZip(packed);
    // Unpacking reports its failure in the result, while BoardFromJson throws, hence two separate
    // paths to the same outcome.
    if (!unpacked.text) {
        Log::Warning("Could not unpack the stored \"localSavedGame\"; there is no saved game.");
        Log::Exception(unpacked.failure);
        return;
    }
    try {
        // Throws for malformed JSON and also for a well-formed board that breaks the rules; the
        // assignment then does not happen and the game stays null.
        localSavedGame = BoardFromJson(*unpacked.text);
    } catch (const std::exception& error) {
        Log::Warning("Could not read the stored \"localSavedGame\"; there is no saved game.");
        Log::Exception(error);
    }
}

void StorageManager::LoadLocalSettings() {
    const std::string text = StoredText(kSettingsKey);
    localSettings =
        text.empty()
            ? Stored::Dictionary()
            : ReadStored<Stored::Dictionary>(kSettingsKey, text).value_or(Stored::Dictionary());
}

// Writes the whole app state, so one call also saves pending changes to its other entries.
void StorageManager::SaveAppState() {
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetString(kAppStateKey, Stored::ToJson(appState));
    store.Flush();
}

// No game is written as empty text, which LoadLocalSavedGame takes as nothing to load.
void StorageManager::LocalSavedGameUpdated() {
    KeyValueStore::Shared().SetString(kSavedGameKey,
                                      localSavedGame ? Zip(BoardToJson(*localSavedGame)) : "");
}

void StorageManager::LocalSettingsUpdated() {
    KeyValueStore::Shared().SetString(kSettingsKey,
                                      localSettings.Empty() ? "" : Stored::ToJson(localSettings));
}

void StorageManager::PendingEventsUpdated() {
    KeyValueStore& store = KeyValueStore::Shared();
    const auto write = [&store](const char* key, const EventQueue& queue) {
        store.SetString(key, queue.empty() ? "" : Stored::ToJson(queue));
    };
    // Going through the accessors turns a missing queue into an empty one before it is written, so
    // a stored null is replaced by empty text.
    write(kPendingGameEventsKey, PendingGameEvents());
    write(kPendingInventoryEventsKey, PendingInventoryEvents());
    store.Flush();
}

RummyLibrary::RummyBoardPtr StorageManager::SavedGame() {
    return Instance().localSavedGame;
}

void StorageManager::ClearSavedGame() {
    StorageManager& self = Instance();
    self.localSavedGame.reset();
    self.LocalSavedGameUpdated();
}

// Returns a copy, so changing the result does not touch the settings; SetLocalValue has to put it
// back. Before start-up it gives nothing, as for an unknown name.
std::optional<Stored::Value> StorageManager::LocalValue(std::string_view settingName) {
    if (s_sharedManager == nullptr) {
        return std::nullopt;
    }
    const Stored::Value* value = s_sharedManager->localSettings.Find(settingName);
    return value != nullptr ? std::optional<Stored::Value>(*value) : std::nullopt;
}

// Passing no value removes the entry. Removing the last one leaves the settings empty, and they
// are then stored as empty text.
void StorageManager::SetLocalValue(std::string_view settingName,
                                   std::optional<Stored::Value> value) {
    if (s_sharedManager == nullptr) {
        return;
    }
    if (value) {
        s_sharedManager->localSettings.Set(settingName, std::move(*value));
    } else {
        s_sharedManager->localSettings.Remove(settingName);
    }
    s_sharedManager->LocalSettingsUpdated();
}

bool StorageManager::LocalFlag(std::string_view flagName) {
    // This copy has to outlive the lookups below, which point into it. A missing entry, one that
    // is not a dictionary and an unknown flag all end as false.
    const auto flags = LocalValue(kFlagsEntry);
    const Stored::Dictionary* dictionary = flags ? flags->AsDictionary() : nullptr;
    const Stored::Value* flag = dictionary != nullptr ? dictionary->Find(flagName) : nullptr;
    return flag != nullptr && flag->AsBool() == true;
}

// Takes a copy of the whole flag dictionary, changes one flag and stores it all again, which keeps
// the other flags. An entry that is not a dictionary is replaced by a new one holding just this
// flag.
void StorageManager::SetLocalFlag(std::string_view flagName, bool value) {
    auto stored = LocalValue(kFlagsEntry);
    Stored::Dictionary flags;
    if (stored && stored->AsDictionary() != nullptr) {
        flags = std::move(*stored->AsDictionary());
    }
    flags.Set(flagName, value);
    SetLocalValue(kFlagsEntry, Stored::Value(std::move(flags)));
}

Stored::Dictionary& StorageManager::AppStateEntry(const char* entry) {
    const Stored::Value* value = appState.Find(entry);
    if (value != nullptr && value->AsDictionary() == nullptr) {
        Log::Warning(std::string("The app state entry \"") + entry +
                     "\" is not a dictionary; starting it empty.");
        // Removed so that DictionaryEntry below meets either a dictionary or no entry at all. The
        // returned reference leads into appState, so changes made through it still need one of the
        // Updated calls to be saved.
        appState.Remove(entry);
    }
    return appState.DictionaryEntry(entry);
}

Stored::Dictionary& StorageManager::StatisticsObject() {
    return Instance().AppStateEntry(kStatisticsEntry);
}

Stored::Dictionary& StorageManager::UnlocksObject() {
    return Instance().AppStateEntry(kUnlocksEntry);
}

Stored::Dictionary& StorageManager::PlayfabObject() {
    return Instance().AppStateEntry(kPlayfabEntry);
}

void StorageManager::StatisticsUpdated() {
    Instance().SaveAppState();
}

void StorageManager::UnlocksUpdated() {
    Instance().SaveAppState();
}

void StorageManager::AppStateUpdated() {
    Instance().SaveAppState();
}

std::string StorageManager::Zip(std::string_view text) {
    return Compression::Zip(text);
}

Compression::Unpacked StorageManager::UnZip(std::string_view base64) {
    return Compression::UnZip(base64);
}

// Creates a missing queue in the member itself, so the warning appears once and later calls return
// the same queue.
std::vector<AppEventPtr>& StorageManager::Queue(std::optional<std::vector<AppEventPtr>>& queue,
                                                const char* warning) {
    if (!queue) {
        Log::Warning(warning);
        queue.emplace();
    }
    return *queue;
}

std::vector<AppEventPtr>& StorageManager::PendingGameEvents() {
    StorageManager& self = Instance();
    return self.Queue(self.pendingGameEvents, "Have to fix up pending Game Events");
}

std::vector<AppEventPtr>& StorageManager::PendingInventoryEvents() {
    StorageManager& self = Instance();
    return self.Queue(self.pendingInventoryEvents, "Have to fix up pending Inventory Events");
}

void StorageManager::AddAppEvent(AppEventPtr appEvent) {
    StorageManager& self = Instance();
    if (!appEvent) {
        return;
    }
    // The type is read before the pointer is moved into a queue. Unlock events go to the inventory
    // queue, all other types to the game queue.
    if (appEvent->Type() == UnlockEvent::TYPE) {
        PendingInventoryEvents().push_back(std::move(appEvent));
    } else {
        PendingGameEvents().push_back(std::move(appEvent));
    }
    self.PendingEventsUpdated();
}

// Works on both queues in memory and does not write them; the removal is stored by the next
// PendingEventsUpdated.
void StorageManager::RemoveAppEvents(const std::function<bool(const AppEvent&)>& filter) {
    for (EventQueue* queue : {&PendingGameEvents(), &PendingInventoryEvents()}) {
        std::erase_if(*queue, [&filter](const AppEventPtr& appEvent) {
            // The dereference relies on the queues holding no null pointers: CheckQueue refuses a
            // loaded queue that has one, and AddAppEvent drops a null event.
            if (!filter(*appEvent)) {
                return false;
            }
            Log::Info("Removing app event: " + appEvent->Type());
            return true;
        });
    }
}

void StorageManager::ClearPendingGameEvents() {
    PendingGameEvents().clear();
    // Writes both queues, so unsaved changes to the inventory queue are stored along with the
    // cleared one.
    Instance().PendingEventsUpdated();
}

void StorageManager::ClearPendingInventoryEvents() {
    PendingInventoryEvents().clear();
    Instance().PendingEventsUpdated();
}

}  // namespace Persistence
