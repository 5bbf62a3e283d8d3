#include "shell/shell_links.h"

#include <utility>

#include "platform/scene/engine_core.h"
#include "shell/instructions_dialog.h"
#include "shell/powerup_store_dialog.h"
#include "shell/shell_scenes.h"
#include "shell/statistics_dialog.h"
#include "shell/theme_store_dialog.h"
#include "shell/tutorial_introduction.h"
#include "shell/ui_manager.h"

namespace Shell {

namespace {

// Opens a dialog through `Open` (opener -> the dialog) and waits for its event `Done`; once it is
// done it is destroyed and `closed` is told.
template <auto Open, auto Done>
void OpenUntilDone(Platform::Element& opener, Game::ShellLinks::Closed closed) {
    auto& dialog = Open(opener);
    (dialog.*Done).Subscribe(&dialog, [&dialog, closed = std::move(closed)] {
        Platform::Destroy(&dialog.GetElement());
        if (closed) {
            closed();
        }
    });
}

// The theme store, telling `closed` whether a theme was applied.
void OpenThemeStore(Platform::Element& opener, std::function<void(bool themeSelected)> closed) {
    ThemeStoreDialog& store = ThemeStoreDialog::Open(opener);
    store.AlertDone.Subscribe(&store, [&store, closed = std::move(closed)] {
        const bool selected = store.themeSelected;
        Platform::Destroy(&store.GetElement());
        if (closed) {
            closed(selected);
        }
    });
}

// The pages before the tutorial game; in a watched game they turn by themselves.
void OpenTutorialPages(Platform::Element& opener, std::optional<double> pageHold,
                       Game::ShellLinks::Closed closed) {
    IntroDialog& dialog = OpenTutorialIntroduction(opener);
    if (pageHold) {
        dialog.TurnPagesEvery(*pageHold);
    }
    dialog.DialogDone.Subscribe(&dialog, [&dialog, closed = std::move(closed)] {
        Platform::Destroy(&dialog.GetElement());
        if (closed) {
            closed();
        }
    });
}

}  // namespace

Game::ShellLinks MakeShellLinks() {
    Game::ShellLinks links;
    links.statistics = OpenUntilDone<&StatisticsDialog::Open, &StatisticsDialog::DialogDone>;
    links.themeStore = OpenThemeStore;
    links.jokerStore = OpenUntilDone<&PowerupStoreDialog::Open, &PowerupStoreDialog::AlertDone>;
    links.instructions = OpenUntilDone<&InstructionsDialog::Open, &InstructionsDialog::DialogDone>;
    links.tutorialIntroduction = OpenTutorialPages;
    links.mainMenu = [] { UIManager::TransitionToScene(kMainMenuScene, true, false); };
    return links;
}

}  // namespace Shell
