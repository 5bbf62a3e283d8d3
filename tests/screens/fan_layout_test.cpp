/*
 * Checks the places a fan gives its cards against numbers worked out by hand. The first test runs
 * a table of cases: each one is turned into a FanLayout, and the coordinate along the fan is
 * compared with a list, while the coordinate across it and the depth must stay the fan's own. The
 * second test drops exact numbers and sweeps card counts, asking that compacted cards stay inside
 * the frame of a fan placed away from the origin.
 */
#include "table/fan_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Table::CardAlignment;
using Table::FanLayout;

// One fan and the places expected of it. The expected values are card centres measured from the
// fan's position, in index order, so the list must hold exactly `count` entries. A maxCardCount of
// -1 stands for no limit.
struct LayoutCase {
    std::string name;
    CardAlignment alignment;
    float spacing;
    int32_t maxCardCount;
    bool compactToFit;
    Platform::Vec2 frameSize;
    Platform::Vec2 cardSize;
    int32_t count;
    std::vector<float> expected;  // x for horizontal fans, y for vertical ones
};

// The position is a separate argument because the cases share one; the other settings are copied
// from the case unchanged.
FanLayout MakeLayout(const LayoutCase& c, Platform::Vec3 position) {
    FanLayout layout;
    layout.alignment = c.alignment;
    layout.spacing = c.spacing;
    layout.maxCardCount = c.maxCardCount;
    layout.compactToFit = c.compactToFit;
    layout.position = position;
    layout.frameSize = c.frameSize;
    layout.cardSize = c.cardSize;
    return layout;
}

// Tells the tests which axis runs along the fan: y for Top and Bottom, x for Left, Right and
// Center.
bool IsVertical(CardAlignment alignment) {
    return alignment == CardAlignment::Top || alignment == CardAlignment::Bottom;
}

TEST(FanLayoutTest, PlacesCardsAlongTheFanForEveryAlignment) {
    const float kTwoNinths = 200.0f / 9;  // (300 - 100) / (10 - 1)
    // A left fan starts half a card inside its frame: -600 / 2 + 100 / 2 = -250. Y grows upwards,
    // so a top fan starts at 600 / 2 - 140 / 2 = 230 and descends. With a limit of 5 and 8 cards,
    // the 8 - 5 = 3 surplus cards share place 0 with the first visible one, giving four cards at
    // -250. Right compaction with a limit of 3 divides by the visible gaps, (300 - 100) / (3 - 1)
    // = 100, however many cards are stacked.
    const std::vector<LayoutCase> cases = {
        {"center of three",
         CardAlignment::Center,
         40,
         -1,
         false,
         {600, 200},
         {100, 140},
         3,
         {-40, 0, 40}},
        {"center of two",
         CardAlignment::Center,
         40,
         -1,
         false,
         {600, 200},
         {100, 140},
         2,
         {-20, 20}},
        {"center of one", CardAlignment::Center, 40, -1, false, {600, 200}, {100, 140}, 1, {0}},
        {"center ignores the limit",
         CardAlignment::Center,
         40,
         2,
         false,
         {600, 200},
         {100, 140},
         4,
         {-60, -20, 20, 60}},
        {"center compacts to width / (n + 1)",
         CardAlignment::Center,
         40,
         -1,
         true,
         {150, 200},
         {100, 140},
         5,
         {-50, -25, 0, 25, 50}},
        {"left from the left edge",
         CardAlignment::Left,
         40,
         -1,
         false,
         {600, 200},
         {100, 140},
         3,
         {-250, -210, -170}},
        {"left compacted so the last card meets the right edge",
         CardAlignment::Left,
         40,
         -1,
         true,
         {300, 200},
         {100, 140},
         10,
         {-100, -100 + kTwoNinths, -100 + 2 * kTwoNinths, -100 + 3 * kTwoNinths,
          -100 + 4 * kTwoNinths, -100 + 5 * kTwoNinths, -100 + 6 * kTwoNinths,
          -100 + 7 * kTwoNinths, -100 + 8 * kTwoNinths, 100}},
        {"left limit stacks the first cards on place 0",
         CardAlignment::Left,
         40,
         5,
         false,
         {600, 200},
         {100, 140},
         8,
         {-250, -250, -250, -250, -210, -170, -130, -90}},
        {"left limit not reached",
         CardAlignment::Left,
         40,
         5,
         false,
         {600, 200},
         {100, 140},
         5,
         {-250, -210, -170, -130, -90}},
        {"compaction never widens the spacing",
         CardAlignment::Left,
         40,
         -1,
         true,
         {300, 200},
         {20, 30},
         7,
         {-140, -100, -60, -20, 20, 60, 100}},
        {"a frame narrower than a card stacks the cards",
         CardAlignment::Left,
         40,
         -1,
         true,
         {80, 200},
         {100, 140},
         3,
         {10, 10, 10}},
        {"a single compacted card takes the first place",
         CardAlignment::Left,
         400,
         -1,
         true,
         {300, 200},
         {100, 140},
         1,
         {-100}},
        {"right ends on the right edge",
         CardAlignment::Right,
         40,
         -1,
         false,
         {600, 200},
         {100, 140},
         3,
         {170, 210, 250}},
        {"right compacted so the first card meets the left edge",
         CardAlignment::Right,
         200,
         -1,
         true,
         {300, 200},
         {100, 140},
         3,
         {-100, 0, 100}},
        {"right limit keeps the visible cards at the right edge",
         CardAlignment::Right,
         40,
         3,
         false,
         {600, 200},
         {100, 140},
         5,
         {170, 170, 170, 210, 250}},
        {"right compaction counts the visible places only",
         CardAlignment::Right,
         150,
         3,
         true,
         {300, 200},
         {100, 140},
         6,
         {-100, -100, -100, -100, 0, 100}},
        {"top from the top edge downwards",
         CardAlignment::Top,
         40,
         -1,
         false,
         {200, 600},
         {100, 140},
         3,
         {230, 190, 150}},
        {"top compacted so the last card meets the bottom edge",
         CardAlignment::Top,
         150,
         -1,
         true,
         {200, 440},
         {100, 140},
         4,
         {150, 50, -50, -150}},
        {"top limit",
         CardAlignment::Top,
         40,
         2,
         false,
         {200, 600},
         {100, 140},
         4,
         {230, 230, 230, 190}},
        {"bottom ends on the bottom edge",
         CardAlignment::Bottom,
         40,
         -1,
         false,
         {200, 600},
         {100, 140},
         3,
         {-150, -190, -230}},
        {"bottom compacted so the first card meets the top edge",
         CardAlignment::Bottom,
         200,
         -1,
         true,
         {200, 440},
         {100, 140},
         3,
         {150, 0, -150}},
    };
    // With x and y at zero the places equal the offsets listed in the cases, and the depth of 7
    // shows that z is carried through to the cards.
    const Platform::Vec3 position{0, 0, 7};
    for (const LayoutCase& c : cases) {
        const FanLayout layout = MakeLayout(c, position);
        // Stops the test on a case whose list and count disagree; a short list would otherwise be
        // read past its end below.
        ASSERT_EQ(static_cast<int32_t>(c.expected.size()), c.count) << c.name;
        for (int32_t i = 0; i < c.count; ++i) {
            const Platform::Vec3 place = layout.PositionForCardAtIndex(i, c.count);
            const float along = IsVertical(c.alignment) ? place.y : place.x;
            const float across = IsVertical(c.alignment) ? place.x : place.y;
            // The tolerance absorbs float rounding in steps such as 200 / 9. The other two
            // coordinates take no part in the spacing and are compared exactly.
            EXPECT_NEAR(along, c.expected[static_cast<size_t>(i)], 1e-3f) << c.name << " #" << i;
            EXPECT_EQ(across, 0) << c.name << " #" << i;
            EXPECT_EQ(place.z, 7) << c.name << " #" << i;
        }
    }
}

