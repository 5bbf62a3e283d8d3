/*
 * Turns a wheel of cards through four slots, either at once or over fixed time steps. SlotOf
 * derives a card's slot from the selected index; MoveToIndex places the cards there directly,
 * while HandleCycle stores targets in them and FixedUpdate moves them with Advance until PlaceCard
 * settles them. LayOut has to fill the slot tables before cards are placed. Both ways of choosing
 * raise GameTypeChanged without waiting for the movement to end.
 */
#include "shell/statistics_game_type_selector.h"

#include <algorithm>
#include <cmath>

namespace Shell {

using Platform::Vec3;

namespace {

// As designed: the slots above and below sit 0.18 of the selector's height from the middle, at
// three quarters size and a quarter opacity; the middle card comes in more slowly than the
// others leave. The back slot hides the cards of the modes not in view behind the middle one.
constexpr float kSlotOffset = 0.18f;
constexpr float kSideScale = 0.75f;
constexpr float kSideAlpha = 0.25f;
constexpr float kBackScale = 0.5f;
constexpr float kFastDelta = 15;
constexpr float kSlowDelta = 10;
constexpr float kMiddleSpeed = 0.5f;
constexpr float kBottomSpeed = 2.5f;

float Lerp(float a, float b, float t) {
    // Clamped so that a long time step ends on `b` and does not overshoot it.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vec3 Uniform(float s) {
    return {s, s, s};
}

}  // namespace

int StatisticsGameTypeSelector::SlotOf(size_t i, int selected, size_t n) {
    if (n == 0) {
        return bak;
    }
    const auto count = static_cast<long long>(n);
    // The selected card gets slot 1 (middle), the next one 0 (top), the previous one 2 (bottom),
    // and higher results go to the back. The second modulo lifts negatives: with six cards and 0
    // selected, card 5 gives -4, then 2.
    const long long slot = ((selected + 1 - static_cast<long long>(i)) % count + count) % count;
    return slot <= bot ? static_cast<int>(slot) : bak;
}

void StatisticsGameTypeSelector::Start() {
    for (size_t i = 0; i < card.size(); ++i) {
        card[i].Cycle = std::min(static_cast<int>(i), bak);
    }
    // Set before LayOut, which would otherwise fill the tables without placing the cards.
    isInitialized = true;
    LayOut();
}

void StatisticsGameTypeSelector::LayOut() {
    const float height = container ? container->Size().y : GetElement().Size().y;
    // The four tables share one order: top, middle, bottom, back. At a height of 800 the outer
    // slots sit at 144 and -144.
    locs = {Platform::Vec2{0, kSlotOffset * height}, Platform::Vec2{0, 0},
            Platform::Vec2{0, -kSlotOffset * height}, Platform::Vec2{0, 0}};
    scales = {Uniform(kSideScale), Uniform(1), Uniform(kSideScale), Uniform(kBackScale)};
    alphas = {kSideAlpha, 1, kSideAlpha, 0};
    deltas = {kFastDelta, kFastDelta, kSlowDelta, kFastDelta};
    if (isInitialized) {
        MoveToIndex(current);
    }
}

void StatisticsGameTypeSelector::MoveToIndex(int type) {
    current = type;
    // Before Start the index is just remembered, and the LayOut call in Start places the cards by
    // it.
    if (isInitialized) {
        for (size_t i = 0; i < card.size(); ++i) {
            card[i].Moving = false;
            PlaceCard(i, SlotOf(i, current, card.size()));
        }
    }
    GameTypeChanged.Invoke(current);
}

void StatisticsGameTypeSelector::PlaceCard(size_t i, int cycle) {
    if (i >= card.size() || cycle < 0 || cycle >= kSlotCount) {
        return;
    }
    cCard& entry = card[i];
    entry.Cycle = cycle;
    Platform::Element* obj = entry.Obj.Get();
    if (obj == nullptr) {
        return;
    }
    if (!entry.Cg) {
        entry.Cg = obj->GetComponent<Platform::CanvasGroup>();
    }
    if (entry.Cg) {
        entry.Cg->SetAlpha(alphas[static_cast<size_t>(cycle)]);
    }
    obj->SetLocalScale(scales[static_cast<size_t>(cycle)]);
    const Platform::Vec2 at = locs[static_cast<size_t>(cycle)];
    obj->SetLocalPosition({at.x, at.y, 0});
    // The boxes stand one over the other, so the card keeps its place and scale exactly,
    // whatever the panel's scale.
    if (Platform::Element* box = boxes[static_cast<size_t>(cycle)].Get()) {
        obj->SetParent(box, false);
    }
}

void StatisticsGameTypeSelector::HandleCycle() {
    if (card.empty()) {
        return;
    }
    current = (current + 1) % static_cast<int>(card.size());
    for (size_t i = 0; i < card.size(); ++i) {
        cCard& entry = card[i];
        // A tap during a turn: the card first jumps to the slot it was heading for, so that the
        // new move starts from settled values and the right box.
        if (entry.Moving) {
            PlaceCard(i, entry.Cycle);
        }
        const int slot = SlotOf(i, current, card.size());
        const auto s = static_cast<size_t>(slot);
        entry.Cycle = slot;
        entry.Target = {locs[s].x, locs[s].y, 0};
        entry.TAlpha = alphas[s];
        entry.TScale = scales[s];
        entry.Moving = true;
    }
    GameTypeChanged.Invoke(current);
}

bool StatisticsGameTypeSelector::NeedsFrames() const {
    return std::any_of(card.begin(), card.end(), [](const cCard& entry) { return entry.Moving; });
}

void StatisticsGameTypeSelector::FixedUpdate() {
    const auto dt = static_cast<float>(GetClock().FixedDeltaTime());
    for (size_t i = 0; i < card.size(); ++i) {
        if (card[i].Moving) {
            Advance(i, dt);
        }
    }
}

void StatisticsGameTypeSelector::Advance(size_t i, float dt) {
    cCard& entry = card[i];
    Platform::Element* obj = entry.Obj.Get();
    if (obj == nullptr) {
        entry.Moving = false;
        return;
    }
    const float d = deltas[static_cast<size_t>(entry.Cycle)];
    const float s = Lerp(obj->LocalScale().x, entry.TScale.x, d * dt);
    obj->SetLocalScale(Uniform(s));
    if (entry.Cg) {
        const float a = entry.Cg->Alpha();
        entry.Cg->SetAlpha(Lerp(a, entry.TAlpha, d * dt));
        // Brightening on its way to the middle, it passes in front of the others.
        Platform::Element* middle = boxes[mid].Get();
        // `a` is the opacity before this step. A card from the top slot starts at exactly 0.25, so
        // it changes box on its second step, not its first.
        if (a > kSideAlpha && entry.Cycle == mid && middle != nullptr && obj->Parent() != middle) {
            obj->SetParent(middle, true);
        }
    }
    // Position has its own pace. In a step of 0.02 s the middle card covers 15 * 0.5 * 0.02 = 0.15
    // of the remaining way, the top one 0.3 and the bottom one 10 * 2.5 * 0.02 = 0.5.
    float speed = d;
    if (entry.Cycle == mid) {
        speed = d * kMiddleSpeed;
    } else if (entry.Cycle == bot) {
        speed = d * kBottomSpeed;
    }
    const Vec3 from = obj->LocalPosition();
    const Vec3 to = Vec3::Lerp(from, entry.Target, std::min(1.0f, speed * dt));
    obj->SetLocalPosition(to);
    // Arrival is judged by the length of this step, not by the distance left. A card that stays in
    // the back slot moves 0 and finishes at once. PlaceCard then sets the slot's exact position,
    // scale, opacity and box, closing what gap the easing left.
    if (std::abs(to.x - from.x) < kArrivalDistance && std::abs(to.y - from.y) < kArrivalDistance) {
        entry.Moving = false;
        PlaceCard(i, entry.Cycle);
    }
}

}  // namespace Shell
