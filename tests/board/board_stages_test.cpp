// The board's stages and turns: a new game per game type, the deal order and the dealer rotation,
// the transitions of one hand from the deal to the next deal, the end-of-hand conditions, the
// user's own arrangement of the hand, and forfeits.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "cards/deck.h"
#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "platform/core/key_value_store.h"
#include "rules/game_modes.h"
#include "rules/known_cards.h"
#include "rules/score_card.h"

namespace RummyLibrary {

using Persistence::SettingsAccessLayer;
using Persistence::StatisticsAccessLayer;
using Persistence::StorageManager;
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;

using BoardStagesTest = BoardTest;

// Goes through six modes and checks the state before any card is dealt: no dealer, nobody to move,
// and the user in seat 0 with computers in the others.
TEST_F(BoardStagesTest, ANewGameFitsItsTypeAndMode) {
    for (const GameMode mode : {GameMode::Regular, GameMode::ThreePlayers, GameMode::Speed,
                                GameMode::Partnership, GameMode::Persian, GameMode::DealerGambit}) {
        RummyBoardPtr board = NewGame(mode);
        const auto seats = static_cast<size_t>(PlayerCountOf(mode));
        EXPECT_EQ(board->Stage(), GameStage::Deal);
        EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
        EXPECT_EQ(board->Dealer(), PlayerId::None);
        EXPECT_EQ(board->PlayerHands().size(), seats);
        // The seats are indexed right below, so a wrong count has to stop the test rather than
        // read past the end.
        ASSERT_EQ(board->Players().size(), seats);
        EXPECT_EQ(board->Players()[0].name, "Me");
        EXPECT_EQ(board->Players()[0].type, PlayerType::User);
        for (size_t seat = 1; seat < seats; ++seat) {
            EXPECT_EQ(board->Players()[seat].name, "Computer");
            EXPECT_EQ(board->Players()[seat].type, PlayerType::Computer);
        }
        // Score columns are counted separately from seats, since partners share one: Partnership
        // has four seats but two columns.
        EXPECT_EQ(board->PlayerScores().size(), static_cast<size_t>(ScoreColumnCountOf(mode)));
        EXPECT_EQ(board->ScoreCard()->WinScore(), mode == GameMode::Speed ? 0 : 500);
        EXPECT_EQ(board->KnownCards()->PlayerHands().size(), seats);
        EXPECT_EQ(board->JokerType(), JokerType::Wild);
        EXPECT_TRUE(board->CanRecordExperience());
        // Persian games run on their own board class, and no other mode may get it.
        EXPECT_EQ(dynamic_cast<PersianBoard*>(board.get()) != nullptr, mode == GameMode::Persian);
    }
}

// The tutorial settings are read while the game is created, so they are stored before NewGame is
// called.
TEST_F(BoardStagesTest, ATutorialTakesItsSettings) {
    SettingsAccessLayer::UpdateFTUEDifficulty(Difficulty::Hard);
    SettingsAccessLayer::UpdateFTUEUserScore(420);
    SettingsAccessLayer::UpdateFTUEOpponentScore(90);
    RummyBoardPtr regular = NewGame(GameMode::Regular, GameType::Tutorial);
    EXPECT_EQ(regular->Config()->Difficulty(), Difficulty::Hard);
    // Creating the tutorial also writes the difficulty to the key-value store, where Hard is 2.
    // The fallback of -1 makes a missing entry fail the check.
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(RummyConfiguration::kDifficultyKey, -1), 2);
    EXPECT_EQ(regular->PlayerScores(), (std::vector<int32_t>{420, 90}));
    // Only the Regular tutorial starts from the preset scores.
    EXPECT_EQ(NewGame(GameMode::Speed, GameType::Tutorial)->PlayerScores(),
              (std::vector<int32_t>{0, 0}));
    // The preset scores are still stored at this point, but an ordinary Regular game has to ignore
    // them and start from zero.
    EXPECT_EQ(NewGame(GameMode::Regular)->PlayerScores(), (std::vector<int32_t>{0, 0}));
}

