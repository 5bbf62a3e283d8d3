#include "game/table_dialogs.h"

#include <utility>

#include "game/game_over_scene.h"
#include "game/score_card_scene.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/tween.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"

namespace Game {
namespace {

// Opens a score card of type S over `opener`, passing its end on to `done` once it is destroyed;
// a watched game's card continues by itself after `hold` seconds.
template <class S>
void OpenScoreCard(Platform::Element& opener, const RummyLibrary::RummyBoard& board,
                   std::optional<double> hold, GameDialogs::Done done) {
    S& card = S::Open(opener, board);
    card.DialogDone.Subscribe(&card, [&card, done = std::move(done)] {
        Platform::Destroy(&card.GetElement());
        done();
    });
    if (hold) {
        Platform::Tween::Value(card.GetElement(), 0, 1, *hold, [](float) {}).OnComplete([&card] {
            card.ContinueTapped();
        });
    }
}

}  // namespace

void TableDialogs::ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowScoreCard(board, std::move(done));
        return;
    }
    OpenScoreCard<ScoreCardScene>(*opener, *board, hold, std::move(done));
}

void TableDialogs::ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowGameOver(board, std::move(done));
        return;
    }
    OpenScoreCard<GameOverScene>(*opener, *board, hold, std::move(done));
}

void TableDialogs::ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) {
    if (!opener) {
        InstantGameDialogs::ShowJokerSelection(std::move(chosen));
        return;
    }
    Table::JokerSelectionDialog& dialog = Table::JokerSelectionDialog::Open(*opener);
    dialog.JokerSelectionDone.Subscribe(
        &dialog, [&dialog, chosen = std::move(chosen)](RummyLibrary::JokerType type) {
            Platform::Destroy(&dialog.GetElement());
            chosen(type);
        });
}

void TableDialogs::ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowDiscardInspection(pile, std::move(done));
        return;
    }
    Table::DiscardInspectAlert& alert = Table::DiscardInspectAlert::Open(*opener, pile);
    alert.AlertDone.Subscribe(&alert, [&alert, done = std::move(done)] {
        Platform::Destroy(&alert.GetElement());
        done();
    });
}

}  // namespace Game
