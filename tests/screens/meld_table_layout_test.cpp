/*
 * Checks the arithmetic that lays melds on the table and cards inside a meld, with plain numbers
 * and no scene. The functions form a chain: MeldSlotFor turns an index and a meld count into a
 * slot, MeldSizeInSlot shrinks a meld to that slot, and FitMeldCards scales and spaces the cards
 * and places the badges in a given size. Case tables pin worked values; two sweeps check order,
 * centring, bounds and visible corners over many counts.
 */
#include "table/meld_table_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Vec2;
using Table::FitMeldCards;
using Table::MeldCardFit;
using Table::MeldCardStyle;
using Table::MeldSizeInSlot;
using Table::MeldSlot;
using Table::MeldSlotFor;

constexpr Vec2 kTable{960, 240};

// Fractions are measured from the table's centre with y pointing up, so in a row of n melds, meld
// k stands at (k + 0.5) / n - 0.5. For the first of four that is 0.125 - 0.5 = -0.375, or -360 on
// a table 960 wide.
struct RowsCase {
    int32_t count;
    // Per meld: x and y as fractions of the table's width and height.
    std::vector<std::pair<float, float>> places;
};

TEST(MeldTableLayoutTest, LaysMeldsInOneRowUpToFourThenInTwoRowsOfEqualSlots) {
    const std::vector<RowsCase> cases = {
        {1, {{0, 0}}},
        {2, {{-0.25f, 0}, {0.25f, 0}}},
        {3, {{-1 / 3.0f, 0}, {0, 0}, {1 / 3.0f, 0}}},
        {4, {{-0.375f, 0}, {-0.125f, 0}, {0.125f, 0}, {0.375f, 0}}},
        // The fifth meld opens the lower row, centred under four.
        {5, {{-0.375f, 0.25f}, {-0.125f, 0.25f}, {0.125f, 0.25f}, {0.375f, 0.25f}, {0, -0.25f}}},
        {8,
         {{-0.375f, 0.25f},
          {-0.125f, 0.25f},
          {0.125f, 0.25f},
          {0.375f, 0.25f},
          {-0.375f, -0.25f},
          {-0.125f, -0.25f},
          {0.125f, -0.25f},
          {0.375f, -0.25f}}},
        // Nine: five above, four below.
        {9,
         {{-0.4f, 0.25f},
          {-0.2f, 0.25f},
          {0, 0.25f},
          {0.2f, 0.25f},
          {0.4f, 0.25f},
          {-0.375f, -0.25f},
          {-0.125f, -0.25f},
          {0.125f, -0.25f},
          {0.375f, -0.25f}}},
    };
    for (const RowsCase& c : cases) {
        // The loop below indexes places by meld, so a case with too few entries must end the test
        // here instead of reading past the vector.
        ASSERT_EQ(static_cast<int32_t>(c.places.size()), c.count);
        for (int32_t i = 0; i < c.count; ++i) {
            const MeldSlot slot = MeldSlotFor(i, c.count, kTable);
            const auto [x, y] = c.places[static_cast<size_t>(i)];
            const std::string name = std::to_string(c.count) + " melds, #" + std::to_string(i);
            EXPECT_NEAR(slot.position.x, x * kTable.x, 1e-3f) << name;
            EXPECT_NEAR(slot.position.y, y * kTable.y, 1e-3f) << name;
            EXPECT_EQ(slot.position.z, 0) << name;
            EXPECT_EQ(slot.twoRows, c.count >= 5) << name;
        }
    }
}

// The upper row holds four for up to 8 melds, then half of them rounded up, and stops growing at
// eight: 9 melds split into 5 and 4, 15 into 8 and 7, 20 into 8 and 12. Beyond 16 the lower row
// takes the rest.
TEST(MeldTableLayoutTest, UpperRowGrowsWithTheCountAndNoTwoMeldsShareASlot) {
    // Melds in the upper row for 5 to 20 melds, as designed up to 8.
    const std::vector<int32_t> upper = {4, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 8};
    for (int32_t count = 5; count <= 20; ++count) {
        const int32_t expectedUpper = upper[static_cast<size_t>(count - 5)];
        // Index 0 collects the upper row, 1 the lower. The upper row is smaller than the count in
        // each case, so neither vector is empty and front() and back() below are valid.
        std::vector<float> xs[2];
        for (int32_t i = 0; i < count; ++i) {
            const MeldSlot slot = MeldSlotFor(i, count, kTable);
            const bool above = i < expectedUpper;
            EXPECT_EQ(slot.position.y > 0, above) << count << " melds, #" << i;
            EXPECT_EQ(slot.rowCount, above ? expectedUpper : count - expectedUpper)
                << count << " melds, #" << i;
            xs[above ? 0 : 1].push_back(slot.position.x);
        }
        // Rows of more than eight melds too: every slot its own place, left to right, and the
        // row centred on the table.
        for (const std::vector<float>& row : xs) {
            for (size_t k = 1; k < row.size(); ++k) {
                EXPECT_GT(row[k], row[k - 1]) << count << " melds";
            }
            EXPECT_NEAR(row.front(), -row.back(), 1e-3f) << count << " melds";
        }
    }
}

