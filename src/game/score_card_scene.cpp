/*
 * Shows the game's scores as a table with one row per hand, a row of totals and a button to go on.
 * Open builds the empty labels, fills them from the board and fits the panel to the window, in
 * that order, because loading only writes into labels that exist. The label lists are the state
 * shared by building, clearing and loading: an index in them is a row for hand figures and a
 * column for names and totals. Continuing asks for an advertisement and closes the card, and
 * DialogDone follows after the exit animation.
 */
#include "game/score_card_scene.h"

#include <cstddef>
#include <string>

#include "effects/screen_helpers.h"
#include "game/panel_fit.h"
#include "platform/scene/ad_service.h"
#include "platform/scene/button.h"
#include "rules/score_card.h"

namespace Game {

using Platform::Element;
using Platform::Vec3;
using RummyLibrary::GameMode;

namespace {

const Effects::TextStyle kTitle{
    .size = 56, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kHeading{
    .size = 32, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
const Effects::TextStyle kFigure{.size = 32, .color = Effects::kInkColour, .wrap = false};
const Effects::TextStyle kTotal{.size = 38,
                                .color = Platform::Color::White(),
                                .font = Platform::FontStyle::Bold,
                                .wrap = false};

constexpr float kRoundWidth = 180;
constexpr float kColumnWidth = 250;
constexpr float kRowHeight = 46;
constexpr float kHeaderY = 300;
constexpr float kFirstRowY = 245;
constexpr float kTotalsY = -240;

Platform::Ref<Platform::Text> TextOf(Element& label) {
    return label.GetComponent<Platform::Text>();
}

// Ignores an index past the end and a label that is gone, so callers may write to a column the
// table was built without.
void Show(const ScoreCardScene::Labels& labels, size_t index, const std::string& text) {
    if (index < labels.size() && labels[index]) {
        labels[index]->SetText(text);
    }
}

}  // namespace

ScoreCardScene& ScoreCardScene::Open(Element& opener, const RummyLibrary::RummyBoard& board) {
    auto& card = Effects::OpenDialog<ScoreCardScene>(opener, kPanelSize);
    Effects::Label(*card.Panel(), "Scores", kTitle, {0, 385, 0}, {900, 70});
    // Counts score columns, not players, since the two can differ where players share a score.
    const auto columns = static_cast<int>(board.PlayerScores().size());
    card.BuildTable(columns, {});
    card.LoadGameProgress(board);
    PanelFit::Add(card);
    return card;
}

Element& ScoreCardScene::BuildTable(int columns, Vec3 at) {
    Element& table = Panel()->CreateChild("Table");
    table.SetLocalPosition(at);
    // Positions are centres measured from the table's middle. With two columns the width is 180 +
    // 2 * 250 = 680 and left is -340, so the hand numbers are centred at -250 and the columns at
    // -35 and 215.
    const float width = kRoundWidth + kColumnWidth * static_cast<float>(columns);
    const float left = -width / 2;
    auto columnX = [&](int column) {
        return left + kRoundWidth + kColumnWidth * (static_cast<float>(column) + 0.5f);
    };
    // Centred halfway between the first and last rows, with 20 units to spare on every side.
    Effects::Panel(table, "Rows", Effects::PanelStyle::Inset, {width + 40, kRowHeight * kRows + 40},
                   {0, kFirstRowY - kRowHeight * (kRows - 1) / 2.0f, 0});
    Effects::Label(table, "Hand", kHeading, {left + kRoundWidth / 2, kHeaderY, 0},
                   {kRoundWidth, 50});
    // One list per column of hand figures, in column order. There are three, so the column < 3
    // test below keeps the index inside this array.
    Labels* rows[] = {&playerLabels, &opponentLabels, &greenLabels};
    for (int column = 0; column < columns; ++column) {
        nameLabels.push_back(TextOf(Effects::Label(
            table, "", kHeading, {columnX(column), kHeaderY, 0}, {kColumnWidth - 10, 50})));
    }
    for (int row = 0; row < kRows; ++row) {
        const float y = kFirstRowY - kRowHeight * static_cast<float>(row);
        // One label is added to each list per pass, which makes a label's index equal to its row.
        roundLabels.push_back(TextOf(
            Effects::Label(table, "", kFigure, {left + kRoundWidth / 2, y, 0}, {kRoundWidth, 44})));
        for (int column = 0; column < columns && column < 3; ++column) {
            rows[column]->push_back(TextOf(Effects::Label(
                table, "", kFigure, {columnX(column), y, 0}, {kColumnWidth - 10, 44})));
        }
    }
    Effects::Panel(table, "Totals", Effects::PanelStyle::Dark, {width + 40, 70}, {0, kTotalsY, 0});
    Effects::Label(table, "Total", kTotal, {left + kRoundWidth / 2, kTotalsY, 0},
                   {kRoundWidth, 60});
    for (int column = 0; column < columns; ++column) {
        totalLabels.push_back(TextOf(Effects::Label(
            table, "0", kTotal, {columnX(column), kTotalsY, 0}, {kColumnWidth - 10, 60})));
    }
    Effects::MakeButton(table, "Continue", "Continue", Effects::ButtonStyle::Primary, {340, 100},
                        {0, -360, 0})
        .onClick.Subscribe(this, [this] { ContinueTapped(); });
    return table;
}

// Resets figures and totals so that a second load with fewer rows leaves nothing behind from the
// first. Names are not touched.
void ScoreCardScene::Clear() {
    for (Labels* labels : {&roundLabels, &playerLabels, &opponentLabels, &greenLabels}) {
        for (size_t i = 0; i < labels->size(); ++i) {
            Show(*labels, i, "");
        }
    }
    for (size_t i = 0; i < totalLabels.size(); ++i) {
        Show(totalLabels, i, "0");
    }
}

void ScoreCardScene::LoadGameProgress(const RummyLibrary::RummyBoard& board) {
    Clear();
    const auto& players = board.Players();
    for (size_t i = 0; i < nameLabels.size() && i < players.size(); ++i) {
        Show(nameLabels, i, players[i].name);
    }
    const auto& scoreCard = board.ScoreCard();
    // Without a score card the names are already in place, the rows stay blank and the totals stay
    // at 0.
    if (!scoreCard) {
        return;
    }
    // A board without a configuration is shown as a regular game.
    const GameMode mode = board.Config() ? board.Config()->Variant() : GameMode::Regular;
    const bool persian = mode == GameMode::Persian;
    const auto& hands = scoreCard->HandScores();
    const size_t rowCount = roundLabels.size();
    // Clamped before the cast, because a negative count would turn into a huge unsigned one.
    const auto handCount = static_cast<size_t>(std::max(0, scoreCard->HandCount()));
    // The newest hands when there are more than rows.
    size_t hand = handCount > rowCount ? handCount - rowCount : 0;
    size_t row = 0;
    for (; hand < handCount && hand < hands.size() && row < rowCount; ++hand) {
        // A missing hand takes no row, but the numbering still follows the hand's index: if the
        // second of three is missing, the rows read 1 and 3.
        if (!hands[hand]) {
            continue;
        }
        const RummyLibrary::HandScore& score = *hands[hand];
        Show(roundLabels, row, std::to_string(hand + 1));
        Show(playerLabels, row, std::to_string(score.ColumnScore(0)));
        Show(opponentLabels, row, std::to_string(score.ColumnScore(1)));
        // The third column is filled only in the three-player mode.
        if (mode == GameMode::ThreePlayers) {
            Show(greenLabels, row, std::to_string(score.ColumnScore(2)));
        }
        ++row;
        const auto& bonus = score.BonusPoints();
        // A bonus line needs the Persian mode and a free row, since the hand's own figures may
        // just have taken the last one.
        if (!persian || row >= rowCount) {
            continue;
        }
        // The bonus goes on a row of its own under the hand, and row++ steps past it. If hand 1
        // has a bonus it fills rows 0 and 1, and hand 2 starts at row 2.
        if (!bonus.empty() && bonus[0] > 0) {
            Show(roundLabels, row, "bonus");
            Show(playerLabels, row++, std::to_string(bonus[0]));
        } else if (bonus.size() > 1 && bonus[1] > 0) {
            Show(roundLabels, row, "bonus");
            Show(opponentLabels, row++, std::to_string(bonus[1]));
        }
    }
    // row is now the first free one, and the game bonus goes one further down, leaving a blank
    // line between. After two hands with a bonus each, row is 4 and the game bonus lands on index
    // 5. It is left out if that row does not exist.
    if (persian && board.Stage() == RummyLibrary::GameStage::GameOver && row + 1 < rowCount) {
        const std::string bonus = std::to_string(RummyLibrary::RummyBoard::kPersianGameBonus);
        Show(roundLabels, row + 1, "bonus");
        Show(scoreCard->Winner() == 0 ? playerLabels : opponentLabels, row + 1, bonus);
    }
    const auto& totals = board.PlayerScores();
    // Totals come from the board and are not summed from the rows, so they also cover hands that
    // no longer fit in the table.
    for (size_t i = 0; i < totals.size() && i < totalLabels.size(); ++i) {
        Show(totalLabels, i, std::to_string(totals[i]));
    }
}

void ScoreCardScene::ContinueTapped() {
    // A tap during the exit animation stops here; otherwise it would request a second
    // advertisement.
    if (Closing()) {
        return;
    }
    RequestInterstitial();
    Close(kContinued);
}

void ScoreCardScene::RequestInterstitial() {
    // Where no advertising service exists the request is skipped and the card closes as usual.
    if (Platform::AdService* ads = Platform::AdService::Shared()) {
        ads->RequestInterstitial();
    }
}

void ScoreCardScene::DismissAnimationDone() {
    // Raised for every way of closing, ahead of the base class's own last step.
    DialogDone.Invoke();
    Dialog::DismissAnimationDone();
}

}  // namespace Game
