#pragma once
// InstructionsDialog: the help, opened from the game menu. Six tabs choose a page of the help
// text (help_page.h); the page shows in a scrolling content area, which grows to a long page's
// height (the player scrolls it by dragging, or with the Up and Down keys) and goes back to its
// first height for a short one. It opens on the overview. In a window held upright the parts are
// arranged for it (the tabs in two rows over a tall page, kUprightPanelSize), and the panel fits
// the window (PanelFit); turning the window arranges and fits it again. The close button plays the
// exit; the back key ends it at once. Either way `DialogDone` is raised once and the opener
// destroys it.

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scroll_rect.h"
#include "shell/shell_dialog.h"

namespace Shell {

enum class InstructionsType : int32_t {
    Overview = 0,
    GamePlay = 1,
    Scoring = 2,
    Credits = 3,
    GameTypes = 4,
    Online = 5,
};

class InstructionsDialog : public ShellDialog {
public:
    static constexpr size_t kPageCount = 6;
    static constexpr Platform::Vec2 kPanelSize{1800, 1000};
    static constexpr Platform::Vec2 kUprightPanelSize{1000, 1720};
    static constexpr float kKeyScrollStep = 120;
    // Between the content area's edges and its page.
    static constexpr float kPageMargin = 20;

    // In the order they are shown, left to right and row by row.
    std::array<Platform::Ref<Platform::Element>, kPageCount> tabs;
    Platform::Ref<Platform::Element> contentFrame;
    Platform::Ref<Platform::Element> scrollIndicator;
    // Indexed by InstructionsType.
    std::array<Platform::Ref<Platform::Element>, kPageCount> selectedImages;
    std::array<std::string, kPageCount> pages;  // the pages' help texts (resource names)
    Platform::Ref<Platform::Element> contentPage;
    Platform::Ref<Platform::ScrollRect> scrollRect;
    Platform::Ref<Platform::Element> activePage;
    float initialSize = 0;

    // The dialog over the whole window, opened by `opener`.
    static InstructionsDialog& Open(Platform::Element& opener);
    // The resource name of a page's text ("Help/Overview").
    static std::string PageText(InstructionsType type);
    // A tab's caption.
    static std::string TabTitle(InstructionsType type);

    void InstructionsSelected(InstructionsType type);
    InstructionsType Selected() const { return selected; }
    // Puts the parts where the window's shape wants them (PanelFit calls it as the window turns).
    void Arrange(bool upright);

    void OverviewSelected() { InstructionsSelected(InstructionsType::Overview); }
    void GamePlaySelected() { InstructionsSelected(InstructionsType::GamePlay); }
    void ScoringSelected() { InstructionsSelected(InstructionsType::Scoring); }
    void CreditsSelected() { InstructionsSelected(InstructionsType::Credits); }
    void GameTypesSelected() { InstructionsSelected(InstructionsType::GameTypes); }
    void OnlineSelected() { InstructionsSelected(InstructionsType::Online); }

protected:
    void Start() override;
    void Update() override;

private:
    InstructionsType selected = InstructionsType::Overview;
};

}  // namespace Shell