// Uses a deck in known order to follow each card from the deck to a seat, then turns up the first
// discard and checks who plays first.
TEST_F(BoardStagesTest, SeatsReceiveCardsFromTheTopStartingAfterTheDealer) {
    RummyBoardPtr board = NewGame(GameMode::Regular);
    board->SetDealer(PlayerId::One);  // the next hand is dealt by seat 1
    const auto deck = CardLibrary::Deck::NewStandardDeck(1);
    // The order is copied because dealing removes cards from this same deck object, which the
    // board keeps using afterwards.
    const CardCollection::CardList order = deck->Cards();
    const auto deal = board->StartHandWithDeck(deck, false);
    EXPECT_EQ(board->Dealer(), PlayerId::Two);
    EXPECT_EQ(deal->dealer, PlayerId::Two);
    EXPECT_EQ(deal->handCount, 13);
    // The deal reports all 52 cards in their order before dealing, while the board's own deck is
    // down to 26.
    EXPECT_EQ(deal->deck->Cards(), order);
    // Seat 0 gets the first, third, ... cards from the top; seat 1 the others, in dealing order.
    CardCollection first;
    CardCollection second;
    for (size_t k = 0; k < 26; ++k) {
        (k % 2 == 0 ? first : second).AppendCard(order[order.size() - 1 - k]);
    }
    // The user's hand is sorted by suit and rank when it is dealt, but seat 1 keeps its cards in
    // dealing order. The expected cards for seat 0 therefore need sorting before the comparison.
    first.Sort(CardLibrary::CardSort::SuitRank);
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), Texts(first));
    EXPECT_EQ(Texts(*board->PlayerHands()[1]), Texts(second));
    EXPECT_EQ(board->Deck()->Count(), 26);
    EXPECT_EQ(board->Deck(), deck);
    EXPECT_EQ(board->Stage(), GameStage::UpTurn);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
    // The stored points of a hand must already match its cards after the deal, before any move has
    // been made.
    EXPECT_EQ(board->HandPoints()[0], board->ComputeDeadwoodForCards(*board->PlayerHands()[0]));
    // Dealing reveals nothing, so all 52 cards still count as unseen until the upturn.
    EXPECT_EQ(board->KnownCards()->CardsLeft()->Count(), 52);

    // Taken before the upturn, since that call moves the card. The later check on the pile
    // compares pointers, so the same card object has to arrive there.
    const PlayingCardPtr top = board->Deck()->GetLastCard();
    const auto upturn = board->DiscardUpturnCard();
    EXPECT_TRUE(upturn->card->Equals(*top));
    EXPECT_EQ(board->DiscardPile()->GetLastCard(), top);
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::One);  // seat 0 plays first
    EXPECT_EQ(board->KnownCards()->DiscardPile()->Count(), 1);
    ExpectSound(*board);
}

// The first dealer is drawn at random, and each later hand moves the deal on by one seat. With
// three seats the third hand after the first is back at the first dealer.
TEST_F(BoardStagesTest, TheDealerIsRandomFirstThenTheNextSeat) {
    std::set<PlayerId> firstDealers;
    for (int32_t game = 0; game < 24; ++game) {
        RummyBoardPtr board = NewGame(GameMode::ThreePlayers);
        board->StartNewHand();
        const PlayerId first = board->Dealer();
        firstDealers.insert(first);
        for (int32_t hand = 1; hand <= 3; ++hand) {
            board->StartNewHand();
            // If seat 2 dealt first, the next hand belongs to (2 + 1) % 3 = 0.
            EXPECT_EQ(static_cast<int32_t>(board->Dealer()),
                      (static_cast<int32_t>(first) + hand) % 3);
        }
    }
    // All three seats should turn up as first dealer. If they are equally likely, 24 games miss
    // one of them in roughly 0.02 percent of runs.
    EXPECT_EQ(firstDealers.size(), 3U);
}

