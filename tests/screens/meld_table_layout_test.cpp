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

TEST(MeldTableLayoutTest, UpperRowGrowsWithTheCountAndNoTwoMeldsShareASlot) {
    // Melds in the upper row for 5 to 20 melds, as designed up to 8.
    const std::vector<int32_t> upper = {4, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 8};
    for (int32_t count = 5; count <= 20; ++count) {
        const int32_t expectedUpper = upper[static_cast<size_t>(count - 5)];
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

const MeldCardStyle kStyle{{80, 112}, 30, 36, 0.25f};

TEST(MeldTableLayoutTest, FitsTheCardsAndBadgesIntoTheMeld) {
    struct FitCase {
        std::string name;
        Vec2 view;
        int32_t count;
        MeldCardFit expected;
    };
    const std::vector<FitCase> cases = {
        {"roomy: preferred size and spacing", {300, 250}, 3, {1, 30, -18, 56, 140}},
        {"a single card", {300, 250}, 1, {1, 30, -18, 56, 80}},
        {"no cards", {300, 250}, 0, {1, 30, -18, 56, 0}},
        // 80 + 9 x 30 = 350 > 300: the spacing closes up to (300 - 80) / 9.
        {"long series: spacing closes up", {300, 250}, 10, {1, 220 / 9.0f, -18, 56, 300}},
        // Two rows: 110 - 36 = 74 of 112 high.
        {"two rows: height shrinks the cards",
         {230, 110},
         3,
         {74 / 112.0f, 30 * 74 / 112.0f, -18, 37, 80 * 74 / 112.0f + 60 * 74 / 112.0f}},
        // Width: 100 / (80 x (1 + 0.25 x 4)) = 0.625; every card shows a quarter of itself.
        {"narrow: width shrinks the cards", {100, 250}, 5, {0.625f, 12.5f, -18, 35, 100}},
    };
    for (const FitCase& c : cases) {
        const MeldCardFit fit = FitMeldCards(kStyle, c.view, c.count);
        EXPECT_NEAR(fit.scale, c.expected.scale, 1e-4f) << c.name;
        EXPECT_NEAR(fit.spacing, c.expected.spacing, 1e-3f) << c.name;
        EXPECT_NEAR(fit.cardsY, c.expected.cardsY, 1e-3f) << c.name;
        EXPECT_NEAR(fit.badgeY, c.expected.badgeY, 1e-3f) << c.name;
        EXPECT_NEAR(fit.cardsWidth, c.expected.cardsWidth, 1e-3f) << c.name;
    }
}

TEST(MeldTableLayoutTest, CardsAndBadgesStayInsideTheMeldAndEveryCardShowsItsCorner) {
    for (const Vec2 view :
         {Vec2{300, 250}, Vec2{230, 110}, Vec2{110, 110}, Vec2{60, 200}, Vec2{300, 40}}) {
        for (int32_t count = 1; count <= 14; ++count) {
            const MeldCardFit fit = FitMeldCards(kStyle, view, count);
            const std::string name = std::to_string(view.x) + "x" + std::to_string(view.y) + ", " +
                                     std::to_string(count) + " cards";
            const float cardWidth = kStyle.cardSize.x * fit.scale;
            const float cardHeight = kStyle.cardSize.y * fit.scale;
            EXPECT_LE(fit.scale, 1) << name;
            EXPECT_LE(fit.cardsWidth, view.x + 1e-3f) << name;
            EXPECT_GE(fit.cardsY - cardHeight / 2, -view.y / 2 - 1e-3f) << name;
            EXPECT_LE(fit.badgeY + kStyle.badgeRowHeight / 2, view.y / 2 + 1e-3f) << name;
            // The badge row lies over the cards, not on them.
            EXPECT_GE(fit.badgeY - kStyle.badgeRowHeight / 2, fit.cardsY + cardHeight / 2 - 1e-3f)
                << name;
            if (count >= 2) {
                EXPECT_GE(fit.spacing, kStyle.minVisibleShare * cardWidth - 1e-3f) << name;
                EXPECT_LE(fit.spacing, kStyle.spacing * fit.scale + 1e-3f) << name;
            }
        }
    }
}

}  // namespace
