// Saving: the stored game follows every change of the board, look-ahead copies share what they
// should and never save, a saved board of any mode reads back as the same classes and the same
// game, moves of every kind keep their kind, and a saved board the rules cannot use is refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/board_fixture.h"
#include "persistence/compression.h"
#include "persistence/stored_form.h"
#include "platform/core/key_value_store.h"
#include "rules/known_cards.h"
#include "rules/persian_hand.h"
#include "rules/score_card.h"

namespace RummyLibrary {

using Persistence::Compression;
using Persistence::StorageManager;
namespace Stored = Persistence::Stored;
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// Checks that a board and its stored game agree. One way is to compare the unpacked store with a
// fresh BoardToJson after each move; another is to read the game back through Reload and compare
// the two boards; a third is to store a damaged board and expect it to be refused. Text goes
// through BoardToJson and Compression::Zip on its way in and through UnZip on its way out. The
// store and StorageManager::SavedGame are shared state under one key, so the board saved last is
// the one that is read back.
std::string StoredText() {
    return Platform::KeyValueStore::Shared().GetString(StorageManager::kSavedGameKey);
}

// Text that cannot be unpacked becomes the word unreadable, which equals no board's JSON, so the
// comparison fails with a plain message.
std::string StoredJson() {
    return Compression::UnZip(StoredText()).text.value_or("unreadable");
}

// Builds a meld from new card objects, appended in the order given. The order matters for layoffs
// with jokers, and because the cards are copies, a move made from them relies on the board to find
// the hand's own.
RummyMeldPtr MeldOf(std::string_view cards, MeldType type = MeldType::Unknown) {
    auto meld = std::make_shared<RummyMeld>(type);
    for (const auto& card : CardCollection(cards)) {
        meld->AppendCard(card);
    }
    return meld;
}

using BoardSavingTest = BoardTest;

TEST_F(BoardSavingTest, EveryChangeIsSavedWithTheKnowledgeItRevealed) {
    Layout layout;
    layout.hands = {"5C,6C,7C,KD,2H", "9S,10S,QH"};
    layout.deck = "3S,4S";
    layout.discard = "9D";
    RummyBoardPtr board = Lay(layout);
    // Compares the store with the board as it stands after the move. The known cards are part of
    // the saved board, so a move that saved first and updated them afterwards would fail here.
    const auto expectSaved = [&](const char* step) {
        EXPECT_EQ(StoredJson(), StorageManager::BoardToJson(*board)) << step;
    };
    auto powerup = std::make_shared<PowerupMove>(PlayerId::One, PowerupType::Joker);
    powerup->card = std::make_shared<PlayingCard>(2, PlayingCardSuit::Jokers);
    board->ApplyMove(powerup);
    expectSaved("powerup");
    board->ApplyMove(board->GetPossibleDrawMoves()[0]);
    expectSaved("deck draw");
    // Undoing is a change too and has to be saved. It also returns the board to the draw, so that
    // another card can be drawn next.
    board->UndoDrawMove(board->DrawMove());
    expectSaved("undo");
    // Index 0 is the deck and index 1 the top of the discard pile, here the 9D.
    board->ApplyMove(board->GetPossibleDrawMoves()[1]);
    expectSaved("discard-pile draw");
    // The 9D was taken from the open pile, so it is known to be in this hand. The deck draw that
    // was undone has left no trace.
    EXPECT_EQ(Texts(*board->KnownCards()->PlayerHands()[0]), "9D");
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, MeldOf("5C,6C,7C")));
    expectSaved("meld");
    board->ApplyMove(
        std::make_shared<DiscardMove>(PlayerId::One, std::make_shared<PlayingCard>("KD")));
    expectSaved("discard");
    // The 9D has left the pile, so the KD is the only card known to lie there.
    EXPECT_EQ(Texts(*board->KnownCards()->DiscardPile()), "KD");
    // Seat 0 still holds cards, so the test sets the finished stage by hand before EndHand instead
    // of playing the hand out.
    board->SetStage(GameStage::HandOver);
    board->SetCurrentPlayer(PlayerId::None);
    board->EndHand();
    expectSaved("end of hand");
    board->StartNewHand();
    EXPECT_NE(StoredJson(), StorageManager::BoardToJson(*board));  // saved with the upturn
    board->DiscardUpturnCard();
    expectSaved("upturn");
    // Forfeiting ends the game, so both the stored text and the saved game held by StorageManager
    // have to go.
    board->ForfeitForPlayer(PlayerId::Two, true);
    EXPECT_EQ(StoredText(), "");
    EXPECT_FALSE(StorageManager::SavedGame());
}