TEST(FanLayoutTest, FollowsTheFanPositionAndKeepsCompactedCardsInsideTheFrame) {
    // Center is left out because its compaction does not promise to stay inside the frame: in the
    // case above, the outer cards of a 150 wide frame reach 50 + 50 = 100 from the middle, past
    // the edge at 75.
    for (const CardAlignment alignment :
         {CardAlignment::Left, CardAlignment::Right, CardAlignment::Top, CardAlignment::Bottom}) {
        FanLayout layout;
        layout.alignment = alignment;
        // Cards wider than two spacings: the case where a rough overflow test lets them stick out.
        layout.spacing = 40;
        layout.compactToFit = true;
        layout.position = {-300, 120, 0};
        layout.frameSize = {600, 600};
        layout.cardSize = {160, 224};
        // The sweep crosses from loose to compacted fans. Horizontally (600 - 160) / 40 = 11 gaps
        // fit, so 13 cards are the first to need compaction; vertically (600 - 224) / 40 = 9.4, so
        // it starts at 11 cards.
        for (int32_t count = 1; count <= 20; ++count) {
            for (int32_t i = 0; i < count; ++i) {
                const Platform::Vec3 place = layout.PositionForCardAtIndex(i, count);
                const auto name = std::string(RummyLibrary::EnumName(alignment)) +
                                  " n=" + std::to_string(count) + " #" + std::to_string(i);
                if (IsVertical(alignment)) {
                    EXPECT_EQ(place.x, -300) << name;
                    // 112 is half the card height and 300 half the frame, so the card's lower edge
                    // may not pass 120 - 300 = -180 nor its upper edge 420. The horizontal branch
                    // does the same with 80, half the card width, around -300.
                    EXPECT_GE(place.y - 112, 120 - 300 - 1e-3f) << name;
                    EXPECT_LE(place.y + 112, 120 + 300 + 1e-3f) << name;
                } else {
                    EXPECT_EQ(place.y, 120) << name;
                    EXPECT_GE(place.x - 80, -300 - 300 - 1e-3f) << name;
                    EXPECT_LE(place.x + 80, -300 + 300 + 1e-3f) << name;
                }
            }
        }
    }
}

}  // namespace
