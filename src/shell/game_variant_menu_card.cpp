/*
 * Draws one mode's card in either of two states. UpdateGameVariant compares the saved game's mode
 * with the card's own and goes on to LoadSavedGame or ReloadStatistics. LoadSavedGame sets
 * isResume, and that flag makes later experience updates, heard while the card is enabled, leave
 * the scores alone. Both states draw title, description and pictures through ShowMode.
 */
#include "shell/game_variant_menu_card.h"

#include "game/mode_titles.h"
#include "persistence/statistics_access_layer.h"
#include "rules/rummy_configuration.h"
#include "shell/mode_descriptions.h"
#include "shell/picture_list.h"
#include "shell/resume_game_menu_card.h"

namespace Shell {

using Persistence::StatisticsAccessLayer;
using RummyLibrary::GameMode;

void GameVariantMenuCard::OnEnable() {
    StatisticsAccessLayer::PlayerExperienceUpdated.Subscribe(this, [this] { ReloadStatistics(); });
}

void GameVariantMenuCard::OnDisable() {
    StatisticsAccessLayer::PlayerExperienceUpdated.Unsubscribe(this);
}

void GameVariantMenuCard::UpdateGameVariant(GameMode mode) {
    gameVariant = mode;
    const RummyLibrary::RummyBoardPtr saved = GameInProgress();
    // A saved game of another mode does not count: this card then shows its statistics.
    if (saved != nullptr && saved->Config()->Variant() == mode) {
        LoadSavedGame(*saved);
        return;
    }
    if (resumeLayer) {
        resumeLayer->SetActive(false);
    }
    ReloadStatistics();
}

void GameVariantMenuCard::LoadSavedGame(const RummyLibrary::RummyBoard& board) {
    isResume = true;
    if (resumeLayer) {
        resumeLayer->SetActive(true);
    }
    statistics.Hide();
    ShowMode();
    if (playerLabel) {
        playerLabel->SetText(ScoreAt(board, 0));
    }
    if (opponentLabel) {
        opponentLabel->SetText(ScoreAt(board, 1));
    }
}

void GameVariantMenuCard::ReloadStatistics() {
    if (isResume) {
        return;
    }
    if (resumeLayer) {
        resumeLayer->SetActive(false);
    }
    ShowMode();
    // Totals are read afresh on each call, so an experience update needs no cached numbers
    // cleared.
    statistics.Show(TotalsOf(gameVariant));
}

int64_t GameVariantMenuCard::GetStatistic(RummyLibrary::StatisticType type) const {
    int64_t sum = 0;
    // The difficulties are listed by hand; one missing here would be left out of the sum.
    for (RummyLibrary::Difficulty difficulty :
         {RummyLibrary::Difficulty::Easy, RummyLibrary::Difficulty::Medium,
          RummyLibrary::Difficulty::Hard, RummyLibrary::Difficulty::Expert}) {
        sum += StatisticsAccessLayer::GetStatistic(gameVariant, type, difficulty);
    }
    return sum;
}

void GameVariantMenuCard::ShowMode() {
    // The mode's number is the index into both sprite lists, so their order must follow the enum.
    SetSpriteAt(baseImage.Get(), baseSprites, static_cast<int32_t>(gameVariant));
    SetSpriteAt(gameTypeImage.Get(), gameTypeSprites, static_cast<int32_t>(gameVariant));
    if (titleLabel) {
        titleLabel->SetText(Game::ModeTitle(gameVariant));
    }
    if (descriptionLabel) {
        descriptionLabel->SetText(ModeDescription(gameVariant));
    }
}

}  // namespace Shell
