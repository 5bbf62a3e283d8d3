#include "table/card_fan_controller.h"

#include <algorithm>

#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/tween.h"
#include "table/card_controller.h"

namespace Table {

std::vector<CardController*> CardFanController::Cards() const {
    std::vector<CardController*> live;
    live.reserve(cards.size());
    for (const auto& ref : cards) {
        if (CardController* view = ref.Get()) {
            live.push_back(view);
        }
    }
    return live;
}

void CardFanController::Purge() {
    std::erase_if(cards, [](const Platform::Ref<CardController>& ref) { return !ref; });
}

void CardFanController::Start() {
    if (!debugModeEnabled && GetComponent<Platform::Image>() != nullptr) {
        GetElement().SetActive(false);
    }
}

void CardFanController::Add(CardController* view) {
    if (view == nullptr || Contains(view)) {
        return;
    }
    Purge();
    cards.emplace_back(view);
    view->GetElement().SetLocalScale({cardScale, cardScale, cardScale});
}

void CardFanController::Remove(const CardController* view) {
    std::erase_if(cards, [view](const Platform::Ref<CardController>& ref) {
        return !ref || ref.Refers(view);
    });
}

void CardFanController::RemoveAllCards() {
    cards.clear();
}

void CardFanController::Clear() {
    for (CardController* view : Cards()) {
        view->Destroy();
    }
    cards.clear();
}

bool CardFanController::Contains(const CardController* view) const {
    return view != nullptr && std::any_of(cards.begin(), cards.end(),
                                          [view](const Platform::Ref<CardController>& ref) {
                                              return ref.Refers(view);
                                          });
}

CardController* CardFanController::LastCard() const {
    const std::vector<CardController*> live = Cards();
    return live.empty() ? nullptr : live.back();
}

CardController* CardFanController::ControllerForCard(
    const CardLibrary::PlayingCardPtr& card) const {
    if (card == nullptr) {
        return nullptr;
    }
    for (CardController* view : Cards()) {
        if (view->Card() != nullptr && view->Card()->UniqueId() == card->UniqueId()) {
            return view;
        }
    }
    return nullptr;
}

CardController* CardFanController::ControllerForLocation(float x, float y) const {
    const std::vector<CardController*> live = Cards();
    for (auto view = live.rbegin(); view != live.rend(); ++view) {
        if ((*view)->ContainsPoint(x, y)) {
            return *view;
        }
    }
    return nullptr;
}

FanLayout CardFanController::Layout() const {
    FanLayout layout;
    layout.alignment = alignment;
    layout.spacing = spacing;
    layout.maxCardCount = maxCardCount;
    layout.compactToFit = compactToFit;
    layout.position = GetElement().LocalPosition();
    layout.frameSize = GetElement().Size();
    if (const std::vector<CardController*> live = Cards(); !live.empty()) {
        const CardLibrary::Rectangle frame = live.front()->ComputeFrame();
        layout.cardSize = {static_cast<float>(frame.Width()), static_cast<float>(frame.Height())};
    }
    return layout;
}

Platform::Vec3 CardFanController::positionForCardAtIndex(int32_t index) const {
    return Layout().PositionForCardAtIndex(index, Count());
}

void CardFanController::RearrangeCards(bool animated) {
    Purge();
    const std::vector<CardController*> live = Cards();
    const int32_t count = static_cast<int32_t>(live.size());
    for (int32_t index = 0; index < count; ++index) {
        CardController* view = live[static_cast<size_t>(index)];
        view->BringToFront();
        Platform::Element& element = view->GetElement();
        element.SetLocalScale({cardScale, cardScale, cardScale});
        // Measured per card, as the first card's scale may just have changed.
        const Platform::Vec3 place = positionForCardAtIndex(index);
        if (animated) {
            Platform::Tween::MoveTo(element, place, cardSpeed);
        } else {
            element.SetLocalPosition(place);
        }
    }
}

void CardFanController::SortFromCollection(const CardLibrary::CardCollection& collection,
                                           bool animated) {
    Purge();
    const auto indexOf = [&collection](const Platform::Ref<CardController>& view) {
        return view->Card() != nullptr ? collection.IndexOfCard(view->Card()) : -1;
    };
    std::stable_sort(
        cards.begin(), cards.end(),
        [&indexOf](const Platform::Ref<CardController>& a, const Platform::Ref<CardController>& b) {
            return indexOf(a) < indexOf(b);
        });
    RearrangeCards(animated);
}

int32_t CardFanController::InsertCardAtLocation(CardController* view) {
    Add(view);
    Purge();
    std::stable_sort(
        cards.begin(), cards.end(),
        [](const Platform::Ref<CardController>& a, const Platform::Ref<CardController>& b) {
            return a->GetElement().LocalPosition().x < b->GetElement().LocalPosition().x;
        });
    RearrangeCards(true);
    const auto found =
        std::find_if(cards.begin(), cards.end(),
                     [view](const Platform::Ref<CardController>& ref) { return ref.Refers(view); });
    return found != cards.end() ? static_cast<int32_t>(found - cards.begin()) : -1;
}

CardLibrary::Rectangle CardFanController::ComputeFrame() const {
    const Platform::Element& fan = GetElement();
    const Platform::Vec2 size = fan.Size();
    const Platform::Vec3 position = fan.LocalPosition();
    return {position.x - size.x / 2, position.y - size.y / 2, size.x, size.y};
}

CardLibrary::Rectangle CardFanController::ComputeCardArea() const {
    CardLibrary::Rectangle area;
    for (const CardController* view : Cards()) {
        area.MergeWith(view->ComputeFrame());
    }
    return area;
}

bool CardFanController::ContainsPoint(float x, float y) const {
    return ComputeFrame().ContainsPoint({x, y});
}

bool CardFanController::OverlapsCard(const CardController* view) const {
    if (view == nullptr) {
        return false;
    }
    const CardLibrary::Rectangle frame = view->ComputeFrame();
    if (ComputeFrame().OverlapsRectangle(frame)) {
        return true;
    }
    const std::vector<CardController*> live = Cards();
    return std::any_of(live.begin(), live.end(), [view, &frame](const CardController* other) {
        return other != view && other->ComputeFrame().OverlapsRectangle(frame);
    });
}

bool CardFanController::OverlapsCard(const CardController* view, double threshold) const {
    if (view == nullptr) {
        return false;
    }
    CardLibrary::Rectangle area = ComputeFrame();
    for (const CardController* other : Cards()) {
        if (other != view) {
            area.MergeWith(other->ComputeFrame());
        }
    }
    return area.OverlapsRectangle(view->ComputeFrame(), threshold);
}

void CardFanController::SetCardsActive(bool active) {
    for (CardController* view : Cards()) {
        view->GetElement().SetActive(active);
    }
}

std::string CardFanController::ToString() const {
    std::string joined;
    for (const CardController* view : Cards()) {
        if (!joined.empty()) {
            joined += ",";
        }
        joined += view->Card() != nullptr ? view->Card()->ToShortString() : std::string();
    }
    return "[CardFanController: Cards=" + joined + "]";
}

}  // namespace Table