TEST_F(BoardSavingTest, ALookAheadCopySharesTheDeckAndCardsButNeverSaves) {
    Layout layout;
    layout.hands = {"5C,6C,7C,KD", "9S,10S,QH"};
    layout.deck = "3S,4S";
    layout.discard = "9D,8H";
    layout.melds = {{PlayerId::Two, "2D,3D,4D"}};
    RummyBoardPtr board = Lay(layout);
    // A hand score and a win score are put in place first, so that the copy has some to carry
    // over.
    board->ScoreCard()->RecordHandScore(std::make_shared<HandScore>(2));
    board->ScoreCard()->SetWinScore(0);
    board->ApplyMove(board->GetPossibleDrawMoves()[1]);  // 8H from the pile
    // Taken after the last real move, this is the text that play on the copy must leave as it is.
    const std::string saved = StoredText();

    const RummyBoardPtr copy = board->LookAheadCopy();
    EXPECT_TRUE(copy->IsLookAhead());
    EXPECT_FALSE(board->IsLookAhead());
    EXPECT_EQ(copy->Config(), board->Config());
    // The deck is the same object on both boards, so a change made to it through the copy would
    // reach the real game.
    EXPECT_EQ(copy->Deck(), board->Deck());
    // The pile and the hands are new collections holding the same card objects. Cards can move
    // about on the copy without moving on the board.
    EXPECT_NE(copy->DiscardPile(), board->DiscardPile());
    EXPECT_EQ(copy->DiscardPile()->Cards(), board->DiscardPile()->Cards());
    for (size_t seat = 0; seat < 2; ++seat) {
        EXPECT_NE(copy->PlayerHands()[seat], board->PlayerHands()[seat]);
        EXPECT_EQ(copy->PlayerHands()[seat]->Cards(), board->PlayerHands()[seat]->Cards());
    }
    ASSERT_EQ(copy->Melds().size(), 1U);
    EXPECT_NE(copy->Melds()[0], board->Melds()[0]);
    // Melds go one step further and copy their cards as well. A joker's face is set on the card
    // itself, so a shared card would change on the real table too.
    EXPECT_NE(copy->Melds()[0]->Cards()[0], board->Melds()[0]->Cards()[0]);
    // The identifiers are kept, so a layoff that names its meld finds the matching one on either
    // board.
    EXPECT_EQ(copy->Melds()[0]->UniqueId(), board->Melds()[0]->UniqueId());
    EXPECT_EQ(copy->MeldPoints(), board->MeldPoints());
    EXPECT_EQ(copy->HandPoints(), board->HandPoints());
    EXPECT_EQ(copy->Stage(), GameStage::Meld);
    EXPECT_EQ(copy->DrawnCard(), board->DrawnCard());
    EXPECT_NE(copy->ScoreCard(), board->ScoreCard());
    EXPECT_EQ(copy->ScoreCard()->HandScores(), board->ScoreCard()->HandScores());
    EXPECT_EQ(copy->ScoreCard()->WinScore(), 0);
    EXPECT_NE(copy->KnownCards(), board->KnownCards());
    // The board knows that seat 0 took the 8H, but the copy starts with no known cards in that
    // hand.
    EXPECT_EQ(copy->KnownCards()->PlayerHands()[0]->Count(), 0);
    // The draw is not carried over as a move, although the stage and the drawn card are.
    EXPECT_EQ(copy->DrawMove(), nullptr);
    EXPECT_TRUE(copy->DrawMoves().empty());
    EXPECT_EQ(copy->MeldCount(), 0);
    EXPECT_EQ(copy->Players(), board->Players());
    ExpectSound(*copy);

    // Play on the copy changes neither the board nor the stored game.
    copy->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, MeldOf("5C,6C,7C")));
    copy->ApplyMove(
        std::make_shared<DiscardMove>(PlayerId::One, std::make_shared<PlayingCard>("KD")));
    // The hand still has its four cards and the 8H, and the pile still has only the 9D. The meld
    // and the discard of the KD happened on the copy alone.
    EXPECT_EQ(board->PlayerHands()[0]->Count(), 5);
    EXPECT_EQ(board->Melds().size(), 1U);
    EXPECT_EQ(board->DiscardPile()->Count(), 1);
    EXPECT_EQ(StoredText(), saved);
    // The saved game is still the real board and has not been replaced by the copy.
    EXPECT_EQ(StorageManager::SavedGame(), board);
}

