/*
 * Builds a padded row of cards inside a scroll view and moves it to fixed normalised positions.
 * Timed moves go through StartSnap, which keeps a single routine in `snap`: a release runs
 * SnapRect, which waits and then calls GlideTo, while a chosen difficulty runs GlideTo directly. A
 * new drag or ShowDifficulty stops that routine first.
 */
#include "shell/statistics_card_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/scene/canvas_group.h"
#include "platform/scene/image.h"
#include "platform/scene/layout_group.h"

namespace Shell {

using Platform::Element;
using RummyLibrary::Difficulty;

namespace {

// As designed: where a strip settles, by card count.
constexpr std::array<float, 3> kThreeCardTargets = {0.19f, 0.5f, 0.79f};
constexpr std::array<float, 4> kCardTargets = {0.15f, 0.38f, 0.61f, 0.8f};

constexpr std::array<Difficulty, 4> kDifficulties = {Difficulty::Easy, Difficulty::Medium,
                                                     Difficulty::Hard, Difficulty::Expert};

}  // namespace

// Fixed bounds choose the target, and a count other than three uses the four-card table. With four
// cards 0.28 still settles at 0.15, 0.5 at 0.38, 0.6 at 0.61 and 0.73 at 0.8.
float StatisticsCardView::SnapTarget(float start, size_t cardCount) {
    if (cardCount == 3) {
        if (start <= 0.3f) {
            return kThreeCardTargets[0];
        }
        return start >= 0.7f ? kThreeCardTargets[2] : kThreeCardTargets[1];
    }
    if (start <= 0.28f) {
        return kCardTargets[0];
    }
    if (start >= 0.73f) {
        return kCardTargets[3];
    }
    return start <= 0.5f ? kCardTargets[1] : kCardTargets[2];
}

double StatisticsCardView::SnapDuration(float start, float target) {
    // Two seconds per unit of normalised distance, up to the cap: 0.30 to 0.38 takes 0.16 s, while
    // 0.15 to 0.38 is held to 0.3 s.
    return std::min(std::abs(static_cast<double>(target) - start) * 2, kLongestSnap);
}

float StatisticsCardView::CardTarget(size_t index, size_t cardCount) {
    if (cardCount == 3) {
        return kThreeCardTargets[std::min(index, kThreeCardTargets.size() - 1)];
    }
    return kCardTargets[std::min(index, kCardTargets.size() - 1)];
}

StatisticsCardView& StatisticsCardView::Build(Element& parent, Platform::Vec2 viewport) {
    Element& element = parent.CreateChild("CardStrip");
    element.SetSize(viewport);
    // An invisible surface that takes the drags, and a mask for the cards out of view.
    element.AddComponent<Platform::Image>("", Platform::Color{0, 0, 0, 0});
    element.AddComponent<Platform::RectMask>();
    auto& scroll = element.AddComponent<Platform::ScrollRect>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);

    Element& strip = element.CreateChild("Strip");
    strip.SetSize(viewport);
    auto& layout = strip.AddComponent<Platform::LayoutGroup>(Platform::LayoutDirection::Row);
    layout.SetSpacing(kCardSpacing);
    layout.SetAlignment(Platform::TextAlignment::MiddleLeft);
    layout.SetFitContent(true);
    scroll.SetContent(&strip);

