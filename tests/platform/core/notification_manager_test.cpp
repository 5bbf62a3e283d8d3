/*
 * Exercises a bus that delivers named notifications to observers in the order they were added.
 * Tests register callbacks made from an owner and a function, post a name, then compare the shared
 * trace or the captured log with what is expected. The owner's address is the key for removal, and
 * an empty name there means every name. Most tests use the fixture's own bus; the last one goes
 * through the static functions and the shared instance, so it has to clean up after itself.
 */
#include "platform/core/notification_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Platform {
namespace {

using Trace = std::vector<std::string>;

// An observer that records what reaches it, tagged with its label.
struct Recorder {
    Recorder(Trace& trace, std::string label) : trace(trace), label(std::move(label)) {}
    // The virtual destructor makes the type polymorphic, which lets the bus find the complete
    // object behind a Recorder pointer; the ThemeButton test depends on this.
    virtual ~Recorder() = default;
    void OnNotification(const Notification& notification) {
        trace.push_back(label + ":" + notification.Name());
    }
    // Held by reference so that several recorders write to one trace, which makes the order of
    // calls between them visible.
    Trace& trace;
    std::string label;
};

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManager bus;
    // Collects the log lines written during the test, so they can be checked through log->Contains
    // and log->Entries.
    ScopedLogCapture log;
    Trace trace;
};

TEST_F(NotificationManagerTest, EmptyNamesAreRefusedWithTheirLogLines) {
    Recorder recorder(trace, "r");
    bus._AddObserver("", NotificationCallback(&recorder, &Recorder::OnNotification));
    EXPECT_TRUE(
        log->Contains(LogLevel::Info, "Null name specified for notification in AddObserver."));
    // A refused name must not leave an entry behind, not even an empty one.
    EXPECT_FALSE(bus.HasEntry(""));

    bus.PostNotification(Notification(nullptr, ""));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Null name sent to PostNotification."));
    EXPECT_TRUE(trace.empty());
}

TEST_F(NotificationManagerTest, PostingAnUnobservedNameWarnsOnlyInDebugMode) {
    bus.PostNotification(Notification(nullptr, "cmBalanceUpdated"));
    // The log must be entirely empty here, as posting to nobody is normal outside debug mode.
    EXPECT_TRUE(log->Entries().empty());

    bus.SetDebugEnabled(true);
    bus.PostNotification(Notification(nullptr, "cmBalanceUpdated"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "No event found: cmBalanceUpdated"));
}

// Registrations are not merged: the same owner and method added twice are called twice, each in
// its own place, here before and after the other observer.
TEST_F(NotificationManagerTest, DuplicateCallbackIsCalledTwiceAndRemovedWithItsObserver) {
    Recorder twice(trace, "twice");
    Recorder other(trace, "other");
    bus._AddObserver("Settings.ThemeUpdated",
                     NotificationCallback(&twice, &Recorder::OnNotification));
    bus._AddObserver("Settings.ThemeUpdated",
                     NotificationCallback(&other, &Recorder::OnNotification));
    bus._AddObserver("Settings.ThemeUpdated",
                     NotificationCallback(&twice, &Recorder::OnNotification));

    bus.PostNotification(Notification(nullptr, "Settings.ThemeUpdated"));
    EXPECT_EQ(trace, (Trace{"twice:Settings.ThemeUpdated", "other:Settings.ThemeUpdated",
                            "twice:Settings.ThemeUpdated"}));

    // One removal takes out both registrations of the owner, leaving a count of 1 and not 2.
    bus._RemoveObserver(&twice, "");
    EXPECT_EQ(bus.ObserverCount("Settings.ThemeUpdated"), 1u);
    trace.clear();
    bus.PostNotification(Notification(nullptr, "Settings.ThemeUpdated"));
    EXPECT_EQ(trace, (Trace{"other:Settings.ThemeUpdated"}));
}

