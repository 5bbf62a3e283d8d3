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

MeldCardFit FitMeldCards(const MeldCardStyle& style, Platform::Vec2 viewSize, int32_t count) {
    const float cardWidth = style.cardSize.x;
    const float cardHeight = style.cardSize.y;
    const auto gaps = static_cast<float>(std::max(0, count - 1));
    float scale = 1;
    if (cardHeight > 0) {
        scale = std::min(scale, (viewSize.y - style.badgeRowHeight) / cardHeight);
    }
    if (cardWidth > 0) {
        // The narrowest fan that still shows `minVisibleShare` of every covered card.
        scale = std::min(scale, viewSize.x / (cardWidth * (1 + style.minVisibleShare * gaps)));
    }
    scale = std::max(scale, 0.0f);

    MeldCardFit fit;
    fit.scale = scale;
    fit.spacing = style.spacing * scale;
    if (count >= 2) {
        fit.spacing = std::min(fit.spacing, (viewSize.x - cardWidth * scale) / gaps);
    }
    fit.cardsWidth = count >= 1 ? cardWidth * scale + fit.spacing * gaps : 0;
    // Cards and badge row are centred together in the rectangle, the badges on top.
    fit.cardsY = -style.badgeRowHeight / 2;
    fit.badgeY = cardHeight * scale / 2;
    return fit;
}

}  // namespace Table
