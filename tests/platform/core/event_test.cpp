#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

using Trace = std::vector<std::string>;

TEST(EventTest, CallsInSubscriptionOrderAndUnsubscribesEveryEntryOfAnOwner) {
    Event<int> event;
    Trace trace;
    int a = 0;
    int b = 0;
    event.Subscribe(&a, [&](int v) { trace.push_back("a1:" + std::to_string(v)); });
    event.Subscribe(&b, [&](int v) { trace.push_back("b:" + std::to_string(v)); });
    event.Subscribe(&a, [&](int v) { trace.push_back("a2:" + std::to_string(v)); });

    event.Invoke(7);
    EXPECT_EQ(trace, (Trace{"a1:7", "b:7", "a2:7"}));
    EXPECT_EQ(event.Count(), 3u);

    event.Unsubscribe(&a);
    trace.clear();
    event(8);
    EXPECT_EQ(trace, (Trace{"b:8"}));
    EXPECT_FALSE(event.HasSubscriber(&a));
    EXPECT_TRUE(event.HasSubscriber(&b));
}

// Raising walks a snapshot: added subscribers wait for the next raise, removed ones are skipped
// at once (they may be freed right after unsubscribing).
TEST(EventTest, ChangesDuringARaiseFollowTheSnapshotRules) {
    Event<> event;
    Trace trace;
    int first = 0;
    int second = 0;
    int late = 0;
    event.Subscribe(&first, [&] {
        trace.push_back("first");
        event.Unsubscribe(&second);
        event.Subscribe(&late, [&] { trace.push_back("late"); });
    });
    event.Subscribe(&second, [&] { trace.push_back("second"); });

    event.Invoke();
    EXPECT_EQ(trace, (Trace{"first"}));

    trace.clear();
    event.Unsubscribe(&first);
    event.Invoke();
    EXPECT_EQ(trace, (Trace{"late"}));
}

struct Named {
    virtual ~Named() = default;
    std::string name = "named";
};

struct Listener {
    virtual ~Listener() = default;
    void OnValue(const std::string& value) { received.push_back(value); }
    Trace received;
};

// Listener is not the first base, so a Listener* and a Widget* differ in address.
struct Widget : Named, Listener {};

TEST(EventTest, OwnerIsTheWholeObjectWhicheverBaseNamesIt) {
    Event<const std::string&> event;
    Widget widget;
    Listener* asListener = &widget;
    ASSERT_NE(static_cast<const void*>(asListener), static_cast<const void*>(&widget));

    event.Subscribe(asListener, &Listener::OnValue);
    event.Invoke("one");
    EXPECT_EQ(widget.received, (Trace{"one"}));

    EXPECT_TRUE(event.HasSubscriber(&widget));
    event.Unsubscribe(static_cast<const Named*>(&widget));
    event.Invoke("two");
    EXPECT_EQ(widget.received, (Trace{"one"}));
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, ConnectionDisconnectsItsSubscriptionAndOutlivesTheEvent) {
    EventConnection kept;
    int calls = 0;
    {
        auto event = std::make_unique<Event<>>();
        kept = event->Subscribe(nullptr, [&] { ++calls; });
        EventConnection other = event->Subscribe(nullptr, [&] { calls += 10; });
        event->Invoke();
        EXPECT_EQ(calls, 11);
        other.Disconnect();
        EXPECT_FALSE(other.Connected());
        EXPECT_TRUE(kept.Connected());
        event->Invoke();
        EXPECT_EQ(calls, 12);
        EXPECT_EQ(event->Count(), 1u);
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the event is gone; nothing to touch
}

TEST(EventTest, SubscriptionsOfAnOwnerWithALifetimeEndWithIt) {
    struct Panel : Lifetime {
        int calls = 0;
        void OnValue(int value) { calls += value; }
    };
    Event<int> event;
    int outside = 0;
    auto panel = std::make_unique<Panel>();
    Panel* raw = panel.get();
    event.Subscribe(raw, [raw](int value) { raw->calls += value; });
    event.Subscribe(raw, &Panel::OnValue);
    event.Subscribe(nullptr, [&outside](int value) { outside += value; });
    event.Invoke(1);
    EXPECT_EQ(raw->calls, 2);
    EXPECT_EQ(event.Count(), 3u);

    // A copy is an owner of its own: the original's subscriptions do not follow it.
    Panel copy = *panel;
    panel.reset();
    event.Invoke(5);  // the freed panel is not called (the sanitizer build would catch it)
    EXPECT_EQ(outside, 6);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_FALSE(event.HasSubscriber(raw));
    EXPECT_EQ(copy.calls, 2);

    // Unsubscribing early still works for an owner that lives on.
    event.Subscribe(&copy, &Panel::OnValue);
    event.Unsubscribe(&copy);
    event.Invoke(1);
    EXPECT_EQ(copy.calls, 2);
}

TEST(EventTest, ErrorOfASubscriberReachesTheRaiser) {
    Event<> event;
    event.Subscribe(nullptr, [] { throw std::runtime_error("bad"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
}

}  // namespace
}  // namespace Platform
