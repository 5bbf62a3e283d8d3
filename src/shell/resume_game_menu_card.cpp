/*
 * Picks out the saved single game that can still be continued and draws it on a card. SetBoard
 * stores the board and goes through ReloadStatistics, which copies the mode and strength from the
 * board's configuration, runs the base class's reload and then redraws pictures and scores. While
 * no board is set, both reloading and redrawing do nothing.
 */
#include "shell/resume_game_menu_card.h"

#include <cstddef>

#include "game/mode_titles.h"
#include "persistence/game_access_layer.h"
#include "rules/rummy_configuration.h"
#include "shell/picture_list.h"

namespace Shell {

using RummyLibrary::GameMode;

RummyLibrary::RummyBoardPtr GameInProgress() {
    RummyLibrary::RummyBoardPtr saved =
        Persistence::GameAccessLayer::SavedGame(RummyLibrary::GameType::Single);
    // A finished game counts as none, so callers need only a null check.
    return saved != nullptr && saved->Stage() != RummyLibrary::GameStage::GameOver ? saved
                                                                                   : nullptr;
}

std::string ScoreAt(const RummyLibrary::RummyBoard& board, size_t position) {
    const auto& scores = board.PlayerScores();
    return position < scores.size() ? std::to_string(scores[position]) : "0";
}

void ResumeGameMenuCard::SetBoard(RummyLibrary::RummyBoardPtr value) {
    board = std::move(value);
    ReloadStatistics();
}

void ResumeGameMenuCard::ReloadStatistics() {
    if (board == nullptr) {
        return;
    }
    // The base reload takes no arguments, so the mode and strength have to be in these fields
    // before it runs.
    gameVariant = board->Config()->Variant();
    difficulty = board->Config()->Difficulty();
    GameMenuCard::ReloadStatistics();
    // The paper is the strength's, whatever the record.
    UpdateBaseImages();
}

void ResumeGameMenuCard::UpdateBaseImages() {
    if (board == nullptr) {
        return;
    }
    const RummyLibrary::RummyConfiguration& config = *board->Config();
    // The strength's number indexes three sprite lists, so each must keep the enum's order.
    const auto strength = static_cast<int32_t>(config.Difficulty());
    SetSpriteAt(baseImage.Get(), difficultySprites, strength);
    SetSpriteAt(labelImage.Get(), labelSprites, strength);
    SetSpriteAt(difficultyLabelImage.Get(), difficultyLabelSprites, strength);
    if (playerLabel) {
        playerLabel->SetText(ScoreAt(*board, 0));
    }
    if (opponentLabel) {
        // With scores 40, 25 and 60 in a three-player game, the player's label reads 40 and this
        // one 25 above 60.
        std::string opponents = ScoreAt(*board, 1);
        if (config.Variant() == GameMode::ThreePlayers) {
            opponents += "\n" + ScoreAt(*board, 2);
        }
        opponentLabel->SetText(opponents);
    }
    SetSpriteAt(gameModeLabel.Get(), gameModeLabelSprites, static_cast<int32_t>(config.Variant()));
    if (titleLabel) {
        titleLabel->SetText(Game::ModeTitle(config.Variant()));
    }
    if (difficultyLabel) {
        difficultyLabel->SetText(Game::DifficultyTitle(config.Difficulty()));
    }
}

}  // namespace Shell
