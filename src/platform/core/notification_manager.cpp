/*
 * Keeps a list of callbacks for each name and runs that list when the name is posted. The static
 * functions forward to the shared instance, where the members do the work. Adding creates a name's
 * entry on demand and removing erases it once its list is empty, which is what HasEntry and
 * ObserverCount rely on. Callbacks run on the poster's stack, so a post returns only after the
 * last of them has finished.
 */
#include "platform/core/notification_manager.h"

#include <exception>
#include <typeinfo>

#include "platform/core/log.h"

namespace Platform {

NotificationManager& NotificationManager::SharedManager() {
    // Deliberately never destroyed: observers remove themselves from static destructors too.
    static NotificationManager* const sharedManager = new NotificationManager();
    return *sharedManager;
}

void NotificationManager::AddObserver(std::string_view name, NotificationCallback callback) {
    SharedManager()._AddObserver(name, std::move(callback));
}

void NotificationManager::PostNotification(const void* sender, std::string_view name) {
    SharedManager().PostNotification(Notification(sender, std::string(name)));
}

void NotificationManager::PostNotification(const void* sender, std::string_view name,
                                           std::any data) {
    SharedManager().PostNotification(Notification(sender, std::string(name), std::move(data)));
}

void NotificationManager::_AddObserver(std::string_view name, NotificationCallback callback) {
    if (name.empty()) {
        Log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    if (debugEnabled) {
        Log::Info("AddObserver: " + callback.TargetTypeName() + ":" + std::string(name));
    }
    // The map's transparent comparison lets the view be looked up directly; a string is built only
    // for a new name.
    auto entry = notifications.find(name);
    if (entry == notifications.end()) {
        entry = notifications.emplace(std::string(name), std::vector<NotificationCallback>()).first;
    }
    entry->second.push_back(std::move(callback));
}

// Matches by target address, so one call removes every callback the observer has under the name,
// duplicates included. A null observer matches the callbacks that were registered with a null
// target.
void NotificationManager::RemoveObserverIdentity(const void* observer,
                                                 const std::string& observerTypeName,
                                                 std::string_view name) {
    const auto boundToObserver = [observer](const NotificationCallback& callback) {
        return callback.Target() == observer;
    };
    if (!name.empty()) {
        // With a name given, this line is logged before the lookup, even if nothing is then
        // removed; the pass over all names logs once per callback actually removed.
        if (debugEnabled) {
            Log::Info("removing observer: " + observerTypeName + " for " + std::string(name));
        }
        auto entry = notifications.find(name);
        if (entry == notifications.end()) {
            return;
        }
        std::erase_if(entry->second, boundToObserver);
        if (entry->second.empty()) {
            notifications.erase(entry);
        }
        return;
    }
    // Erasing an entry inside the loop would invalidate the iterator the loop stands on, so
    // emptied names are collected first and erased afterwards.
    std::vector<std::string> emptied;
    for (auto& [entryName, callbacks] : notifications) {
        const size_t removed = std::erase_if(callbacks, boundToObserver);
        if (debugEnabled) {
            for (size_t i = 0; i < removed; ++i) {
                Log::Info("removing observer: " + observerTypeName + " for " + entryName);
            }
        }
        if (callbacks.empty()) {
            emptied.push_back(entryName);
        }
    }
    for (const std::string& entryName : emptied) {
        notifications.erase(entryName);
    }
}

void NotificationManager::PostNotification(const Notification& notification) {
    const std::string& name = notification.Name();
    if (name.empty()) {
        Log::Error("Null name sent to PostNotification.");
        return;
    }
    // This iterator is used only until the list is copied: a callback that removes the last
    // observer of the name erases the entry it points to.
    const auto entry = notifications.find(name);
    if (entry == notifications.end()) {
        if (debugEnabled) {
            Log::Warning("No event found: " + name);
        }
        return;
    }
    // The list may change under us (observers add and remove while being notified).
    const std::vector<NotificationCallback> snapshot = entry->second;
    for (const NotificationCallback& callback : snapshot) {
        // The try block sits inside the loop, so a throw ends only that one callback and the pass
        // goes on.
        try {
            callback(notification);
        } catch (const std::exception& error) {
            // The caught reference is polymorphic, so typeid gives the type that was thrown, not
            // std::exception.
            Log::Error("Exception when posting notification " + name + ": " + error.what() + "\n" +
                       DemangledTypeName(typeid(error)));
            Log::Exception(error);
        } catch (...) {
            // A thrown value of another type has no message or type to ask for, so fixed text
            // stands in.
            Log::Error("Exception when posting notification " + name +
                       ": unknown error\n(not a std::exception)");
            Log::Exception(std::string_view("unknown error"));
        }
    }
}

size_t NotificationManager::ObserverCount(std::string_view name) const {
    const auto entry = notifications.find(name);
    return entry == notifications.end() ? 0 : entry->second.size();
}

bool NotificationManager::HasEntry(std::string_view name) const {
    return notifications.find(name) != notifications.end();
}

}  // namespace Platform