// Width and height shrink separately. Width is limited to the share in the meld's own row less 10:
// 960 / 4 - 10 = 230, or 182 in a row of five. Height is limited with two rows, to 240 / 2 - 10 =
// 110; in one row a meld 250 high keeps its height although the table is 240 high.
TEST(MeldTableLayoutTest, MeldsShrinkToTheirSlotAndNeverGrow) {
    struct SizeCase {
        std::string name;
        int32_t index;
        int32_t count;
        Vec2 current;
        Vec2 expected;
    };
    const std::vector<SizeCase> cases = {
        {"alone: keeps its size", 0, 1, {300, 250}, {300, 250}},
        {"four: a quarter less the gap", 2, 4, {300, 250}, {230, 250}},
        {"already narrower: stays", 1, 2, {200, 250}, {200, 250}},
        {"two rows: half the height less the gap", 4, 5, {300, 250}, {300, 110}},
        {"two rows of four above", 0, 8, {300, 250}, {230, 110}},
        {"nine: five above", 0, 9, {300, 250}, {182, 110}},
    };
    for (const SizeCase& c : cases) {
        const Vec2 size = MeldSizeInSlot(c.current, MeldSlotFor(c.index, c.count, kTable), kTable);
        EXPECT_NEAR(size.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.expected.y, 1e-3f) << c.name;
    }
}

// Badges only above the cards.
const MeldCardStyle kStyle{{80, 112}, 30, 36, {}, 0.25f};
// Badges above or beside, whichever gives the larger cards.
const MeldCardStyle kEitherStyle{{80, 112}, 30, 36, {76, 68}, 0.25f};

// Positions are relative to the meld's centre. With badges above, the cards move down by half the
// badge row, to -18, and the row's centre sits 18 over their top: -18 + 56 + 18 = 56 at full size,
// -18 + 37 + 18 = 37 at 74 / 112. The cards' width is one card plus a spacing for each further
// card, 80 + 2 x 30 = 140 for three.
TEST(MeldTableLayoutTest, FitsTheCardsAndBadgesIntoTheMeld) {
    struct FitCase {
        std::string name;
        const MeldCardStyle& style;
        Vec2 view;
        int32_t count;
        MeldCardFit expected;
    };
    const float twoRows = 74 / 112.0f;  // 110 - 36 of 112 high
    // Spacing closes up before width shrinks the cards, as long as a quarter of each card shows:
    // twelve cards at 74 / 112 are 52.9 wide and get (230 - 52.9) / 11 = 16.1, above the quarter
    // of 13.2. Without cards the width is 0, not the 80 - 30 = 50 the sum would give.
    const std::vector<FitCase> cases = {
        {"roomy: preferred size and spacing",
         kStyle,
         {300, 250},
         3,
         {1, 30, 140, {0, -18}, false, {0, 56}}},
        {"a single card", kStyle, {300, 250}, 1, {1, 30, 80, {0, -18}, false, {0, 56}}},
        {"no cards", kStyle, {300, 250}, 0, {1, 30, 0, {0, -18}, false, {0, 56}}},
        // 80 + 9 x 30 = 350 > 300: the spacing closes up to (300 - 80) / 9.
        {"long series: spacing closes up",
         kStyle,
         {300, 250},
         10,
         {1, 220 / 9.0f, 300, {0, -18}, false, {0, 56}}},
        {"two rows: height shrinks the cards",
         kStyle,
         {230, 110},
         3,
         {twoRows, 30 * twoRows, 140 * twoRows, {0, -18}, false, {0, 37}}},
        // Width: 100 / (80 x (1 + 0.25 x 4)) = 0.625; every card shows a quarter of itself.
        {"narrow: width shrinks the cards",
         kStyle,
         {100, 250},
         5,
         {0.625f, 12.5f, 100, {0, -18}, false, {0, 35}}},
        // Room above: the badges stay there on a tie.
        {"roomy: badges above",
         kEitherStyle,
         {300, 250},
         3,
         {1, 30, 140, {0, -18}, false, {0, 56}}},
        // Two rows: beside, the cards may be 110 / 112 high instead of 74 / 112; cards and
        // column (76 wide) centred together: 137.5 + 76 across, the column's top at the cards'.
        {"two rows: badges beside",
         kEitherStyle,
         {230, 110},
         3,
         {110 / 112.0f, 30 * 110 / 112.0f, 137.5f, {-38, 0}, true, {68.75f, 55}}},
        // A long series in a flat slot: beside, it would have to be narrower still (154 / 300
        // against 74 / 112).
        {"two rows, long series: badges above",
         kEitherStyle,
         {230, 110},
         12,
         {twoRows, (230 - 80 * twoRows) / 11, 230, {0, -18}, false, {0, 37}}},
    };
    for (const FitCase& c : cases) {
        const MeldCardFit fit = FitMeldCards(c.style, c.view, c.count);
        EXPECT_NEAR(fit.scale, c.expected.scale, 1e-4f) << c.name;
        EXPECT_NEAR(fit.spacing, c.expected.spacing, 1e-3f) << c.name;
        EXPECT_NEAR(fit.cardsWidth, c.expected.cardsWidth, 1e-3f) << c.name;
        EXPECT_NEAR(fit.cards.x, c.expected.cards.x, 1e-2f) << c.name;
        EXPECT_NEAR(fit.cards.y, c.expected.cards.y, 1e-3f) << c.name;
        // The flag also tells how to read badges: above, it is the centre of the row; beside, the
        // middle of the column's top edge, hence y = 55 there, level with the cards' top.
        EXPECT_EQ(fit.badgesBeside, c.expected.badgesBeside) << c.name;
        EXPECT_NEAR(fit.badges.x, c.expected.badges.x, 1e-2f) << c.name;
        EXPECT_NEAR(fit.badges.y, c.expected.badges.y, 1e-3f) << c.name;
    }
}