TEST_F(NotificationManagerTest, RemovingWithoutANameDropsOnlyTheEntriesItEmptied) {
    Recorder leaving(trace, "leaving");
    Recorder staying(trace, "staying");
    for (const char* name : {"cmBalanceUpdated", "cmGameModeUnlocked", "Settings.SpeedUpdated"}) {
        bus._AddObserver(name, NotificationCallback(&leaving, &Recorder::OnNotification));
    }
    bus._AddObserver("cmGameModeUnlocked",
                     NotificationCallback(&staying, &Recorder::OnNotification));

    // Two of the three names had this observer alone, so their entries vanish, while
    // cmGameModeUnlocked keeps its entry for the one that stays.
    bus._RemoveObserver(&leaving, "");
    EXPECT_FALSE(bus.HasEntry("cmBalanceUpdated"));
    EXPECT_FALSE(bus.HasEntry("Settings.SpeedUpdated"));
    EXPECT_EQ(bus.ObserverCount("cmGameModeUnlocked"), 1u);

    for (const char* name : {"cmBalanceUpdated", "cmGameModeUnlocked", "Settings.SpeedUpdated"}) {
        bus.PostNotification(Notification(nullptr, name));
    }
    EXPECT_EQ(trace, (Trace{"staying:cmGameModeUnlocked"}));
}

TEST_F(NotificationManagerTest, RemovingUnderOneNameLeavesTheObserversOtherNames) {
    Recorder recorder(trace, "r");
    bus._AddObserver("a", NotificationCallback(&recorder, &Recorder::OnNotification));
    bus._AddObserver("b", NotificationCallback(&recorder, &Recorder::OnNotification));
    bus._RemoveObserver(&recorder, "a");
    // Removing under an unknown name does nothing, and in particular does not create an entry for
    // that name.
    bus._RemoveObserver(&recorder, "never-added");
    EXPECT_FALSE(bus.HasEntry("a"));
    EXPECT_FALSE(bus.HasEntry("never-added"));
    bus.PostNotification(Notification(nullptr, "a"));
    bus.PostNotification(Notification(nullptr, "b"));
    EXPECT_EQ(trace, (Trace{"r:b"}));
}

TEST_F(NotificationManagerTest, FailingObserverIsLoggedAndDeliveryGoesOn) {
    Recorder before(trace, "before");
    Recorder after(trace, "after");
    // Only the address of this variable matters; it serves as the owner of a callback that has no
    // object.
    int thrower = 0;
    bus._AddObserver("cmPowerupBalanceUpdated",
                     NotificationCallback(&before, &Recorder::OnNotification));
    bus._AddObserver("cmPowerupBalanceUpdated",
                     NotificationCallback(&thrower, [](const Notification&) {
                         throw std::runtime_error("label missing");
                     }));
    bus._AddObserver("cmPowerupBalanceUpdated",
                     NotificationCallback(&after, &Recorder::OnNotification));

    // The exception must stop at the bus: the poster does not see it, and the observer after the
    // failing one still gets its call.
    EXPECT_NO_THROW(bus.PostNotification(Notification(nullptr, "cmPowerupBalanceUpdated")));
    EXPECT_EQ(trace, (Trace{"before:cmPowerupBalanceUpdated", "after:cmPowerupBalanceUpdated"}));
    // The failure is logged twice: an Error line with the notification's name, the message and the
    // exception's type, and an Exception entry with the message.
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "Exception when posting notification cmPowerupBalanceUpdated: "
                              "label missing\nstd::runtime_error"));
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "label missing"));
}

