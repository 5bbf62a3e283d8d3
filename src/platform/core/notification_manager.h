#pragma once
// The notification bus: one part of the program announces a change by name ("cmBalanceUpdated",
// "Settings.ThemeUpdated") without knowing who listens. Managers and access layers post; scene
// objects observe while they are enabled and remove themselves (by target) when disabled or
// destroyed. It needs no scene engine: the storage code and the rules post and observe headless.
//
// Guarantees:
// - One process-wide instance (`SharedManager`), created on first use and never destroyed, so an
//   observer removing itself during shutdown never finds it gone. The static operations work on it.
// - Observers of a name are called in the order they were added; adding does not check for
//   duplicates, so a callback added twice is called twice.
// - A post walks a snapshot of the name's list: a callback added during a post is first called by
//   the next post; one removed during a post is still called in that pass if it stands later.
// - An observer that throws is logged ("Exception when posting notification <name>: <message>"
//   followed on the next line by the exception's type, the nearest C++ has to a trace) and the
//   next observer is called; the poster never sees the error.
// - An absent (empty) name is refused with a log line; nothing else is checked.
// - A name's entry exists exactly while it has at least one callback.
// Main thread only; no locking. Re-entrant: an observer may post, add or remove while a post runs.

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/object_identity.h"

namespace Platform {

// An immutable record handed to every observer. `sender` and `data` may be absent.
class Notification {
public:
    Notification(const void* sender, std::string name) : sender(sender), name(std::move(name)) {}
    Notification(const void* sender, std::string name, std::any data)
        : sender(sender), name(std::move(name)), data(std::move(data)) {}

    const void* Sender() const { return sender; }
    const std::string& Name() const { return name; }
    const std::any& Data() const { return data; }

private:
    const void* sender;
    std::string name;
    std::any data;
};

// An observer callback bound to its target, the object that `RemoveObserver` matches on.
class NotificationCallback {
public:
    using Function = std::function<void(const Notification&)>;

    template <class Target>
    NotificationCallback(Target* target, void (Target::*method)(const Notification&))
        : target(ObjectIdentity(static_cast<const Target*>(target))),
          targetTypeName(ObjectTypeName(static_cast<const Target*>(target))),
          function([target, method](const Notification& n) { (target->*method)(n); }) {}

    template <class Target>
    NotificationCallback(const Target* target, Function function)
        : target(ObjectIdentity(target)),
          targetTypeName(ObjectTypeName(target)),
          function(std::move(function)) {}

    NotificationCallback(std::nullptr_t, Function function)
        : targetTypeName("null"), function(std::move(function)) {}

    const void* Target() const { return target; }
    const std::string& TargetTypeName() const { return targetTypeName; }
    void operator()(const Notification& notification) const { function(notification); }

private:
    const void* target = nullptr;
    std::string targetTypeName;
    Function function;
};

class NotificationManager {
public:
    // The program uses the shared instance; a separate instance only serves tests of the bus.
    NotificationManager() = default;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    static NotificationManager& SharedManager();

    static void AddObserver(std::string_view name, NotificationCallback callback);
    template <class Target>
    static void AddObserver(std::string_view name, Target* target,
                            void (Target::*method)(const Notification&)) {
        AddObserver(name, NotificationCallback(target, method));
    }
    template <class Target>
    static void AddObserver(std::string_view name, const Target* target,
                            NotificationCallback::Function function) {
        AddObserver(name, NotificationCallback(target, std::move(function)));
    }

    // Removes every callback bound to `observer`, under every name.
    template <class Target>
    static void RemoveObserver(const Target* observer) {
        SharedManager()._RemoveObserver(observer, std::string_view());
    }
    // Removes the callbacks bound to `observer` under `name` (every name when `name` is empty).
    template <class Target>
    static void RemoveObserver(const Target* observer, std::string_view name) {
        SharedManager()._RemoveObserver(observer, name);
    }

    static void PostNotification(const void* sender, std::string_view name);
    static void PostNotification(const void* sender, std::string_view name, std::any data);
    void PostNotification(const Notification& notification);

    void _AddObserver(std::string_view name, NotificationCallback callback);
    template <class Target>
    void _RemoveObserver(const Target* observer, std::string_view name) {
        RemoveObserverIdentity(ObjectIdentity(observer), ObjectTypeName(observer), name);
    }

    bool DebugEnabled() const { return debugEnabled; }
    void SetDebugEnabled(bool enabled) { debugEnabled = enabled; }

    // The number of callbacks under `name`; 0 also when the name has no entry.
    size_t ObserverCount(std::string_view name) const;
    bool HasEntry(std::string_view name) const;

private:
    void RemoveObserverIdentity(const void* observer, const std::string& observerTypeName,
                                std::string_view name);

    bool debugEnabled = false;
    std::map<std::string, std::vector<NotificationCallback>, std::less<>> notifications;
};

}  // namespace Platform
