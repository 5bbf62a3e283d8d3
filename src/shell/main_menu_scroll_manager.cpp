/*
 * Makes one pass at start and stops at the first resume card, so a game saved later is not picked
 * up here.
 */
#include "shell/main_menu_scroll_manager.h"

#include "platform/scene/element.h"
#include "shell/resume_game_menu_card.h"

namespace Shell {

void MainMenuScrollManager::Start() {
    for (const Platform::Ref<MainMenuCard>& card : mainMenuCards) {
        auto* resume = card ? card->GetElement().GetComponent<ResumeGameMenuCard>() : nullptr;
        if (resume == nullptr) {
            continue;
        }
        RummyLibrary::RummyBoardPtr saved = GameInProgress();
        card->GetElement().SetActive(saved != nullptr);
        if (saved != nullptr) {
            // The board is moved away here, so both tests of it come first.
            resume->SetBoard(std::move(saved));
        }
        return;
    }
}

}  // namespace Shell