TEST_F(BoardSavingTest, ASavedGameOfEveryModeReadsBackAsTheSameGame) {
    for (const GameMode mode : {GameMode::Regular, GameMode::ThreePlayers, GameMode::Speed,
                                GameMode::Partnership, GameMode::Persian, GameMode::DealerGambit}) {
        SCOPED_TRACE(EnumName(mode));
        RummyBoardPtr board = NewGame(mode);
        board->StartNewHand();
        // In this mode the deal stops for the dealer's choice of a power, which has to be made
        // before the upturn.
        if (mode == GameMode::DealerGambit) {
            board->ApplyMove(std::make_shared<DealerJokerMove>(board->Dealer(), JokerType::Double));
        }
        board->DiscardUpturnCard();
        board->GetPossibleDrawMoves();
        board->ApplyMove(board->GetPossibleDrawMoves()[0]);
        board->GetPossibleDrawMoves();
        // An explicit save takes in whatever asking for the draw moves has changed since the last
        // move was saved.
        board->SaveGame();
        const RummyBoardPtr read = Reload();
        ASSERT_TRUE(read);
        // A different object shows that the game was read from the store and not handed back from
        // memory.
        EXPECT_NE(read, board);
        // CompareBoards looks at contents, so the classes are checked separately here and for the
        // draw move and the hands below.
        EXPECT_EQ(typeid(*read), typeid(*board));
        EXPECT_TRUE(CompareBoards(*board, *read).empty())
            << ::testing::PrintToString(CompareBoards(*board, *read));
        EXPECT_EQ(typeid(*read->DrawMove()), typeid(DrawMove));
        for (const auto& hand : read->PlayerHands()) {
            // The check works in both directions: Persian games must have Persian hands, and the
            // other modes must not.
            EXPECT_EQ(mode == GameMode::Persian, dynamic_cast<PersianHand*>(hand.get()) != nullptr);
        }
        // References are not kept: the drawn card is a separate object with the same identity.
        const auto& drawn = read->DrawMove()->card;
        const auto& hand = *read->HandOf(read->DrawMove()->player);
        // IndexOfCard finds the card by identity although the object differs. The assertion stops
        // the test before a negative index could be used on the next line.
        ASSERT_GE(hand.IndexOfCard(drawn), 0);
        EXPECT_NE(hand[hand.IndexOfCard(drawn)], drawn);
        ExpectSound(*read);
    }
}

