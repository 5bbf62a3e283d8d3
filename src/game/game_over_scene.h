#pragma once
// GameOverScene: the score card of a finished game, with the winner's picture and sound and the
// experience the game earned. Showing it counts one more game-over dialog ("GameOver.Count").
//
// Guarantees: the board's experience is recorded once, by LoadGameProgress (the board itself
// records it only once); Continue raises DialogDone at once, without an exit animation, and turns
// a finished tutorial into single-player games from then on.

#include <array>
#include <string>

#include "game/score_card_scene.h"

namespace Game {

class GameOverScene : public ScoreCardScene {
public:
    static constexpr const char* kGameOverCountKey = "GameOver.Count";
    static constexpr Platform::Vec2 kGameOverPanelSize{1560, 900};

    Platform::Ref<Platform::Element> elementTransform;
    Platform::Ref<Platform::Element> winnerTransform;
    Platform::Ref<Platform::Element> gameOverTransform;
    Platform::Ref<Platform::Image> wonImage;
    // By index: lost, won, lost as a team.
    std::array<std::string, 3> gameOverImages{"Results/Lost", "Results/Won", "Results/LostTeam"};
    Platform::Ref<Platform::Text> xpLabel;
    bool isTutorial = false;
    int previousLevel = 0;  // before this game's experience; 0 without a player profile
    int xpEarned = 0;

    static GameOverScene& Open(Platform::Element& opener, const RummyLibrary::RummyBoard& board);

    void LoadGameProgress(const RummyLibrary::RummyBoard& board) override;
    void ContinueTapped() override;
    // Shows the experience earned.
    void RecordExperience();

    // Continue's answer: the tutorial switch included.
    void OnBackKey() override { ContinueTapped(); }

    static int GetGameOverCount();
    static void UpdateGameOverCount(int count);

private:
    bool continued = false;
};

}  // namespace Game
