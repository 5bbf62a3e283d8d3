#pragma once
// JokerSelectionDialog: the Dealer Gambit dialog in which the user, as dealer, chooses the power
// of the dealer's joker for the hand: Wild, Double, Discard split, or one of the three at random.
//
// Its body (`baseObject`, a paper panel carrying a Bump) holds the three powers, each a tile with
// its badge, name and a line on what it does, the random button and a help button. A choice
// moves the chosen button out of the body (under `buttonRelocationObject`, keeping its place on
// screen) and lights its selection effect, the body leaves, then the chosen button and the shade;
// at the end JokerSelectionDone carries the power. The random button flies off on its own before
// the drawn power is chosen the same way.
//
// Guarantees:
// - JokerSelectionDone is raised exactly once, with the power chosen; a second choice while the
//   dialog is leaving is ignored. The back key does not close it: the dealer must choose.
// - The random choice is uniform over the three powers (the platform's shared generator).
// - The help alert (`helpAlertTemplate`, a dialog: an Effects::Dialog in its tree) opens over the
//   dialog and is destroyed when it is done; without a template the dialog's own card on the
//   three powers is shown.

#include <array>
#include <cstdint>
#include <optional>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"

namespace Table {

class JokerSelectionDialog : public Effects::Dialog {
public:
    // Indices of `buttonObjects` and `triggerObjects`; as designed.
    static constexpr int32_t kRandomOption = 0;
    static constexpr int32_t kWildOption = 1;
    static constexpr int32_t kDoubleOption = 2;
    static constexpr int32_t kSplitOption = 3;
    static constexpr Platform::Vec2 kPanelSize{1260, 660};

    // Set by Open (or a layout of its own).
    std::optional<Platform::Template> helpAlertTemplate;
    Platform::Ref<Platform::Element> buttonRelocationObject;
    Platform::Ref<Platform::Element> baseObject;
    std::array<Platform::Ref<Platform::Element>, 4> buttonObjects;
    std::array<Platform::Ref<Platform::Element>, 4> triggerObjects;

    RummyLibrary::JokerType type = RummyLibrary::JokerType::Wild;
    Platform::Event<RummyLibrary::JokerType> JokerSelectionDone;

    // The dialog over the whole window, opened by `opener`, its buttons bound.
    static JokerSelectionDialog& Open(Platform::Element& opener);

    void WildOptionSelected();
    void DoubleOptionSelected();
    void SplitOptionSelected();
    void RandomOptionSelected();
    void HelpOptionSelected();

    bool Chosen() const { return chosen; }
    // The help alert on show, if any.
    Platform::Element* HelpAlert() const { return helpAlert.Get(); }

protected:
    void Awake() override;
    void DismissAnimationDone() override;

private:
    // Moves the option's button out of the body, lights its effect and starts the body's exit.
    void Choose(int32_t option, RummyLibrary::JokerType power);
    void Relocate(int32_t option);

    Platform::Ref<Platform::Element> helpAlert;
    bool chosen = false;
};

}  // namespace Table
