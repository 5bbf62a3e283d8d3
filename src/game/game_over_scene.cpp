/*
 * Opens the score card of a finished game, fills it from the board and answers the continue
 * action. Open builds the picture, title and experience label under one hidden element and adds
 * the score table; loading the board then sets the result and shows that element. The load also
 * works out the experience earned, which the label prints afterwards, so the two calls keep that
 * order. Continue saves the switch out of the tutorial before it tells its listeners. The count of
 * game-over dialogs is kept in the key-value store and so outlasts the scene.
 */
#include "game/game_over_scene.h"

#include <algorithm>
#include <limits>
#include <string>

#include "cards/enums.h"
#include "effects/screen_helpers.h"
#include "game/panel_fit.h"
#include "persistence/game_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/engine_core.h"
#include "progression/player_manager.h"

namespace Game {

using Platform::Element;
using RummyLibrary::GameMode;

namespace {

const Effects::TextStyle kTitle{
    .size = 60, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kExperience{
    .size = 40, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};

// Centres of the two landscape columns: the experience shares the picture's column, and the title
// shares the table's.
constexpr float kPictureX = -520;
constexpr float kTableX = 230;
// Upright: the title, the picture and the experience above the table.
constexpr Platform::Vec2 kUprightPanelSize{1080, 1420};

// The picture for a game the user did not win: by index of `gameOverImages`.
size_t LostPicture(GameMode mode, int32_t winner) {
    // Partnership and Persian give the team picture whoever won. With three players it depends on
    // the seat: winner 2 gives picture 2, winner 1 gives picture 0. The caller asks only when the
    // winner is not seat 0.
    switch (mode) {
        case GameMode::Partnership:
        case GameMode::Persian:
            return 2;
        case GameMode::ThreePlayers:
            return winner == 2 ? 2 : 0;
        default:
            return 0;
    }
}

}  // namespace

GameOverScene& GameOverScene::Open(Element& opener, const RummyLibrary::RummyBoard& board) {
    auto& scene = Effects::OpenDialog<GameOverScene>(opener, kGameOverPanelSize);
    scene.isGameOver = true;
    Element& panel = *scene.Panel();
    Element& element = panel.CreateChild("Element");
    scene.elementTransform = &element;
    Element& winner = element.CreateChild("Winner");
    scene.winnerTransform = &winner;
    // The won picture is only a starting value; LoadGameProgress sets the one that fits the
    // result.
    scene.wonImage = Effects::Picture(winner, "WonImage", scene.gameOverImages[1], {420, 420})
                         .GetComponent<Platform::Image>();
    Element& gameOver = element.CreateChild("GameOver");
    scene.gameOverTransform = &gameOver;
    Element& title = Effects::Label(gameOver, "Game over", kTitle, {}, {900, 70});
    Element& xp = Effects::Label(gameOver, "", kExperience, {}, {440, 60});
    scene.xpLabel = xp.GetComponent<Platform::Text>();
    // Hidden until the game is loaded.
    element.SetActive(false);
    Element& table = scene.BuildTable(static_cast<int>(board.PlayerScores().size()), {});
    // LoadGameProgress blanks the label and stores xpEarned, and RecordExperience then prints it.
    // In the other order the label would end up empty.
    scene.LoadGameProgress(board);
    scene.RecordExperience();
    // Across a landscape window the picture stands beside the table; upright, above it.
    PanelFit::Add(scene, [&panel, &winner, &title, &xp, &table](bool upright) {
        // The function holds references to these elements, so they must live as long as the fitter
        // may call it.
        panel.SetSize(upright ? kUprightPanelSize : kGameOverPanelSize);
        winner.SetLocalPosition(upright ? Platform::Vec3{0, 400, 0}
                                        : Platform::Vec3{kPictureX, 60, 0});
        // Upright, the 420-unit picture shrinks to 336 and so fits between the title at 640 and
        // the experience at 190.
        winner.SetLocalScale(upright ? Platform::Vec3{0.8f, 0.8f, 1} : Platform::Vec3{1, 1, 1});
        title.SetLocalPosition(upright ? Platform::Vec3{0, 640, 0}
                                       : Platform::Vec3{kTableX, 385, 0});
        xp.SetLocalPosition(upright ? Platform::Vec3{0, 190, 0}
                                    : Platform::Vec3{kPictureX, -260, 0});
        table.SetLocalPosition(upright ? Platform::Vec3{0, -280, 0}
                                       : Platform::Vec3{kTableX, 0, 0});
    });
    return scene;
}

void GameOverScene::LoadGameProgress(const RummyLibrary::RummyBoard& board) {
    ScoreCardScene::LoadGameProgress(board);
    const auto& config = board.Config();
    // A board without a configuration counts as a regular game and not as a tutorial.
    const GameMode mode = config ? config->Variant() : GameMode::Regular;
    isTutorial = config && config->Type() == RummyLibrary::GameType::Tutorial;
    if (xpLabel) {
        xpLabel->SetText("");
    }
    // A stored 6 becomes 7. At the largest int the count stays where it is, since adding one would
    // overflow.
    const int count = GetGameOverCount();
    UpdateGameOverCount(count < std::numeric_limits<int>::max() ? count + 1 : count);

    // Seat 0 is the user's: winner 0 shows picture 1 and plays the won sound, and another value
    // goes through LostPicture.
    const int32_t winner = board.Winner();
    const bool won = winner == 0;
    if (wonImage) {
        wonImage->SetSprite(gameOverImages[won ? 1 : LostPicture(mode, winner)]);
    }
    GetEngine().PlaySound(
        RummyLibrary::EnumName(won ? RummyLibrary::Sounds::Won : RummyLibrary::Sounds::Lost));
    for (const auto& shown : {elementTransform, winnerTransform, gameOverTransform}) {
        if (shown) {
            shown->SetActive(true);
        }
    }
    xpEarned = board.RecordExperience();
    // The board has recorded the experience already when the game ended, so the level before it
    // is worked out from the experience without this game's.
    using Progression::PlayerManager;
    // With 500 points in the profile and 120 from this game, the level is the one for 380.
    // xpEarned must therefore be set first.
    previousLevel =
        PlayerManager::shared != nullptr
            ? PlayerManager::LevelForExperience(PlayerManager::GetExperience() - xpEarned)
            : 0;
}

void GameOverScene::RecordExperience() {
    if (xpLabel) {
        xpLabel->SetText("+" + std::to_string(xpEarned) + " XP");
    }
}

void GameOverScene::ContinueTapped() {
    // Button and back key both end here; the flag keeps a second press from raising DialogDone
    // again.
    if (continued || Closing()) {
        return;
    }
    continued = true;
    RequestInterstitial();
    // Either sign of a tutorial is enough, the loaded board's or the stored current game's. The
    // switch is stored before DialogDone, because a listener may read it.
    if (isTutorial ||
        Persistence::GameAccessLayer::GetCurrentGame() == RummyLibrary::GameType::Tutorial) {
        Persistence::GameAccessLayer::UpdateCurrentGame(RummyLibrary::GameType::Single);
    }
    // At once, without the exit: the controller leaves the table next.
    DialogDone.Invoke();
}

int GameOverScene::GetGameOverCount() {
    // The stored value is 64 bits wide: a negative one reads as 0 and one beyond int as the
    // largest int.
    const int64_t count = Platform::KeyValueStore::Shared().GetInt(kGameOverCountKey, 0);
    return count < 0 ? 0
                     : static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

void GameOverScene::UpdateGameOverCount(int count) {
    Platform::KeyValueStore& store = Platform::KeyValueStore::Shared();
    store.SetInt(kGameOverCountKey, count);
    // Flushed at once, so the new count does not wait for a later write.
    store.Flush();
}

}  // namespace Game
