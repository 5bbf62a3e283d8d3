/*
 * Tells the player that a hand is over, how it ended and what it scored. Open reads everything
 * from the board once and builds the notice, which keeps no reference to the board afterwards.
 * Start then sets a timer going, and the timer and the button both close the notice with the same
 * result. NotificationDone follows when the exit animation ends.
 */
#include "game/round_over_notification.h"

#include <string>

#include "effects/screen_helpers.h"
#include "game/alert_layout.h"
#include "rules/score_card.h"

namespace Game {
namespace {

using Platform::Element;

constexpr Platform::Vec2 kPanelSize{1080, 560};
constexpr float kChipWidth = 280;
constexpr float kChipGap = 24;

const Effects::TextStyle kName{.size = 28, .color = Platform::Color::White(), .wrap = false};
const Effects::TextStyle kScore{.size = 44,
                                .color = Platform::Color::White(),
                                .font = Platform::FontStyle::Bold,
                                .wrap = false};

// Who ended the hand: the seat whose hand is empty, if any.
std::string HowItEnded(const RummyLibrary::RummyBoard& board) {
    const auto& hands = board.PlayerHands();
    const auto& players = board.Players();
    // Stops at the shorter of the two lists, so a seat always has both a hand and a name. The
    // first seat found with an empty hand is named; a null hand is passed over and does not count
    // as empty.
    for (size_t seat = 0; seat < hands.size() && seat < players.size(); ++seat) {
        if (hands[seat] && hands[seat]->Count() == 0) {
            // Seat 0 is the player reading the notice, hence "You".
            return seat == 0 ? "You went out!" : players[seat].name + " went out.";
        }
    }
    return "No one could go on: the hand ends here.";
}

std::string Signed(int64_t points) {
    // std::to_string already writes the minus sign, so only gains need a sign added: 15 gives
    // "+15", 0 gives "0" and -20 gives "-20".
    return (points > 0 ? "+" : "") + std::to_string(points);
}

// One chip per score column: the column's name over what the hand scored for it.
void ShowHandScores(Element& panel, const RummyLibrary::RummyBoard& board, float y) {
    const auto& scoreCard = board.ScoreCard();
    // With no score card, no hands or a null last hand there is nothing to show, and the notice
    // appears without chips.
    if (!scoreCard || scoreCard->HandScores().empty() || !scoreCard->HandScores().back()) {
        return;
    }
    const RummyLibrary::HandScore& hand = *scoreCard->HandScores().back();
    const size_t columns = board.PlayerScores().size();
    // The row is centred on x 0. Three columns take 3 * 280 + 2 * 24 = 888 units, so the first
    // chip's centre is at -444 + 140 = -304 and the next ones, 304 apart, are at 0 and 304. The
    // test for zero columns keeps the unsigned subtraction from wrapping round.
    const float width = kChipWidth * static_cast<float>(columns) +
                        kChipGap * static_cast<float>(columns > 0 ? columns - 1 : 0);
    float x = -width / 2 + kChipWidth / 2;
    for (size_t column = 0; column < columns; ++column) {
        Element& chip = Effects::Panel(panel, "Column", Effects::PanelStyle::Dark,
                                       {kChipWidth, 130}, {x, y, 0});
        // A column beyond the list of players still gets its chip and score, with an empty name.
        const std::string name =
            column < board.Players().size() ? board.Players()[column].name : "";
        Effects::Label(chip, name, kName, {0, 32, 0}, {kChipWidth - 30, 40});
        Effects::Label(chip, Signed(hand.ColumnScore(column)), kScore, {0, -20, 0},
                       {kChipWidth - 30, 56});
        x += kChipWidth + kChipGap;
    }
}

}  // namespace

RoundOverNotification& RoundOverNotification::Open(Element& opener,
                                                   const RummyLibrary::RummyBoard& board) {
    auto& notice = Effects::OpenDialog<RoundOverNotification>(opener, kPanelSize);
    // The hand just ended is already counted, so the count serves as its number. Without a score
    // card the title falls back to hand 0.
    const int32_t hand = board.ScoreCard() ? board.ScoreCard()->HandCount() : 0;
    Element& body = LayOutAlert(notice, {"Hand " + std::to_string(hand) + " over", ""},
                                {{"Done", "Scores", Effects::ButtonStyle::Primary,
                                  [&notice] { notice.DoneButtonTapped(); }}},
                                kPanelSize);
    Effects::Label(body, HowItEnded(board),
                   {.size = 36, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold},
                   {0, 80, 0}, {kPanelSize.x - 140, 50});
    ShowHandScores(body, board, -35);
    return notice;
}

void RoundOverNotification::Start() {
    StartRoutine(LeaveLater());
}

Platform::Routine RoundOverNotification::LeaveLater() {
    // The timer starts along with the entrance, so the entrance's time is added to leave the full
    // kShowSeconds after it.
    co_await Platform::WaitSeconds(Effects::Pop::bumpSpeed + kShowSeconds);
    Close(kDone);
}

void RoundOverNotification::DoneButtonTapped() {
    Close(kDone);
}

void RoundOverNotification::DismissAnimationDone() {
    // The timer, the button and the back key all arrive here, so this is the one place where the
    // opener is told.
    NotificationDone.Invoke();
    Dialog::DismissAnimationDone();
}

}  // namespace Game