// Sweeps views that squeeze in different ways. At 300 x 40 the badge row leaves a height of 4 for
// the cards, and a column 68 high cannot stand beside them; at 60 x 200 the column, 76 wide, is
// wider than the view.
TEST(MeldTableLayoutTest, CardsAndBadgesStayInsideTheMeldAndEveryCardShowsItsCorner) {
    for (const MeldCardStyle* style : {&kStyle, &kEitherStyle}) {
        for (const Vec2 view :
             {Vec2{300, 250}, Vec2{230, 110}, Vec2{110, 110}, Vec2{60, 200}, Vec2{300, 40}}) {
            for (int32_t count = 1; count <= 14; ++count) {
                const MeldCardFit fit = FitMeldCards(*style, view, count);
                const std::string name = std::to_string(view.x) + "x" + std::to_string(view.y) +
                                         ", " + std::to_string(count) + " cards" +
                                         (fit.badgesBeside ? ", beside" : ", above");
                const float cardWidth = style->cardSize.x * fit.scale;
                const float cardHeight = style->cardSize.y * fit.scale;
                const float cardsLeft = fit.cards.x - fit.cardsWidth / 2;
                const float cardsRight = fit.cards.x + fit.cardsWidth / 2;
                const float cardsTop = fit.cards.y + cardHeight / 2;
                const float cardsBottom = fit.cards.y - cardHeight / 2;
                constexpr float kSlack = 1e-3f;
                EXPECT_LE(fit.scale, 1) << name;
                EXPECT_GE(cardsLeft, -view.x / 2 - kSlack) << name;
                EXPECT_GE(cardsBottom, -view.y / 2 - kSlack) << name;
                EXPECT_LE(cardsTop, view.y / 2 + kSlack) << name;
                if (fit.badgesBeside) {
                    // The column right of the cards, inside the view, from the cards' top down.
                    EXPECT_GE(fit.badges.x - style->badgeColumn.x / 2, cardsRight - kSlack) << name;
                    EXPECT_LE(fit.badges.x + style->badgeColumn.x / 2, view.x / 2 + kSlack) << name;
                    EXPECT_NEAR(fit.badges.y, cardsTop, kSlack) << name;
                    EXPECT_GE(fit.badges.y - style->badgeColumn.y, -view.y / 2 - kSlack) << name;
                } else {
                    // Checked in this branch alone, since beside the cards the column's own bounds
                    // already keep cardsRight inside the view.
                    EXPECT_LE(cardsRight, view.x / 2 + kSlack) << name;
                    // The badge row lies over the cards, not on them.
                    EXPECT_NEAR(fit.badges.y - style->badgeRowHeight / 2, cardsTop, kSlack) << name;
                    EXPECT_LE(fit.badges.y + style->badgeRowHeight / 2, view.y / 2 + kSlack)
                        << name;
                }
                if (count >= 2) {
                    // The spacing is the strip a covered card still shows. At a scale of 0.625 a
                    // card is 50 wide, so the spacing must lie between 12.5 and 30 x 0.625 =
                    // 18.75.
                    EXPECT_GE(fit.spacing, style->minVisibleShare * cardWidth - kSlack) << name;
                    EXPECT_LE(fit.spacing, style->spacing * fit.scale + kSlack) << name;
                }
            }
        }
    }
}

}  // namespace
