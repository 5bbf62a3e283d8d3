#include "table/meld_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/tween.h"
#include "rules/persian_meld.h"

namespace Table {

using RummyLibrary::RummyMeld;
using RummyLibrary::RummyMeldPtr;

namespace {

// Keeps a scale usable as a divisor when a rectangle has shrunk to nothing.
constexpr float kSmallestScale = 0.01f;
// Between the double badge and the score badge.
constexpr float kBadgeGap = 6;

void MoveTo(Platform::Element& element, Platform::Vec3 position, bool animated) {
    if (animated) {
        Platform::Tween::MoveTo(element, position, MeldView::kLayoutTime);
    } else {
        element.SetLocalPosition(position);
    }
}

}  // namespace

RummyMeldPtr DisplayCopy(const RummyMeld& meld) {
    RummyMeldPtr copy;
    if (const auto* persian = dynamic_cast<const RummyLibrary::PersianMeld*>(&meld)) {
        copy = std::make_shared<RummyLibrary::PersianMeld>(*persian);
    } else {
        copy = std::make_shared<RummyMeld>(meld);
    }
    copy->SetPlayer(meld.Player());
    for (const auto& card : *copy) {
        card->SetCurrentState(CardLibrary::CardState::FaceUp);
    }
    return copy;
}

void MeldView::SetMeld(RummyMeldPtr value) {
    meld = std::move(value);
}

CardLibrary::Rectangle MeldView::ComputeFrame() const {
    const Platform::Element& view = GetElement();
    const Platform::Vec3 position = view.LocalPosition();
    const Platform::Vec2 size = view.Size();
    return {position.x - size.x / 2, position.y - size.y / 2, size.x, size.y};
}

bool MeldView::ContainsPoint(float x, float y) const {
    return ComputeFrame().ContainsPoint({x, y});
}

float MeldView::CardScaleFor(int32_t count) const {
    const float fanScale = cardFan ? cardFan->cardScale : 1;
    return fanScale * FitMeldCards(cardStyle, GetElement().Size(), count).scale;
}

void MeldView::FitCards(bool animated) {
    if (!cardFan || !cardSurface) {
        return;
    }
    fit = FitMeldCards(cardStyle, GetElement().Size(), cardFan->Count());
    const float scale = std::max(fit.scale, kSmallestScale);
    MoveTo(*cardSurface, {fit.cards.x, fit.cards.y, 0}, animated);
    if (animated) {
        Platform::Tween::ScaleTo(*cardSurface, {scale, scale, scale}, kLayoutTime);
    } else {
        cardSurface->SetLocalScale({scale, scale, scale});
    }
    // The fan works in the surface's units: the preferred ones.
    Platform::Element& fanElement = cardFan->GetElement();
    fanElement.SetLocalPosition({});
    fanElement.SetSize({GetElement().Size().x / scale, cardStyle.cardSize.y});
    cardFan->alignment = CardAlignment::Center;
    cardFan->compactToFit = false;
    cardFan->spacing = fit.spacing / scale;
    PlaceBadges(animated);
}

void MeldView::RearrangeCards(bool animated) {
    if (!cardFan) {
        return;
    }
    FitCards(animated);
    cardFan->RearrangeCards(animated);
}

void MeldView::AddCards(const std::vector<CardController*>& views, bool animated) {
    if (!cardFan || !cardSurface) {
        return;
    }
    // Each arriving card with the scale it has on screen, in the surface's units.
    std::vector<std::pair<CardController*, Platform::Vec3>> arriving;
    for (CardController* view : views) {
        if (view == nullptr) {
            continue;
        }
        Platform::Element& card = view->GetElement();
        Platform::Tween::Cancel(card);
        // Kept where it is on screen, so a card still on its way glides on to its place instead of
        // jumping to the meld's centre.
        card.SetParent(cardSurface.Get(), true);
        card.SetAsLastSibling();
        arriving.emplace_back(view, card.LocalScale());
        cardFan->Add(view);
    }
    FitCards(animated);
    if (meld != nullptr) {
        meld->SortMeld();
        cardFan->SortFromCollection(*meld, animated);
    } else {
        cardFan->RearrangeCards(animated);
    }
    if (animated) {
        // The fan gives its cards their scale at once; the arriving ones grow or shrink to it from
        // the size they came with, as the surface settles to its new scale.
        const float target = cardFan->cardScale;
        for (const auto& [view, scale] : arriving) {
            view->GetElement().SetLocalScale(scale);
            Platform::Tween::ScaleTo(view->GetElement(), {target, target, target}, kLayoutTime);
        }
    }
    UpdateBadges();
    PlaceBadges(animated);
}

void MeldView::UpdateBadges() {
    // Badges speak for the cards on show: none before the first cards arrive.
    const bool hasCards = meld != nullptr && meld->Count() > 0 && cardFan && cardFan->Count() > 0;
    if (doubleImage) {
        doubleImage->SetActive(hasCards && meld->Multiplier() > 1);
    }
    const int32_t points =
        hasCards ? meld->ComputeMeldValueForPlayer(RummyLibrary::PlayerId::One) : 0;
    if (scoreImage) {
        scoreImage->SetActive(points > 0);
    }
    if (scoreLabel && points > 0) {
        scoreLabel->SetText(std::to_string(points));
    }
}

void MeldView::PlaceBadges(bool animated) {
    const bool score = scoreImage && scoreImage->ActiveSelf();
    const bool doubled = doubleImage && doubleImage->ActiveSelf();
    const Platform::Vec2 scoreSize = score ? scoreImage->Size() : Platform::Vec2{};
    const Platform::Vec2 doubleSize = doubled ? doubleImage->Size() : Platform::Vec2{};
    const float gap = score && doubled ? kBadgeGap : 0;
    Platform::Vec3 scoreAt;
    Platform::Vec3 doubleAt;
    if (fit.badgesBeside) {
        // A column from the cards' top: the points, the double badge under them.
        scoreAt = {fit.badges.x, fit.badges.y - scoreSize.y / 2, 0};
        doubleAt = {fit.badges.x, fit.badges.y - scoreSize.y - gap - doubleSize.y / 2, 0};
    } else {
        // A row centred over the cards: the double badge's left edge to the points' right edge.
        const float left = fit.badges.x - (scoreSize.x + gap + doubleSize.x) / 2;
        doubleAt = {left + doubleSize.x / 2, fit.badges.y, 0};
        scoreAt = {left + doubleSize.x + gap + scoreSize.x / 2, fit.badges.y, 0};
    }
    if (doubleImage) {
        MoveTo(*doubleImage, doubleAt, animated && doubled);
    }
    if (scoreImage) {
        MoveTo(*scoreImage, scoreAt, animated && score);
    }
}

}  // namespace Table