// Plays a short hand for two seats from the first draw through scoring to the next deal. The last
// card listed in the deck and in the discard pile is the top one, so 4S and 9D are drawn first.
TEST_F(BoardStagesTest, OneHandGoesThroughItsStages) {
    Layout layout;
    layout.hands = {"5C,6C,7C,KD", "2S,9H,JH"};
    layout.deck = "3S,4S";
    layout.discard = "8D,9D";
    layout.stage = GameStage::Draw;
    layout.current = PlayerId::One;
    RummyBoardPtr board = Lay(layout);

    // A deep draw: must meld the drawn card before anything else.
    const auto draws = board->GetPossibleDrawMoves();
    ASSERT_EQ(draws.size(), 2U);  // the deck and the top discard; 8D fits nothing
    // The first of the possible moves takes the top card of the deck, the second the top of the
    // discard pile.
    board->ApplyMove(draws[0]);
    EXPECT_EQ(board->Stage(), GameStage::Meld);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::One);
    // Undoing must bring back both the stage and the drawn card at its old place, so that the deck
    // reads 3S,4S again with 4S on top.
    board->UndoDrawMove(board->DrawMove());
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    EXPECT_EQ(Texts(*board->Deck()), "3S,4S");

    auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
    for (const auto& card : CardCollection("5C,6C,7C")) {
        meld->AppendCard(card);
    }
    // The moves are asked for again, because the earlier list belongs to the turn as it was before
    // the undo.
    board->ApplyMove(board->GetPossibleDrawMoves()[1]);  // 9D from the top of the pile
    EXPECT_EQ(board->Stage(), GameStage::Meld);
    // Melding does not end the turn. The seat stays in Meld until it discards, and after the king
    // it still holds 9D.
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
    EXPECT_EQ(board->Stage(), GameStage::Meld);
    board->ApplyMove(
        std::make_shared<DiscardMove>(PlayerId::One, std::make_shared<PlayingCard>("KD")));
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::Two);
    ExpectSound(*board);

    board->ApplyMove(board->GetPossibleDrawMoves()[0]);  // 4S from the deck
    board->ApplyMove(
        std::make_shared<DiscardMove>(PlayerId::Two, std::make_shared<PlayingCard>("JH")));
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::One);    // wraps to seat 0
    board->ApplyMove(board->GetPossibleDrawMoves()[0]);  // 3S, the deck is now empty
    // Seat 0 still has 9D after this discard, so the hand ends because of the empty deck and not
    // because of an empty hand. The meld from its earlier turn does not count for this one.
    board->ApplyMove(
        std::make_shared<DiscardMove>(PlayerId::One, std::make_shared<PlayingCard>("3S")));
    // No card left in the deck and nothing melded this turn: the hand is over.
    EXPECT_EQ(board->Stage(), GameStage::HandOver);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
    ExpectSound(*board);

    board->EndHand();
    EXPECT_EQ(board->Stage(), GameStage::Deal);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
    EXPECT_EQ(board->ScoreCard()->HandCount(), 1);
    // The finished hand's cards stay on the table until the next deal.
    EXPECT_EQ(board->Melds().size(), 1U);
    // The new deal is what clears the old melds. Code that shows the finished hand can rely on
    // them up to this call.
    board->StartNewHand();
    EXPECT_TRUE(board->Melds().empty());
    EXPECT_EQ(board->Stage(), GameStage::UpTurn);
    ExpectSound(*board);
}

// Each case makes one discard of KS and checks whether play goes on. An empty hand ends it at
// once; an empty deck ends it unless the seat has melded in the same turn.
TEST_F(BoardStagesTest, TheHandEndsWhenAHandIsEmptyOrTheDeckRunsOut) {
    struct Case {
        const char* name;
        std::string deck;
        std::string hand;
        bool meldFirst;
        GameStage after;
    };
    // In the third case five cards less a meld of three and the discard leave QH. The deck is
    // empty, but the meld keeps the hand going and seat 1 is next to draw.
    const Case cases[] = {
        {"the last card discarded", "2D,3D", "KS", false, GameStage::HandOver},
        {"empty deck, nothing melded", "", "KS,QH", false, GameStage::HandOver},
        {"empty deck, melded this turn", "", "5C,6C,7C,KS,QH", true, GameStage::Draw},
        {"cards left in the deck", "2D", "KS,QH", false, GameStage::Draw},
    };
    for (const Case& c : cases) {
        Layout layout;
        layout.hands = {c.hand, "2S,9H,JH"};
        layout.deck = c.deck;
        layout.discard = "8D";
        // Starting in Meld puts seat 0 after its draw, so no card is taken and the deck stays as
        // the case gives it.
        layout.stage = GameStage::Meld;
        RummyBoardPtr board = Lay(layout);
        if (c.meldFirst) {
            auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
            for (const auto& card : CardCollection("5C,6C,7C")) {
                meld->AppendCard(card);
            }
            board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
        }
        board->ApplyMove(
            std::make_shared<DiscardMove>(PlayerId::One, std::make_shared<PlayingCard>("KS")));
        EXPECT_EQ(board->Stage(), c.after) << c.name;
        // When the hand is over nobody is to move; otherwise the turn has to pass to seat 1.
        EXPECT_EQ(board->CurrentPlayer(),
                  c.after == GameStage::HandOver ? PlayerId::None : PlayerId::Two)
            << c.name;
    }
}

// Seat 0 melds its last three cards and has nothing left to discard. The deck still holds a card,
// so it is the empty hand that ends play, without waiting for a discard.
TEST_F(BoardStagesTest, AMeldThatEmptiesTheHandEndsItAtOnce) {
    Layout layout;
    layout.hands = {"5C,6C,7C", "2S,9H,JH"};
    layout.deck = "2D";
    layout.discard = "8D";
    layout.stage = GameStage::Meld;
    RummyBoardPtr board = Lay(layout);
    auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
    for (const auto& card : CardCollection("5C,6C,7C")) {
        meld->AppendCard(card);
    }
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
    EXPECT_EQ(board->Stage(), GameStage::HandOver);
    EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
}