// These moves are written and read on their own, without a board, so the test needs no fixture.
TEST(StoredMovesTest, EveryMoveKindReadsBackAsItself) {
    auto deal =
        std::make_shared<DealMove>(*CardsOf("7H,8H"), PlayerId::Two, GameMode::DealerGambit);
    deal->dealerJoker = std::make_shared<PlayingCard>("0J");
    auto draw = std::make_shared<DrawMove>(PlayerId::One, DrawType::MeldDiscard,
                                           std::make_shared<PlayingCard>("7C"));
    // Optional fields are filled in here and on the other moves, so that the round trip covers
    // more than what the constructors set.
    draw->handCards->AppendCard(std::make_shared<PlayingCard>("9D"));
    draw->isSplitDiscard = true;
    draw->joker = std::make_shared<PlayingCard>("1J");
    auto meld = std::make_shared<MeldMove>(PlayerId::Three, MeldOf("5S,6S", MeldType::Layoff));
    meld->layoffId = 12;
    auto powerup = std::make_shared<PowerupMove>(PlayerId::One, PowerupType::Joker);
    powerup->card = std::make_shared<PlayingCard>("2J");
    // The moves are held by their base pointer, as the reader returns them, so the kind of each
    // move has to be recoverable from the text.
    const std::vector<MovePtr> moves = {
        deal,
        std::make_shared<UpturnMove>(std::make_shared<PlayingCard>("KS")),
        draw,
        meld,
        std::make_shared<DiscardMove>(PlayerId::Two, std::make_shared<PlayingCard>("QD")),
        std::make_shared<HandScoreMove>(std::make_shared<PlayingCard>("AS")),
        powerup,
        std::make_shared<DealerJokerMove>(PlayerId::Two, JokerType::DiscardSplit),
        std::make_shared<JokerBlockMove>(PlayerId::Two, std::make_shared<PlayingCard>("1J")),
    };
    for (const MovePtr& move : moves) {
        const std::string text = Stored::ToJson(move);
        const auto read = Stored::FromJson<MovePtr>(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(typeid(*read), typeid(*move)) << text;
        // Writing the read move again must give the same text, which shows that the values written
        // for its fields came back unchanged.
        EXPECT_EQ(Stored::ToJson(read), text);
    }
}

TEST_F(BoardSavingTest, AfterAReloadTheMeldsJokerRecordsAreTheirOwnCards) {
    Layout layout;
    layout.hands = {"0J,9H,1J,KD", "9S,10S,QH"};
    layout.deck = "3S,4S";
    layout.discard = "2D";
    layout.melds = {{PlayerId::Two, "5H,6H,7H"}, {PlayerId::Two, "9C,10C,JC"}};
    layout.stage = GameStage::Meld;
    RummyBoardPtr board = Lay(layout);
    // The 9H fits 5H,6H,7H only once the joker stands for the 8H, so this layoff leaves a joker
    // with a recorded place.
    auto placed = std::make_shared<MeldMove>(PlayerId::One, MeldOf("0J,9H", MeldType::Layoff));
    placed->layoffId = board->Melds()[0]->UniqueId();
    board->ApplyMove(placed);
    ASSERT_EQ(board->Melds()[0]->WildMaps().size(), 1U);
    // Laid alone on 9C,10C,JC, the joker could be the 8C or the QC. It stays unmapped, which gives
    // the second kind of joker record.
    auto waiting = std::make_shared<MeldMove>(PlayerId::One, MeldOf("1J", MeldType::Layoff));
    waiting->layoffId = board->Melds()[1]->UniqueId();
    board->ApplyMove(waiting);
    ASSERT_EQ(board->Melds()[1]->UnmappedJokers().Count(), 1);

    const RummyBoardPtr read = Reload();
    ASSERT_TRUE(read);
    EXPECT_TRUE(CompareBoards(*board, *read).empty());
    const RummyMeld& first = *read->Melds()[0];
    ASSERT_EQ(first.WildMaps().size(), 1U);
    // The record and the meld must point to one object. Read back as two equal cards, a change to
    // one would not show in the other, so reading has to join them again.
    EXPECT_EQ(first.WildMaps()[0].card, first[first.IndexOfCard(first.WildMaps()[0].card)]);
    const RummyMeld& second = *read->Melds()[1];
    EXPECT_EQ(second.UnmappedJokers()[0], second[second.IndexOfCard(second.UnmappedJokers()[0])]);
    ExpectSound(*read);
}

// Each case breaks one thing on a sound board, stores it and expects no game to be read. The score
// case leaves one column for two players.
TEST_F(BoardSavingTest, ASavedBoardTheRulesCannotUseIsNotRead) {
    using Change = std::function<void(RummyBoard&)>;
    const std::vector<std::pair<const char*, Change>> cases = {
        {"no score card", [](RummyBoard& board) { board.SetScoreCard(nullptr); }},
        {"no known cards", [](RummyBoard& board) { board.SetKnownCards(nullptr); }},
        {"score columns", [](RummyBoard& board) { board.ScoreCard()->SetPlayerScores({0}); }},
        {"a hand of another mode",
         [](RummyBoard& board) {
             // PlayerHands is copied, changed and set back, so a regular board ends up with one
             // Persian hand.
             auto hands = board.PlayerHands();
             hands[0] = std::make_shared<PersianHand>();
             board.SetPlayerHands(hands);
         }},
        {"a meld's joker record",
         [](RummyBoard& board) {
             auto meld = std::make_shared<RummyMeld>(MeldType::Rank);
             CardCollection waiting;
             // The joker 9J is recorded as waiting in a meld that has no cards, so the record
             // names a card the meld does not hold.
             waiting.Cards().push_back(std::make_shared<PlayingCard>(9, PlayingCardSuit::Jokers));
             meld->SetUnmappedJokers(std::move(waiting));
             board.SetMelds({meld});
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        RummyBoardPtr board = NewGame(GameMode::Regular);
        board->StartNewHand();
        board->DiscardUpturnCard();
        // The board has to pass before the change, so that the failure after it can only come from
        // the change.
        ASSERT_TRUE(CheckBoardStructure(*board).empty());
        change(*board);
        EXPECT_FALSE(CheckBoardStructure(*board).empty());
        // The text is written straight into the store, so the damaged board reaches the reader in
        // a form that unpacks properly and has to be refused for its contents.
        Platform::KeyValueStore::Shared().SetString(
            StorageManager::kSavedGameKey, Compression::Zip(StorageManager::BoardToJson(*board)));
        // Clearing the log makes sure that the message found below belongs to this case and not to
        // the one before.
        log.Sink().Clear();
        // StorageManager holds the saved board in memory, so a restart is needed before SavedGame
        // has to read the store.
        Restart();
        EXPECT_EQ(StorageManager::SavedGame(), nullptr);
        // A null result alone could also mean that nothing was stored. The message shows that a
        // game was found and turned down.
        EXPECT_TRUE(log->ContainsFragment("The saved game makes no sense"));
    }
}

TEST_F(BoardSavingTest, APersianPowerupJokerSurvivesAReload) {
    RummyBoardPtr board = NewGame(GameMode::Persian);
    board->StartNewHand();
    board->DiscardUpturnCard();
    // The test does not fix who deals, so it asks the board whose turn it is.
    auto powerup = std::make_shared<PowerupMove>(board->CurrentPlayer(), PowerupType::Joker);
    powerup->card = std::make_shared<PlayingCard>(4, PlayingCardSuit::Jokers);
    // No further save is asked for, so the reload depends on the powerup move having stored the
    // extra joker itself.
    board->ApplyMove(powerup);
    const RummyBoardPtr read = Reload();
    ASSERT_TRUE(read);
    EXPECT_TRUE(CompareBoards(*board, *read).empty());
}

}  // namespace
}  // namespace RummyLibrary