    auto& view = element.AddComponent<StatisticsCardView>();
    view.scrollRect = &scroll;
    for (Difficulty difficulty : kDifficulties) {
        view.cards.emplace_back(&StatisticsCard::Build(strip, difficulty));
    }
    // Padding that puts each card in the middle of the viewport at its snap target (the last
    // one a little right of it): the step between the first two targets is one card's pitch.
    const size_t count = view.cards.size();
    const float card = StatisticsCard::kSize.x;
    const float pitch = card + kCardSpacing;
    // The distance the strip scrolls between positions 0 and 1; with four cards 640 / (0.38 -
    // 0.15), about 2783. In a viewport 1340 wide, `left` is then 0.15 * 2783 + 370, about 787. At
    // 0.38 the strip has moved about 1057, so the second card's left edge stands at 787 + 640 -
    // 1057 = 370, which centres it.
    const float span = pitch / (CardTarget(1, count) - CardTarget(0, count));
    const float left = CardTarget(0, count) * span + (viewport.x - card) / 2;
    const float cardsWidth = pitch * static_cast<float>(count) - kCardSpacing;
    // The right padding makes the content one viewport plus `span` wide, because the distance a
    // strip can scroll is its content's width less the viewport's.
    layout.SetPadding({.left = left, .right = viewport.x + span - left - cardsWidth});
    // Arranged at once, because the dialog sets the scroll position as soon as Build returns and a
    // normalised position depends on the content's width.
    layout.Arrange();
    return view;
}

void StatisticsCardView::Start() {
    if (scrollRect) {
        scrollRect->onEndDrag.Subscribe(
            this, [this](const Platform::PointerEventData& data) { OnEndDrag(data); });
    }
}

void StatisticsCardView::GameModeSelected(RummyLibrary::GameMode mode) {
    for (const auto& card : cards) {
        if (card) {
            card->UpdateGameMode(mode);
        }
    }
}

void StatisticsCardView::OnBeginDrag(const Platform::PointerEventData&) {
    // Without this the glide would go on setting the position each frame, against the drag.
    snap.Stop();
}

void StatisticsCardView::OnEndDrag(const Platform::PointerEventData&) {
    StartSnap(SnapRect());
}

void StatisticsCardView::DifficultySelected(Difficulty difficulty) {
    StartSnap(GlideTo(CardTarget(IndexOf(difficulty), cards.size())));
}

void StatisticsCardView::ShowDifficulty(Difficulty difficulty) {
    // A glide still running would overwrite the position set below on its next frame.
    snap.Stop();
    if (scrollRect) {
        scrollRect->SetHorizontalNormalizedPosition(CardTarget(IndexOf(difficulty), cards.size()));
    }
}

size_t StatisticsCardView::IndexOf(Difficulty difficulty) const {
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] && cards[i]->difficulty == difficulty) {
            return i;
        }
    }
    return 0;
}

void StatisticsCardView::StartSnap(Platform::Routine routine) {
    snap.Stop();
    snap = StartRoutine(std::move(routine));
}

Platform::Routine StatisticsCardView::SnapRect() {
    // A flick glides on by itself first.
    while (scrollRect && std::abs(scrollRect->Velocity().x) > kSnapVelocity) {
        co_await Platform::WaitFrame();
    }
    if (scrollRect) {
        // The target is picked after the flick has slowed, so it depends on where the strip got
        // to, not on where it was released.
        co_await GlideTo(SnapTarget(scrollRect->HorizontalNormalizedPosition(), cards.size()));
    }
}

Platform::Routine StatisticsCardView::GlideTo(float target) {
    if (!scrollRect) {
        co_return;
    }
    const float start = scrollRect->HorizontalNormalizedPosition();
    const double duration = SnapDuration(start, target);
    double t = 0;
    while (t < 1) {
        // `t` is the share of the glide done: over 0.16 s, a frame of 0.016 s adds 0.1. A zero
        // duration goes straight to 1, which avoids dividing by zero, and the cap keeps the last
        // write from passing the target.
        t = duration > 0 ? std::min(1.0, t + GetClock().DeltaTime() / duration) : 1.0;
        // Checked again after each wait, because the scroll view may have been destroyed in the
        // meantime.
        if (!scrollRect) {
            co_return;
        }
        scrollRect->SetHorizontalNormalizedPosition(start +
                                                    (target - start) * static_cast<float>(t));
        co_await Platform::WaitEndOfFrame();
    }
}

}  // namespace Shell
