#include "table/fan_layout.h"

#include <algorithm>

namespace Table {

namespace {

bool IsHorizontal(CardAlignment alignment) {
    return alignment == CardAlignment::Left || alignment == CardAlignment::Center ||
           alignment == CardAlignment::Right;
}

}  // namespace

int32_t FanLayout::PlaceCount(int32_t count) const {
    const bool limited =
        alignment != CardAlignment::Center && maxCardCount >= 1 && count > maxCardCount;
    return limited ? maxCardCount : count;
}

int32_t FanLayout::PlaceForIndex(int32_t index, int32_t count) const {
    const int32_t places = PlaceCount(count);
    return places < count ? std::max(0, places - count + index) : index;
}

float FanLayout::EffectiveSpacing(int32_t count) const {
    float result = spacing;
    if (!compactToFit) {
        return result;
    }
    const int32_t places = PlaceCount(count);
    if (alignment == CardAlignment::Center) {
        if (frameSize.x < spacing * static_cast<float>(count + 1)) {
            result = frameSize.x / static_cast<float>(count + 1);
        }
    } else if (places >= 2) {
        const bool horizontal = IsHorizontal(alignment);
        const float extent = horizontal ? frameSize.x : frameSize.y;
        const float card = horizontal ? cardSize.x : cardSize.y;
        const auto gaps = static_cast<float>(places - 1);
        // The places span one card plus (places - 1) spacings; squeeze them into the frame.
        if (card + spacing * gaps > extent) {
            result = (extent - card) / gaps;
        }
    }
    return std::max(result, 0.0f);
}

Platform::Vec3 FanLayout::PositionForCardAtIndex(int32_t index, int32_t count) const {
    const float s = EffectiveSpacing(count);
    const int32_t places = PlaceCount(count);
    const int32_t place = PlaceForIndex(index, count);
    const float left = position.x - frameSize.x / 2;
    const float bottom = position.y - frameSize.y / 2;
    const float right = left + frameSize.x;
    const float top = bottom + frameSize.y;
    Platform::Vec3 result = position;
    switch (alignment) {
        case CardAlignment::Left:
            result.x = left + cardSize.x / 2 + s * static_cast<float>(place);
            break;
        case CardAlignment::Right:
            result.x = right - cardSize.x / 2 - s * static_cast<float>(places - 1 - place);
            break;
        case CardAlignment::Center:
            // The limit does not apply: every card has its own place around the centre.
            result.x = position.x - s * static_cast<float>(count / 2) +
                       s * static_cast<float>(index) + (count % 2 == 0 ? s / 2 : 0);
            break;
        case CardAlignment::Top:
            result.y = top - cardSize.y / 2 - s * static_cast<float>(place);
            break;
        case CardAlignment::Bottom:
            result.y = bottom + cardSize.y / 2 + s * static_cast<float>(places - 1 - place);
            break;
    }
    return result;
}

}  // namespace Table
