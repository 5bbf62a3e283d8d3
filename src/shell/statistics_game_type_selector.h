#pragma once
// StatisticsGameTypeSelector: the statistics dialog's mode selector, a vertical wheel of mode
// cards. The selected mode's card sits in the middle slot at full size, the next mode's card
// above it and the previous one's below it, smaller and faint; the other modes wait hidden behind
// the middle (the back slot), so every mode of the game can be chosen. A tap on the selector's
// button turns the wheel one mode on (wrapping after the last), and the cards glide to their new
// slots, a fixed step at a time.
//
// Guarantees: `GameTypeChanged` is raised with the selected mode after every MoveToIndex and
// every HandleCycle; MoveToIndex places the cards at once, HandleCycle sets them moving, and a
// card that arrives is settled exactly on its slot. Before the selector starts, MoveToIndex only
// records the mode (and raises the event).

#include <array>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Shell {

class StatisticsGameTypeSelector : public Platform::Behaviour {
public:
    static constexpr int top = 0;
    static constexpr int mid = 1;
    static constexpr int bot = 2;
    static constexpr int bak = 3;
    static constexpr int kSlotCount = 4;
    // Closer than this on both axes after a step, a moving card has arrived.
    static constexpr float kArrivalDistance = 0.05f;

    struct cCard {
        cCard() = default;
        cCard(Platform::Element* Obj, int Cycle, bool Moving, Platform::Vec3 Target, float TAlpha,
              Platform::Vec3 TScale, Platform::CanvasGroup* Cg)
            : Obj(Obj),
              Cycle(Cycle),
              Moving(Moving),
              Target(Target),
              TAlpha(TAlpha),
              TScale(TScale),
              Cg(Cg) {}

        Platform::Ref<Platform::Element> Obj;
        int Cycle = 0;
        bool Moving = false;
        Platform::Vec3 Target;
        float TAlpha = 0;
        Platform::Vec3 TScale;
        Platform::Ref<Platform::CanvasGroup> Cg;
    };

    Platform::Event<int> GameTypeChanged;

    // Layout: the container's height sets the slot spacing; the boxes are the slots' parents
    // (top, middle, bottom, back), the middle one drawn over the others; one card per mode, in
    // mode order.
    Platform::Ref<Platform::Element> container;
    std::array<Platform::Ref<Platform::Element>, kSlotCount> boxes;
    std::vector<cCard> card;

    // Filled when the selector starts.
    std::array<Platform::Vec2, kSlotCount> locs{};
    std::array<Platform::Vec3, kSlotCount> scales{};
    std::array<float, kSlotCount> alphas{};
    std::array<float, kSlotCount> deltas{};
    bool isInitialized = false;
    int current = 0;

    void MoveToIndex(int type);
    // The slots again from the container's height (it changed), the cards placed on them at once
    // once the selector has started.
    void LayOut();
    // The selector's button: the next mode.
    void HandleCycle();
    void PlaceCard(size_t i, int cycle);

    // The slot of card i while `selected` is the selected mode of n.
    static int SlotOf(size_t i, int selected, size_t n);

    bool NeedsFrames() const override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Advance(size_t i, float dt);
};

}  // namespace Shell
