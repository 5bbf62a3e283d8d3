/*
 * Checks how PointerPress tells a tap from a drop and which pointer it listens to. A table of
 * cases is replayed, each on a fresh object, as a sequence of Begin, Move and End calls, and the
 * last End's answer, the path length and the pressed state are compared. A separate test covers
 * Clear, which drops a press without a release.
 */
#include "table/pointer_press.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/pointer_events.h"

namespace {

using Platform::Vec2;
using Table::PointerPress;
using Release = Table::PointerPress::Release;

enum class Step { Begin, Move, End };

// One shape serves all three steps, so that a case can be written as a plain list; for Move and
// End the press location stays at zero and is not read.
struct Event {
    Step step;
    int pointerId;
    Vec2 location;
    Vec2 pressLocation;  // Begin only
};

struct PressCase {
    std::string name;
    std::vector<Event> events;
    Release release;    // of the last End
    float moveDelta;    // after the last event
    bool stillPressed;  // after the last event
};

// The press point is where the pointer went down, and `at` is where the drag was recognised. The
// arguments come in the order of events, while the struct stores `at` first.
Event Begin(int id, Vec2 press, Vec2 at) {
    return {Step::Begin, id, at, press};
}
Event Move(int id, Vec2 at) {
    return {Step::Move, id, at, {}};
}
Event End(int id, Vec2 at) {
    return {Step::End, id, at, {}};
}

// The path adds up the length of every stretch, the one before the drag began included. In the
// first case it is 10 + 10 + 5 = 25, below the threshold of 30, so a tap. In the third it is 10 +
// 10 + 20 + 0 = 40, a drop although the pointer ends where it started. Events of any pointer but
// the pressing one add nothing.
const std::vector<PressCase> kCases = {
    // The engine begins the drag 10 units out; those 10 units belong to the path.
    {"25 units in all is a tap",
     {Begin(0, {0, 0}, {10, 0}), Move(0, {20, 0}), End(0, {25, 0})},
     Release::Tap,
     25,
     false},
    {"the threshold itself is a drop",
     {Begin(0, {0, 0}, {10, 0}), End(0, {30, 0})},
     Release::Drop,
     30,
     false},
    {"the path counts, not the distance from the press",
     {Begin(0, {0, 0}, {0, 10}), Move(0, {0, 20}), Move(0, {0, 0}), End(0, {0, 0})},
     Release::Drop,
     40,
     false},
    {"a second finger moving during the press is ignored",
     {Begin(0, {0, 0}, {10, 0}), Move(1, {200, 0}), End(0, {15, 0})},
     Release::Tap,
     15,
     false},
    {"a second finger's release does not end the press",
     {Begin(0, {0, 0}, {10, 0}), End(1, {300, 0})},
     Release::Ignored,
     10,
     true},
    {"a second begin-drag during the press is refused and its moves ignored",
     {Begin(Platform::kMousePointerId, {0, 0}, {10, 0}), Begin(3, {500, 500}, {520, 500}),
      Move(3, {600, 500}), End(Platform::kMousePointerId, {12, 0})},
     Release::Tap,
     12,
     false},
    {"a release without a press is ignored", {End(0, {40, 0})}, Release::Ignored, 0, false},
};

TEST(PointerPress, ReleaseAndPath) {
    for (const PressCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PointerPress press;
        Release release = Release::Ignored;
        for (const Event& e : c.events) {
            switch (e.step) {
                case Step::Begin:
                    // The result of Begin is not checked here; a refused one shows in the outcome,
                    // because its pointer's moves would otherwise lengthen the path.
                    press.Begin(e.pointerId, e.pressLocation, e.location);
                    break;
                case Step::Move:
                    press.Move(e.pointerId, e.location);
                    break;
                case Step::End:
                    release = press.End(e.pointerId, e.location);
                    break;
            }
        }
        EXPECT_EQ(release, c.release);
        // Read after the last event, so the path length must still be available once the press has
        // ended.
        EXPECT_FLOAT_EQ(press.MoveDelta(), c.moveDelta);
        EXPECT_EQ(press.IsPressed(), c.stillPressed);
    }
}

// The turn given again forgets a press left over: the next begin-drag of any pointer is taken,
// and the old pointer's release no longer counts.
TEST(PointerPress, ClearLetsTheNextPressBegin) {
    PointerPress press;
    ASSERT_TRUE(press.Begin(0, {0, 0}, {10, 0}));
    press.Clear();
    EXPECT_FALSE(press.IsPressed());
    // Had the old press survived, this release would make a path of 10 + 90 = 100 and count as a
    // drop.
    EXPECT_EQ(press.End(0, {100, 0}), Release::Ignored);
    ASSERT_TRUE(press.Begin(2, {50, 50}, {50, 62}));
    EXPECT_EQ(press.PointerId(), 2);
    // The previous location starts at the point where the drag began, not at the press point. The
    // path is already 12 by then, and the release on the same spot adds nothing, so it is a tap.
    EXPECT_EQ(press.PrevLocation(), (Vec2{50, 62}));
    EXPECT_EQ(press.End(2, {50, 62}), Release::Tap);
}

}  // namespace
