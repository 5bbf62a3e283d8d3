#pragma once
// Event<Args...>: a multicast callback list, the typed events of the program (a move produced, a
// dialog done, a card back changed).
//
// Guarantees:
// - Subscribers are called in the order they subscribed. The same owner may subscribe several
//   times; each subscription is called.
// - Raising walks a snapshot: a subscription added while the event is being raised is first called
//   by the next raise; a subscription removed while it is being raised is not called any more (so
//   an object that unsubscribes and is then freed is never called).
// - An owner is identified by the address of its most-derived object (see object_identity.h), so
//   `Unsubscribe(this)` from a base class removes what the derived class subscribed.
// - A subscription whose owner holds a Lifetime (every element and behaviour does) ends when the
//   owner is destroyed: a behaviour that subscribes as `this` is never called after it is gone,
//   with or without an Unsubscribe (which stays for removing a subscription earlier). The owner's
//   type is the one the subscription names: subscribe as the object itself, not as a void pointer.
// - An EventConnection disconnects its one subscription and stays safe to use after the event
//   itself is gone.
// - Errors raised by a subscriber pass to the code that raised the event.
// Main thread only; no locking.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/lifetime.h"
#include "platform/core/object_identity.h"

namespace Platform {

// A handle on one subscription. Copyable; all copies refer to the same subscription.
class EventConnection {
public:
    EventConnection() = default;
    explicit EventConnection(std::weak_ptr<bool> connectedFlag)
        : connected(std::move(connectedFlag)) {}

    bool Connected() const {
        auto flag = connected.lock();
        return flag != nullptr && *flag;
    }
    void Disconnect() {
        if (auto flag = connected.lock()) {
            *flag = false;
        }
    }

private:
    std::weak_ptr<bool> connected;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Subscribes `callback` on behalf of `owner` (may be null for a subscription removed only
    // through its connection).
    template <class Owner>
    EventConnection Subscribe(const Owner* owner, Callback callback) {
        return SubscribeIdentity(ObjectIdentity(owner), LifetimeOf(owner), std::move(callback));
    }
    EventConnection Subscribe(std::nullptr_t, Callback callback) {
        return SubscribeIdentity(nullptr, std::nullopt, std::move(callback));
    }

    // Subscribes a member function of `owner`.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> EventConnection Subscribe(Owner* owner,
                                                                                 Method method) {
        const Owner* identity = owner;
        return SubscribeIdentity(
            ObjectIdentity(identity), LifetimeOf(identity),
            [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
    }

    // Removes every subscription of `owner`.
    template <class Owner>
    void Unsubscribe(const Owner* owner) {
        UnsubscribeIdentity(ObjectIdentity(owner));
    }

    void Invoke(Args... args) const {
        const std::vector<Slot> snapshot = slots;
        for (const Slot& slot : snapshot) {
            if (slot.Live()) {
                slot.callback(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    size_t Count() const {
        size_t count = 0;
        for (const Slot& slot : slots) {
            count += slot.Live() ? 1 : 0;
        }
        return count;
    }
    bool Empty() const { return Count() == 0; }
    template <class Owner>
    bool HasSubscriber(const Owner* owner) const {
        const void* identity = ObjectIdentity(owner);
        for (const Slot& slot : slots) {
            if (slot.Live() && slot.owner == identity) {
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (Slot& slot : slots) {
            *slot.connected = false;
        }
        slots.clear();
    }

private:
    using OwnerLife = std::optional<std::weak_ptr<const bool>>;

    struct Slot {
        const void* owner;
        OwnerLife ownerLife;  // set when the owner holds a Lifetime
        Callback callback;
        std::shared_ptr<bool> connected;

        bool Live() const { return *connected && !(ownerLife && ownerLife->expired()); }
    };

    template <class Owner>
    static OwnerLife LifetimeOf(const Owner* owner) {
        if constexpr (std::is_base_of_v<Lifetime, Owner>) {
            if (owner != nullptr) {
                return static_cast<const Lifetime*>(owner)->Token();
            }
        }
        return std::nullopt;
    }

    EventConnection SubscribeIdentity(const void* owner, OwnerLife ownerLife, Callback callback) {
        Purge();
        auto flag = std::make_shared<bool>(true);
        slots.push_back(Slot{owner, std::move(ownerLife), std::move(callback), flag});
        return EventConnection(flag);
    }

    void UnsubscribeIdentity(const void* owner) {
        for (Slot& slot : slots) {
            if (slot.owner == owner) {
                *slot.connected = false;
            }
        }
        Purge();
    }

    // Drops subscriptions that were disconnected through a connection or whose owner is gone.
    void Purge() {
        std::erase_if(slots, [](const Slot& slot) { return !slot.Live(); });
    }

    std::vector<Slot> slots;
};

}  // namespace Platform