// Delivery walks a snapshot: an observer removed during the post is still called in this pass
// when it stands later; one added during the post waits for the next post.
TEST_F(NotificationManagerTest, ChangesDuringAPostFollowTheSnapshot) {
    Recorder late(trace, "late");
    Recorder removed(trace, "removed");
    int self = 0;
    bus._AddObserver("n", NotificationCallback(&self, [&](const Notification&) {
                         trace.push_back("self");
                         // The callback removes its own registration while it is running, so the
                         // bus must not be destroying or reusing that callback under it.
                         bus._RemoveObserver(&self, "");
                         bus._RemoveObserver(&removed, "n");
                         bus._AddObserver("n",
                                          NotificationCallback(&late, &Recorder::OnNotification));
                     }));
    bus._AddObserver("n", NotificationCallback(&removed, &Recorder::OnNotification));

    bus.PostNotification(Notification(nullptr, "n"));
    // The removed recorder is still called because the snapshot was taken before the callback ran.
    // An observer taken off during a post therefore has to stay alive until that post ends.
    EXPECT_EQ(trace, (Trace{"self", "removed:n"}));
    trace.clear();
    bus.PostNotification(Notification(nullptr, "n"));
    EXPECT_EQ(trace, (Trace{"late:n"}));
}

struct Panel {
    virtual ~Panel() = default;
    int id = 0;
};
// Recorder is the second base, so a Recorder pointer and a Panel pointer to the same button hold
// different addresses.
struct ThemeButton : Panel, Recorder {
    explicit ThemeButton(Trace& trace) : Recorder(trace, "button") {}
};

TEST_F(NotificationManagerTest, DebugLinesNameTheTargetTypeAndRemovalWorksThroughAnyBase) {
    bus.SetDebugEnabled(true);
    ThemeButton button(trace);
    // Added through one base and removed through the other, the button is found only if the bus
    // compares whole objects and not the pointers as given. The log lines likewise name the
    // complete type, ThemeButton, and not Recorder.
    bus._AddObserver("Settings.ThemeUpdated", NotificationCallback(static_cast<Recorder*>(&button),
                                                                   &Recorder::OnNotification));
    EXPECT_TRUE(log->Contains(LogLevel::Info,
                              "AddObserver: Platform::(anonymous namespace)::ThemeButton:"
                              "Settings.ThemeUpdated"));

    bus._RemoveObserver(static_cast<const Panel*>(&button), "");
    EXPECT_TRUE(log->Contains(LogLevel::Info,
                              "removing observer: Platform::(anonymous namespace)::ThemeButton for "
                              "Settings.ThemeUpdated"));
    EXPECT_FALSE(bus.HasEntry("Settings.ThemeUpdated"));
}

TEST(NotificationManagerSharedTest, StaticFormsReachTheSharedInstanceWithSenderAndData) {
    const void* seenSender = nullptr;
    int seenData = 0;
    int observer = 0;
    // The shared instance outlives this test and the callback captures locals by reference, so it
    // must be removed before the test returns.
    NotificationManager::AddObserver("StorageManagerInitializedNotification", &observer,
                                     [&](const Notification& n) {
                                         seenSender = n.Sender();
                                         // The data is a std::any that is empty when the poster
                                         // passes none; any_cast<int> on an empty one would throw.
                                         if (n.Data().has_value()) {
                                             seenData = std::any_cast<int>(n.Data());
                                         }
                                     });
    EXPECT_EQ(&NotificationManager::SharedManager(), &NotificationManager::SharedManager());

    // The sender is passed on as a bare address and compared by identity; its value plays no part.
    const int sender = 0;
    NotificationManager::PostNotification(&sender, "StorageManagerInitializedNotification", 42);
    EXPECT_EQ(seenSender, &sender);
    EXPECT_EQ(seenData, 42);

    NotificationManager::RemoveObserver(&observer);
    EXPECT_FALSE(
        NotificationManager::SharedManager().HasEntry("StorageManagerInitializedNotification"));
    // Cleared so that a stray delivery would show, since the callback would set it to the sender's
    // address again.
    seenSender = nullptr;
    NotificationManager::PostNotification(&sender, "StorageManagerInitializedNotification");
    EXPECT_EQ(seenSender, nullptr);
}

}  // namespace
}  // namespace Platform
