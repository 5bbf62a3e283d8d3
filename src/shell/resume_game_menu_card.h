#pragma once
// ResumeGameMenuCard: the saved game still in progress, as the first card of the main menu's
// strip shows it. Its paper, header band and medal follow the computer's strength; it names the
// mode with its picture and gives the scores: the player's, and the opponent's (both opponents',
// one a line, in a three-player game). As a statistics card it also shows the player's record in
// that mode at that strength. The card carries a MainMenuCard beside it for the tap.

#include <cstddef>
#include <string>
#include <vector>

#include "game/game_menu_card.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/rummy_board.h"

namespace Shell {

// The saved single game while it is not over; nothing otherwise.
RummyLibrary::RummyBoardPtr GameInProgress();
// The score at `position` of the board's scores, as a saved game's card writes it ("0" past the
// last column).
std::string ScoreAt(const RummyLibrary::RummyBoard& board, size_t position);

class ResumeGameMenuCard : public Game::GameMenuCard {
public:
    // Layout.
    std::vector<std::string> difficultySprites;  // the paper, by Difficulty number
    Platform::Ref<Platform::Image> labelImage;
    std::vector<std::string> labelSprites;  // the header band, by Difficulty number
    Platform::Ref<Platform::Image> difficultyLabelImage;
    std::vector<std::string> difficultyLabelSprites;  // by Difficulty number
    Platform::Ref<Platform::Text> playerLabel;
    Platform::Ref<Platform::Text> opponentLabel;
    Platform::Ref<Platform::Image> gameModeLabel;
    std::vector<std::string> gameModeLabelSprites;  // by GameMode number
    Platform::Ref<Platform::Text> titleLabel;       // the mode's name
    Platform::Ref<Platform::Text> difficultyLabel;  // the strength's name

    const RummyLibrary::RummyBoardPtr& Board() const { return board; }
    // The saved game to show; drawn at once.
    void SetBoard(RummyLibrary::RummyBoardPtr value);
    void UpdateBaseImages();
    // The record in the saved game's mode at its strength, then the saved game itself.
    void ReloadStatistics() override;

private:
    RummyLibrary::RummyBoardPtr board;
};

}  // namespace Shell
