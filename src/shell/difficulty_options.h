#pragma once
// DifficultyOptions: the difficulty panel, a dialog with one card per strength of the computer
// (Easy to Expert) for the chosen mode. A tap on a strength that can be played stops the panel's
// buttons, stores it as the configuration's difficulty ("difficulty") and raises StartGame; a tap
// on Expert while it is locked raises DisplayExpertStore instead. Back and the cancel button raise
// CancelDifficulty. The opener closes and destroys the panel.

#include <string>
#include <vector>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/game_enums.h"
#include "shell/difficulty_menu_card.h"

namespace Shell {

class DifficultyOptions : public Effects::Dialog {
public:
    static constexpr Platform::Vec2 kPanelSize{1640, 820};

    Platform::Event<> CancelDifficulty;
    Platform::Event<> DisplayExpertStore;
    Platform::Event<DifficultyOptions&> StartGame;

    // Layout.
    Platform::Ref<Platform::Element> contentTransform;
    Platform::Ref<Platform::Image> gameTypeImage;
    std::vector<std::string> gameTypeSprites;  // by GameMode number
    Platform::Ref<Platform::Text> titleLabel;

    std::vector<Platform::Ref<DifficultyMenuCard>> difficultyCards;

    // The panel for `mode` under `opener`, its cards made.
    static DifficultyOptions& Open(Platform::Element& opener, RummyLibrary::GameMode mode);

    void InitializeCards();
    void UpdateGameMode(RummyLibrary::GameMode mode);
    void CancelSelectionTapped();
    void DisableButtons();

    void OnBackKey() override { CancelSelectionTapped(); }

private:
    void CardTapped(const DifficultyMenuCard& card);

    RummyLibrary::GameMode mode = RummyLibrary::GameMode::Regular;
};

}  // namespace Shell
