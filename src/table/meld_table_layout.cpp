#include "table/meld_table_layout.h"

#include <algorithm>

namespace Table {
namespace {

constexpr int32_t kOneRowLimit = 5;     // as designed: the fifth meld opens a second row
constexpr int32_t kWidestUpperRow = 8;  // as designed
constexpr float kSlotMargin = 10;       // as designed: the gap between neighbouring melds

// The upper row's share of `count` melds in two rows, as designed: 4 up to 8 melds, then one more
// for every two melds, up to 8.
int32_t UpperRowCount(int32_t count) {
    if (count <= 8) {
        return 4;
    }
    return std::min(kWidestUpperRow, 5 + (count - 9) / 2);
}

}  // namespace

MeldSlot MeldSlotFor(int32_t index, int32_t count, Platform::Vec2 tableSize) {
    MeldSlot slot;
    int32_t place = index;
    float y = 0;
    if (count < kOneRowLimit) {
        slot.rowCount = count;
    } else {
        slot.twoRows = true;
        const int32_t upper = UpperRowCount(count);
        if (index < upper) {
            slot.rowCount = upper;
            y = 0.25f * tableSize.y;
        } else {
            slot.rowCount = count - upper;
            place = index - upper;
            y = -0.25f * tableSize.y;
        }
    }
    const int32_t n = std::max(1, slot.rowCount);
    // The centres of n equal slots across the table.
    const float x =
        tableSize.x * static_cast<float>(2 * place - (n - 1)) / static_cast<float>(2 * n);
    slot.position = {x, y, 0};
    return slot;
}

Platform::Vec2 MeldSizeInSlot(Platform::Vec2 current, const MeldSlot& slot,
                              Platform::Vec2 tableSize) {
    const int32_t n = std::max(1, slot.rowCount);
    Platform::Vec2 size = current;
    size.x = std::min(current.x, tableSize.x / static_cast<float>(n) - kSlotMargin);
    if (slot.twoRows) {
        size.y = tableSize.y / 2 - kSlotMargin;
    }
    return size;
}

namespace {

// The largest scale, at most 1, at which `count` cards fit into `room`, every covered card showing
// its share.
float ScaleToFit(const MeldCardStyle& style, Platform::Vec2 room, int32_t count) {
    const auto gaps = static_cast<float>(std::max(0, count - 1));
    float scale = 1;
    if (style.cardSize.y > 0) {
        scale = std::min(scale, room.y / style.cardSize.y);
    }
    if (style.cardSize.x > 0) {
        scale = std::min(scale, room.x / (style.cardSize.x * (1 + style.minVisibleShare * gaps)));
    }
    return std::max(scale, 0.0f);
}

}  // namespace

MeldCardFit FitMeldCards(const MeldCardStyle& style, Platform::Vec2 viewSize, int32_t count) {
    const Platform::Vec2 aboveRoom{viewSize.x, viewSize.y - style.badgeRowHeight};
    const Platform::Vec2 besideRoom{viewSize.x - style.badgeColumn.x, viewSize.y};
    const float above = ScaleToFit(style, aboveRoom, count);
    const bool columnFits = style.badgeColumn.x > 0 && style.badgeColumn.y <= viewSize.y;
    const float beside = columnFits ? ScaleToFit(style, besideRoom, count) : 0;

    MeldCardFit fit;
    fit.badgesBeside = beside > above;
    fit.scale = fit.badgesBeside ? beside : above;
    const Platform::Vec2 room = fit.badgesBeside ? besideRoom : aboveRoom;
    const float cardWidth = style.cardSize.x * fit.scale;
    const float cardHeight = style.cardSize.y * fit.scale;
    fit.spacing = style.spacing * fit.scale;
    if (count >= 2) {
        fit.spacing = std::min(fit.spacing, (room.x - cardWidth) / static_cast<float>(count - 1));
    }
    fit.cardsWidth = count >= 1 ? cardWidth + fit.spacing * static_cast<float>(count - 1) : 0;
    if (fit.badgesBeside) {
        // Cards and column side by side, centred; the column's top level with the cards' top.
        const float left = -(fit.cardsWidth + style.badgeColumn.x) / 2;
        fit.cards = {left + fit.cardsWidth / 2, 0};
        fit.badges = {left + fit.cardsWidth + style.badgeColumn.x / 2, cardHeight / 2};
    } else {
        // Cards and badge row one above the other, centred, the badges on top.
        fit.cards = {0, -style.badgeRowHeight / 2};
        fit.badges = {0, cardHeight / 2};
    }
    return fit;
}

}  // namespace Table
