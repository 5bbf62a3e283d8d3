#pragma once
// StatisticsDialog: the player's record per game mode and difficulty. A wheel of mode cards at
// the side chooses the mode (it opens on the mode the player last chose); a strip of one card per
// difficulty shows that mode's games, hands, high score and best hand, and a chart above it the
// share of games won at each difficulty. In a window held upright the parts are arranged for it
// (the wheel on top, chart and strip under it, kUprightPanelSize), and the panel fits the window
// (PanelFit); turning the window arranges and fits it again. Everything comes from the stored
// statistics; the dialog only reads. The close button plays the exit; the back key ends it at once.
// Either way `DialogDone` is raised once and the opener destroys the dialog.

#include "platform/core/routine.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "shell/shell_dialog.h"
#include "shell/statistics_card_view.h"
#include "shell/statistics_game_type_selector.h"
#include "shell/win_rate_chart.h"

namespace Shell {

class StatisticsDialog : public ShellDialog {
public:
    static constexpr Platform::Vec2 kPanelSize{1800, 1000};
    static constexpr Platform::Vec2 kUprightPanelSize{1000, 1640};

    Platform::Ref<Platform::Element> selectorHint;
    Platform::Ref<Platform::Element> scrollArea;
    Platform::Ref<StatisticsGameTypeSelector> gameTypeSelector;
    Platform::Ref<StatisticsCardView> cardView;
    Platform::Ref<WinRateChart> winRateChart;

    // The dialog over the whole window, opened by `opener`.
    static StatisticsDialog& Open(Platform::Element& opener);

    // The mode shown (from the selector).
    void GameModeSelected(int mode);
    // Puts the parts where the window's shape wants them (PanelFit calls it as the window turns).
    void Arrange(bool upright);

protected:
    void Start() override;

private:
    void BuildStrip();
    Platform::Routine InitializeGameMode(RummyLibrary::GameMode variant);
};

}  // namespace Shell