// Follows the flag that says the user has arranged the hand. While it is set, drawn cards go to
// the end; once the user's order is the sorted one again, the next draw goes back to automatic
// sorting.
TEST_F(BoardStagesTest, TheUsersOwnOrderHoldsUntilTheHandIsSortedAgain) {
    Layout layout;
    layout.hands = {"2C,3C,4D", "2S,9H,JH"};
    layout.deck = "KH,5S,AC";
    layout.discard = "8D";
    RummyBoardPtr board = Lay(layout);
    // A reference to the board's hand, so the later checks see each change without fetching it
    // again.
    const auto& hand = *board->PlayerHands()[0];
    board->MoveCardToIndex(PlayerId::One, hand[0], 0);  // already there: nothing happens
    EXPECT_FALSE(board->PlayerSort());
    // The index is the place the card has after the move: taking 2C out leaves 3C,4D, and
    // inserting it at 2 puts it last.
    board->MoveCardToIndex(PlayerId::One, hand[0], 2);
    EXPECT_TRUE(board->PlayerSort());
    EXPECT_EQ(Texts(hand), "3C,4D,2C");

    board->ApplyMove(board->GetPossibleDrawMoves()[0]);  // AC
    // The drawn ace is appended after 2C, which leaves the user's order untouched.
    EXPECT_EQ(Texts(hand), "3C,4D,2C,AC");
    board->ApplyMove(std::make_shared<DiscardMove>(PlayerId::One, hand[3]));
    // The discard passed the turn to seat 1. Setting the player back skips that seat's turn, so
    // seat 0 can draw again.
    board->SetCurrentPlayer(PlayerId::One);
    // Arranged back into suit-then-rank order by hand: the next draw sorts again.
    board->MoveCardToIndex(PlayerId::One, hand[2], 0);
    EXPECT_EQ(Texts(hand), "2C,3C,4D");
    // Moving the card does not clear the flag, even though the hand is now in sorted order. The
    // check takes place at the next draw.
    EXPECT_TRUE(board->PlayerSort());
    board->ApplyMove(board->GetPossibleDrawMoves()[0]);  // 5S
    EXPECT_FALSE(board->PlayerSort());
    EXPECT_EQ(Texts(hand), "2C,3C,4D,5S");
}

// Lets each side give up a running game in turn. The other side wins, the saved game is removed,
// and no experience is earned, not even by the user when the opponent forfeits.
TEST_F(BoardStagesTest, AForfeitEndsTheGameForTheOtherSide) {
    for (const PlayerId seat : {PlayerId::One, PlayerId::Two}) {
        RummyBoardPtr board = NewGame(GameMode::Regular);
        board->StartNewHand();
        board->DiscardUpturnCard();
        // The game has to be saved at this point, or the later check that the save is gone would
        // prove nothing.
        EXPECT_TRUE(StorageManager::SavedGame());
        board->ForfeitForPlayer(seat, false);
        EXPECT_EQ(board->Winner(), seat == PlayerId::One ? 1 : 0);
        EXPECT_TRUE(board->ScoreCard()->IsForfeit());
        EXPECT_EQ(board->Stage(), GameStage::GameOver);
        EXPECT_EQ(board->CurrentPlayer(), PlayerId::None);
        EXPECT_FALSE(board->CanRecordExperience());
        EXPECT_FALSE(StorageManager::SavedGame());
        EXPECT_EQ(board->RecordExperience(), 0);
    }
    // Both forfeits count as games played, but just the one by seat 0 is a loss for the user.
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::GameCount,
                                                  Difficulty::Easy),
              2);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::Loss,
                                                  Difficulty::Easy),
              1);
    EXPECT_EQ(StatisticsAccessLayer::GetExperience(), 0);
}

// Checks who controls the seat to move, including the state before the first deal, when no seat is
// current and the type is None.
TEST_F(BoardStagesTest, TheSeatToMoveNamesItsController) {
    RummyBoardPtr board = NewGame(GameMode::Partnership);
    EXPECT_EQ(board->CurrentPlayerType(), PlayerType::None);
    board->SetCurrentPlayer(PlayerId::One);
    EXPECT_EQ(board->CurrentPlayerType(), PlayerType::User);
    board->SetCurrentPlayer(PlayerId::Four);
    EXPECT_EQ(board->CurrentPlayerType(), PlayerType::Computer);
    // The order of seats is a circle, so the last of the four seats is followed by the first.
    EXPECT_EQ(board->NextSeat(PlayerId::Four), PlayerId::One);
}

}  // namespace
}  // namespace RummyLibrary
