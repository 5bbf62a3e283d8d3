// The storage manager: start-up over the store, the key layout, values keeping their kinds across
// a restart, settings and flags, the event queues, and bad stored values at start-up.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "computer/autoplay.h"
#include "persistence/compression.h"
#include "persistence/storage_fixture.h"
#include "persistence/stored_form.h"
#include "platform/core/base64.h"
#include "platform/core/random.h"
#include "rules/persian_board.h"
#include "rules/persian_hand.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_hand.h"
#include "rules/score_card.h"

namespace {

using Persistence::Compression;
using Persistence::StorageManager;
using Progression::AppEvent;
using Progression::GameEvent;
using Progression::SessionEvent;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::MeldType;
using RummyLibrary::PersianBoard;
using RummyLibrary::PersianHand;
using RummyLibrary::PersianMeld;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyBoard;
using RummyLibrary::RummyConfiguration;
using RummyLibrary::StatisticType;
namespace Stored = Persistence::Stored;
using Progression::UnlockEvent;

using Platform::LogLevel;
using Stored::Dictionary;
using Stored::Value;

// The fixture gives a test a fresh store but no manager, so a test can put stored values in place
// before StartUp loads them. The table-driven tests below also call SetUp and TearDown by hand
// around each case; gtest still calls both once itself, so they must bear being run again.
class StorageManagerTest : public StorageFixture {};

TEST_F(StorageManagerTest, StartUpOnAnEmptyStoreGivesEmptyStateAndAnnouncesItself) {
    // The observer has to be added before StartUp, because the announcement is posted while the
    // manager is being created. It captures these locals by reference and is registered under the
    // fixture's address, which is what lets TearDown remove it once the locals are gone.
    const void* sender = nullptr;
    int announcements = 0;
    Platform::NotificationManager::AddObserver(StorageManager::InitializedNotification, this,
                                               [&](const Platform::Notification& notification) {
                                                   sender = notification.Sender();
                                                   ++announcements;
                                               });

    StorageManager& storage = StartUp();
    EXPECT_EQ(StorageManager::s_sharedManager, &storage);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(sender, &storage);
    EXPECT_EQ(StorageManager::SavedGame(), nullptr);
    EXPECT_FALSE(StorageManager::LocalValue("coinBalance"));
    EXPECT_TRUE(StorageManager::PendingGameEvents().empty());
    EXPECT_TRUE(StorageManager::PendingInventoryEvents().empty());
    EXPECT_TRUE(log->Entries().empty());

    // A second manager stays inert: no load, no announcement, the first one stays shared.
    StorageManager second;
    EXPECT_FALSE(second.IsShared());
    EXPECT_EQ(StorageManager::s_sharedManager, &storage);
    EXPECT_EQ(announcements, 1);
}

TEST_F(StorageManagerTest, WritesEachKeyInItsStoredForm) {
    // Editing and writing are separate steps for the app state: StatisticsObject hands out the
    // dictionary held in memory, and the store sees the change only at StatisticsUpdated.
    // SetLocalValue, further down, writes the settings at once.
    StartUp();
    // Creating a nested dictionary writes nothing.
    StorageManager::StatisticsObject().Set("StatisticType.GameCount.Easy", "3");
    EXPECT_FALSE(Store().HasKey(StorageManager::kAppStateKey));
    StorageManager::StatisticsUpdated();
    EXPECT_EQ(Store().GetString(StorageManager::kAppStateKey),
              R"({"$type":"Stored.Dictionary, Persistence","statistics":)"
              R"({"$type":"Stored.Dictionary, Persistence","StatisticType.GameCount.Easy":"3"}})");

    StorageManager::SetLocalValue("coinBalance", Value(int64_t{250}));
    EXPECT_EQ(Store().GetString(StorageManager::kSettingsKey),
              R"({"$type":"Stored.Dictionary, Persistence","coinBalance":250})");
    // Passing nullopt removes the entry. GetString falls back to its second argument when a key is
    // absent, so the default "unwritten" makes the check below fail if the key was dropped or
    // never stored.
    StorageManager::SetLocalValue("coinBalance", std::nullopt);
    EXPECT_FALSE(StorageManager::LocalValue("coinBalance"));
    EXPECT_EQ(Store().GetString(StorageManager::kSettingsKey, "unwritten"), "");

    // An unlock goes to the inventory queue, so the game queue's key must show no event while the
    // inventory key holds the list. Each record carries its class in "$type", which is how a later
    // start knows what to rebuild.
    StorageManager::AddAppEvent(std::make_shared<UnlockEvent>(RummyLibrary::UnlockType::Theme2));
    EXPECT_EQ(Store().GetString(StorageManager::kPendingGameEventsKey, "unwritten"), "");
    EXPECT_EQ(Store().GetString(StorageManager::kPendingInventoryEventsKey),
              R"({"$type":"Stored.List, Persistence","$values":[{"$type":"UnlockEvent, )"
              R"(Progression","properties":{"$type":"Stored.Dictionary, Persistence",)"
              R"("type":"Unlock","unlock":6}}]})");
    StorageManager::ClearPendingInventoryEvents();
    EXPECT_EQ(Store().GetString(StorageManager::kPendingInventoryEventsKey, "unwritten"), "");
}

TEST_F(StorageManagerTest, ValuesKeepTheirKindsAcrossARestart) {
    StartUp();
    // Two dictionaries deep, so the comparison after the restart covers nesting below the first
    // level as well.
    Dictionary nested{{"inner", Dictionary{{"x", int32_t{1}}}}};
    StorageManager::SetLocalValue("int32", Value(int32_t{-7}));
    // 1 << 40 is 1,099,511,627,776, far beyond 32 bits, so a reader that narrowed integers would
    // fail here while the -7 above still passed.
    StorageManager::SetLocalValue("int64", Value(int64_t{1} << 40));
    StorageManager::SetLocalValue("bool", Value(true));
    // The bytes C3 A9 are one accented letter in UTF-8; they must come back as the same two bytes,
    // neither escaped nor re-encoded.
    StorageManager::SetLocalValue("text", Value("Guest12345 \xC3\xA9"));
    StorageManager::SetLocalValue("nested", Value(nested));
    // These two calls change the app state in memory only. Without AppStateUpdated the restart
    // would load a store that knows neither the unlock nor the pending list entry.
    StorageManager::UnlocksObject().Set("Expert", true);
    StorageManager::PlayfabObject().ListEntry("Unlocks").push_back(Value("Expert.Id"));
    StorageManager::AppStateUpdated();

    Restart();
    EXPECT_EQ(StorageManager::LocalValue("int32")->AsInteger(), -7);
    EXPECT_EQ(StorageManager::LocalValue("int64")->AsInteger(), int64_t{1} << 40);
    EXPECT_EQ(StorageManager::LocalValue("bool")->AsBool(), true);
    EXPECT_EQ(*StorageManager::LocalValue("text")->AsText(), "Guest12345 \xC3\xA9");
    const auto readNested = StorageManager::LocalValue("nested");
    // A value of another kind gives a null pointer here, so this has to be an ASSERT: the next
    // line dereferences the result.
    ASSERT_NE(readNested->AsDictionary(), nullptr);
    EXPECT_EQ(*readNested->AsDictionary(), nested);
    EXPECT_EQ(StorageManager::UnlocksObject().Find("Expert")->AsBool(), true);
    const Value* unlocks = StorageManager::PlayfabObject().Find("Unlocks");
    ASSERT_NE(unlocks->AsList(), nullptr);
    EXPECT_EQ(*unlocks->AsList(), Stored::List{Value("Expert.Id")});
}

TEST_F(StorageManagerTest, FlagsAreTrueOnlyWhenSetTrue) {
    StartUp();
    EXPECT_FALSE(StorageManager::LocalFlag("GameScene.GameIntroDisplayed"));
    // Setting a flag to false stores an entry rather than removing it. LocalFlag answers false
    // both for that and for a flag never set; telling them apart takes a look into the dictionary
    // kept under kFlagsEntry.
    StorageManager::SetLocalFlag("GameScene.GameIntroDisplayed", false);
    EXPECT_FALSE(StorageManager::LocalFlag("GameScene.GameIntroDisplayed"));
    const auto flags = StorageManager::LocalValue(StorageManager::kFlagsEntry);
    ASSERT_TRUE(flags && flags->AsDictionary());
    EXPECT_TRUE(flags->AsDictionary()->Contains("GameScene.GameIntroDisplayed"));

    StorageManager::SetLocalFlag("GameScene.GameIntroDisplayed", true);
    StorageManager::SetLocalFlag("GameScene.PersianIntroDisplayed", true);
    // No update call is needed before this restart, since SetLocalFlag writes the settings itself.
    Restart();
    EXPECT_TRUE(StorageManager::LocalFlag("GameScene.GameIntroDisplayed"));
    EXPECT_TRUE(StorageManager::LocalFlag("GameScene.PersianIntroDisplayed"));

    // A flags entry of another kind reads as no flags and is replaced by the next flag.
    StorageManager::SetLocalValue(StorageManager::kFlagsEntry, Value("True"));
    EXPECT_FALSE(StorageManager::LocalFlag("GameScene.GameIntroDisplayed"));
    StorageManager::SetLocalFlag("MainMenu.DisplayedSlotFTUE", true);
    EXPECT_TRUE(StorageManager::LocalFlag("MainMenu.DisplayedSlotFTUE"));
    // The replacement dictionary starts from nothing, so the flag set to true earlier in the test
    // is gone and not merged back.
    EXPECT_FALSE(StorageManager::LocalFlag("GameScene.GameIntroDisplayed"));
}

TEST_F(StorageManagerTest, LocalValuesBeforeStartUpAnswerNothingAndIgnoreWrites) {
    // With no manager yet the write is dropped, not queued: neither the value nor the settings key
    // appears. StatisticsObject has to hand out a dictionary to edit and has none to give, so it
    // throws instead of ignoring the call.
    StorageManager::SetLocalValue("coinBalance", Value(5));
    EXPECT_FALSE(StorageManager::LocalValue("coinBalance"));
    EXPECT_FALSE(StorageManager::LocalFlag("anything"));
    EXPECT_FALSE(Store().HasKey(StorageManager::kSettingsKey));
    EXPECT_THROW(StorageManager::StatisticsObject(), std::logic_error);
}

TEST_F(StorageManagerTest, EventQueuesSplitByTypeAndComeBackAsTheirKinds) {
    StartUp();
    // Added in the order game, unlock, session. The game and session events share one queue and
    // keep their order there, at 0 and 1, although the unlock that went to the other queue came
    // between them.
    StorageManager::AddAppEvent(
        std::make_shared<GameEvent>(RummyLibrary::GameMode::Persian, RummyLibrary::Difficulty::Hard,
                                    RummyLibrary::StatisticType::Victory, 3));
    StorageManager::AddAppEvent(std::make_shared<UnlockEvent>(RummyLibrary::UnlockType::Speed));
    StorageManager::AddAppEvent(
        std::make_shared<SessionEvent>(4, *Platform::DateTime::FromParts(2024, 3, 1, 15, 4, 5)));

    Restart();
    const auto& games = StorageManager::PendingGameEvents();
    ASSERT_EQ(games.size(), 2u);
    // The queue holds pointers to the base class, so the cast checks that the restart rebuilt the
    // right class; it gives null for another one, and the ASSERT stops before the fields are read.
    const auto* game = dynamic_cast<const GameEvent*>(games[0].get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Key(), "Persian-Hard-Victory");
    EXPECT_EQ(game->Value(), 3);
    const auto* session = dynamic_cast<const SessionEvent*>(games[1].get());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Count(), 4);
    EXPECT_EQ(session->Date(), *Platform::DateTime::FromParts(2024, 3, 1, 15, 4, 5));
    ASSERT_EQ(StorageManager::PendingInventoryEvents().size(), 1u);
    EXPECT_NE(dynamic_cast<const UnlockEvent*>(StorageManager::PendingInventoryEvents()[0].get()),
              nullptr);

    // Removal logs each event and leaves the store as it was.
    const std::string storedGames = Store().GetString(StorageManager::kPendingGameEventsKey);
    // The predicate names the events to remove, not those to keep, and runs over both queues: the
    // game and the unlock go, the session stays. As the stored text is untouched, a restart before
    // the next write of the queue would load the removed events again.
    StorageManager::RemoveAppEvents(
        [](const AppEvent& appEvent) { return appEvent.Type() != SessionEvent::TYPE; });
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Removing app event: Game"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Removing app event: Unlock"));
    EXPECT_FALSE(log->Contains("Removing app event: Session"));
    EXPECT_EQ(StorageManager::PendingGameEvents().size(), 1u);
    EXPECT_TRUE(StorageManager::PendingInventoryEvents().empty());
    EXPECT_EQ(Store().GetString(StorageManager::kPendingGameEventsKey), storedGames);
}

TEST_F(StorageManagerTest, AQueueStoredAsNullIsFixedUpOnFirstUse) {
    // The text "null" is readable JSON, so start-up accepts it without a word. The warning comes
    // when PendingGameEvents is first asked for, which is why the log is checked before and after
    // that call; the inventory queue was neither stored as null nor used.
    Store().SetString(StorageManager::kPendingGameEventsKey, "null");
    StartUp();
    EXPECT_FALSE(log->Contains(LogLevel::Warning, "Have to fix up pending Game Events"));
    EXPECT_TRUE(StorageManager::PendingGameEvents().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Have to fix up pending Game Events"));
    EXPECT_FALSE(log->Contains(LogLevel::Warning, "Have to fix up pending Inventory Events"));
}

TEST_F(StorageManagerTest, SavingAFinishedGameClearsTheSavedGame) {
    StartUp();
    // Put in after StartUp on purpose: the manager has already loaded, so this text is not read as
    // a game, and only SaveGame can be what replaces it.
    Store().SetString(StorageManager::kSavedGameKey, "stale");
    auto board = std::make_shared<RummyLibrary::RummyBoard>();
    board->SetStage(RummyLibrary::GameStage::GameOver);
    StorageManager::SaveGame(board);
    EXPECT_EQ(StorageManager::SavedGame(), nullptr);
    EXPECT_EQ(Store().GetString(StorageManager::kSavedGameKey, "unwritten"), "");
}

// Builds a two-seat Regular game in the middle of a hand, which the load check accepts and the
// cases below then damage. The 13 spades are all different, since a face in play twice is refused:
// three go to each seat, one to the discard pile, and six stay in the deck.
std::shared_ptr<RummyLibrary::RummyBoard> DealtBoard() {
    using namespace RummyLibrary;
    auto board =
        std::make_shared<RummyBoard>(std::make_shared<RummyConfiguration>(GameMode::Regular));
    auto deck = std::make_shared<CardLibrary::CardCollection>();
    for (int rank = 1; rank <= 13; ++rank) {
        deck->AppendCard(
            std::make_shared<CardLibrary::PlayingCard>(rank, CardLibrary::PlayingCardSuit::Spades));
    }
    for (int i = 0; i < 3; ++i) {
        board->PlayerHands()[0]->AppendCard(deck->DealCard());
        board->PlayerHands()[1]->AppendCard(deck->DealCard());
    }
    board->DiscardPile()->AppendCard(deck->DealCard());
    board->SetDeck(deck);
    board->SetStage(GameStage::MeldDiscard);
    board->SetCurrentPlayer(PlayerId::One);
    // Seat 0 took a card from deep in the pile and must meld it.
    board->SetDrawnCard(board->PlayerHands()[0]->GetLastCard());
    board->SetMeldCard(board->PlayerHands()[0]->GetLastCard());
    // Must follow the dealing, because the stored hand points are compared with the cards in the
    // hands and a board where they disagree is refused at load.
    board->RefreshHandPoints();
    return board;
}

TEST_F(StorageManagerTest, TheSavedGameIsTheLiveBoardAndComesBackWithTheSameCards) {
    StartUp();
    const auto board = DealtBoard();
    StorageManager::SaveGame(board);
    // Compares pointers: the manager keeps the very board it was given, so later changes to that
    // board show through SavedGame without another save. What the store holds is the packed text
    // from the time of the save.
    EXPECT_EQ(StorageManager::SavedGame(), board);
    const auto unpacked = Compression::UnZip(Store().GetString(StorageManager::kSavedGameKey));
    ASSERT_TRUE(unpacked.text);
    // rfind with position 0 looks at the start of the text only, so this is a prefix test that
    // does not scan the whole game.
    EXPECT_EQ(unpacked.text->rfind(R"({"$type":"RummyLibrary.RummyBoard, RummyLibrary",)", 0), 0u);

    Restart();
    const auto read = StorageManager::SavedGame();
    ASSERT_NE(read, nullptr);
    // The first board is still held by this test, so its address cannot have been reused, and a
    // different pointer proves that the game was rebuilt from the store.
    EXPECT_NE(read, board);
    EXPECT_EQ(read->Stage(), RummyLibrary::GameStage::MeldDiscard);
    EXPECT_EQ(read->Config()->Variant(), RummyLibrary::GameMode::Regular);
    ASSERT_EQ(read->PlayerHands().size(), 2u);
    for (size_t seat = 0; seat < 2; ++seat) {
        const auto& hand = read->PlayerHands()[seat]->Cards();
        const auto& original = board->PlayerHands()[seat]->Cards();
        ASSERT_EQ(hand.size(), original.size());
        for (size_t i = 0; i < hand.size(); ++i) {
            EXPECT_TRUE(hand[i]->Equals(*original[i]));
            EXPECT_EQ(hand[i]->Rank(), original[i]->Rank());
        }
    }
    // The card held in the hand and as the drawn card comes back as two equal objects.
    ASSERT_NE(read->DrawnCard(), nullptr);
    EXPECT_TRUE(read->DrawnCard()->Equals(*read->PlayerHands()[0]->GetLastCard()));
    EXPECT_NE(read->DrawnCard(), read->PlayerHands()[0]->GetLastCard());
    // Comparing the full stored form covers the fields that are not checked one by one above.
    EXPECT_EQ(StorageManager::BoardToJson(*read), StorageManager::BoardToJson(*board));
}

TEST_F(StorageManagerTest, ASavedPersianGameComesBackWithItsOwnClasses) {
    using namespace RummyLibrary;
    StartUp();
    auto config = std::make_shared<RummyConfiguration>(GameMode::Persian);
    auto board = std::make_shared<PersianBoard>(config);
    board->StartNewHand();
    board->DiscardUpturnCard();
    // A meld on the table, laid by seat 1 with three cards of one rank taken from the deck.
    auto meld = std::make_shared<PersianMeld>(MeldType::Rank);
    // The deal is not seeded, so the rank with three cards left in the deck has to be searched
    // for. Each round drops what the previous rank gave: with two aces and three twos in the deck,
    // rank 1 ends at two cards, then rank 2 clears them and takes its three.
    for (int32_t rank = 1; meld->Count() < 3; ++rank) {
        meld->RemoveAllCards();
        for (const auto& card : board->Deck()->Cards()) {
            if (card->Rank() == rank && card->Suit() != CardLibrary::PlayingCardSuit::Jokers &&
                meld->Count() < 3) {
                meld->AppendCard(card);
            }
        }
    }
    // The cards leave the deck only now, because the search above was iterating over it. They must
    // leave it, or they would be in play twice and the board would be refused when loaded.
    for (const auto& card : *meld) {
        board->Deck()->RemoveCard(card);
        card->SetGroup(2);
    }
    meld->SetPlayer(PlayerId::Two);
    meld->SetVariant(GameMode::Persian);
    meld->SortMeld();
    board->SetMelds({meld});
    board->RefreshMeldPoints();
    StorageManager::SaveGame(board);

    Restart();
    const auto read = StorageManager::SavedGame();
    ASSERT_NE(read, nullptr);
    // typeid compares the exact class of the object behind the pointer, so a plain RummyBoard
    // holding the same data would fail; the hands and the meld are checked in the same way.
    EXPECT_EQ(typeid(*read), typeid(PersianBoard));
    ASSERT_EQ(read->PlayerHands().size(), 4u);
    for (const auto& hand : read->PlayerHands()) {
        EXPECT_EQ(typeid(*hand), typeid(PersianHand));
        // Still the seven cards dealt, as the meld was taken from the deck and not from a hand.
        EXPECT_EQ(hand->Count(), 7);
    }
    ASSERT_EQ(read->Melds().size(), 1u);
    EXPECT_EQ(typeid(*read->Melds()[0]), typeid(PersianMeld));
    EXPECT_EQ(StorageManager::BoardToJson(*read), StorageManager::BoardToJson(*board));
}

// Each case makes one change to the board from DealtBoard, stores it as a saved game and expects
// start-up to refuse it. A new rule in the load check should get its own entry here.
TEST_F(StorageManagerTest, ASavedBoardThatMakesNoSenseIsNotUsed) {
    using Change = std::function<void(RummyLibrary::RummyBoard&)>;
    const std::vector<std::pair<const char*, Change>> cases = {
        {"a card in play twice",
         [](auto& board) { board.Deck()->AppendCard(board.PlayerHands()[1]->Cards()[0]); }},
        {"a hand too many",
         [](auto& board) {
             // Works on a copy of the list and sets it back, giving a third hand to a game that
             // has two seats.
             auto hands = board.PlayerHands();
             hands.push_back(std::make_shared<RummyLibrary::RummyHand>());
             board.SetPlayerHands(hands);
         }},
        {"seats that do not fit the mode", [](auto& board) { board.Config()->playerCount = 3; }},
        {"no configuration", [](auto& board) { board.SetConfig(nullptr); }},
        {"a seat outside the game",
         [](auto& board) { board.SetCurrentPlayer(RummyLibrary::PlayerId::Four); }},
        {"an absent card", [](auto& board) { board.PlayerHands()[0]->Cards().push_back(nullptr); }},
        {"a card with no face of the game",
         [](auto& board) { board.PlayerHands()[0]->Cards()[0]->SetRank(14); }},
        {"a joker of an unknown identity",
         [](auto& board) {
             board.Deck()->AppendCard(std::make_shared<CardLibrary::PlayingCard>(
                 5, CardLibrary::PlayingCardSuit::Jokers));
         }},
        {"a missing discard pile", [](auto& board) { board.SetDiscardPile(nullptr); }},
        {"no seat to move in the middle of a hand",
         [](auto& board) { board.SetCurrentPlayer(RummyLibrary::PlayerId::None); }},
        {"a stage the seat to move is not in",
         [](auto& board) { board.SetStage(RummyLibrary::GameStage::Deal); }},
        {"a finished game",
         [](auto& board) {
             // The stage and the missing seat to move agree with each other here, so it is being
             // finished that rules the board out. SaveGame clears the key for such a game instead
             // of storing it.
             board.SetStage(RummyLibrary::GameStage::GameOver);
             board.SetCurrentPlayer(RummyLibrary::PlayerId::None);
         }},
        {"winner 2 of two columns", [](auto& board) { board.ScoreCard()->SetWinner(2); }},
        {"winner 1000", [](auto& board) { board.ScoreCard()->SetWinner(1000); }},
        {"a winner while the game goes on", [](auto& board) { board.ScoreCard()->SetWinner(0); }},
        {"a forfeit while the game goes on",
         [](auto& board) { board.ScoreCard()->SetIsForfeit(true); }},
        {"a win score near 2^31",
         [](auto& board) { board.ScoreCard()->SetWinScore(INT32_MAX - 1); }},
        {"a win score of another mode", [](auto& board) { board.ScoreCard()->SetWinScore(0); }},
        {"a total near 2^31",
         [](auto& board) {
             // Eleven more points would overflow a 32-bit total, so the number has to be refused
             // before the game adds to it.
             board.ScoreCard()->SetPlayerScores({INT32_MAX - 10, 0});
         }},
        {"a total just past what a game reaches",
         [](auto& board) {
             // One past the limit: -1'000'000 is accepted, as the test of the edges below shows,
             // and -1'000'001 is not.
             board.ScoreCard()->SetPlayerScores({0, -1'000'001});
         }},
        {"hands counted without their records",
         [](auto& board) { board.ScoreCard()->SetHandCount(3); }},
        {"a hand record of three columns",
         [](auto& board) {
             board.ScoreCard()->RecordHandScore(std::make_shared<RummyLibrary::HandScore>(3));
         }},
        {"a duplicated card face",
         [](auto& board) {
             // A second object with the same face, whereas the first case in the list puts the
             // very same object in two places.
             const auto& card = board.PlayerHands()[1]->Cards()[0];
             board.Deck()->AppendCard(
                 std::make_shared<CardLibrary::PlayingCard>(card->Rank(), card->Suit()));
         }},
        {"200 extra cards in a hand",
         [](auto& board) {
             // The ranks run from 1 to 13 and start again, so i = 12 gives 13 and i = 13 gives 1.
             // No single card has an impossible face; it is the number of cards and their repeats
             // that make no sense.
             for (int i = 0; i < 200; ++i) {
                 board.PlayerHands()[1]->AppendCard(std::make_shared<CardLibrary::PlayingCard>(
                     i % 13 + 1, CardLibrary::PlayingCardSuit::Clubs));
             }
         }},
        {"hand points that are not the hand's",
         [](auto& board) {
             board.SetHandPoints({1'000'000'000, 0});
         }},
        {"a hand card with a table group",
         [](auto& board) { board.PlayerHands()[1]->Cards()[0]->SetGroup(2); }},
        {"a meld count near 2^31", [](auto& board) { board.SetMeldCount(INT32_MAX); }},
        {"a negative joker count", [](auto& board) { board.SetJokerCount(-1); }},
        {"a meld numbered at 2^31 - 1",
         [](auto& board) {
             // The three cards are dealt from the deck so that none is in play twice, and they get
             // their group, order, seat and points like a meld on the table. The number is the
             // oddity: INT32_MAX + 1 does not fit, so no meld could be numbered after it.
             auto meld = std::make_shared<RummyLibrary::RummyMeld>();
             for (int i = 0; i < 3; ++i) {
                 auto card = board.Deck()->DealCard();
                 card->SetGroup(1);
                 meld->AppendCard(card);
             }
             meld->SortMeld();
             meld->SetUniqueId(INT32_MAX);
             meld->SetPlayer(RummyLibrary::PlayerId::One);
             board.SetMelds({meld});
             board.RefreshMeldPoints();
         }},
    };
    {
        // The board the cases change is itself sound.
        const auto board = DealtBoard();
        // Without this check the cases could all pass for the wrong reason, namely that DealtBoard
        // itself is refused. The text goes straight into the store because there is no manager yet
        // to save through.
        Store().SetString(StorageManager::kSavedGameKey,
                          Compression::Zip(StorageManager::BoardToJson(*board)));
        StartUp();
        ASSERT_NE(StorageManager::SavedGame(), nullptr);
        // Drops the manager, which the next StartUp depends on: it creates the new manager before
        // letting go of the old one, and a manager created while another is shared stays inert and
        // loads nothing.
        TearDown();
    }
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        SetUp();
        // The log capture lives as long as the test, not the case, so without clearing it the
        // count of one exception below would include those of earlier cases.
        log.Sink().Clear();
        const auto board = DealtBoard();
        change(*board);
        Store().SetString(StorageManager::kSavedGameKey,
                          Compression::Zip(StorageManager::BoardToJson(*board)));
        StartUp();
        EXPECT_EQ(StorageManager::SavedGame(), nullptr);
        EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
        EXPECT_TRUE(log->ContainsFragment("The saved game makes no sense"));
        TearDown();
    }
}

// Stored numbers at the edges of what the check lets through are played to the end without an
// overflow (UBSan watches the arithmetic).
TEST_F(StorageManagerTest, SavedNumbersAtTheEdgesOfWhatIsAcceptedPlayToTheEnd) {
    using namespace RummyLibrary;
    using Change = std::function<void(RummyBoard&)>;
    struct Case {
        const char* name;
        GameMode mode;
        Change change;
    };
    // These values lie just inside the limits that the previous test steps over. Being loaded is
    // not enough here; the game must also be playable from them.
    const Case cases[] = {
        {"totals at the largest a game reaches", GameMode::Regular,
         [](RummyBoard& board) {
             board.ScoreCard()->SetPlayerScores({1'000'000, -1'000'000});
         }},
        {"counters at their largest", GameMode::Regular,
         [](RummyBoard& board) {
             board.SetMeldCount(1'000'000);
             board.SetJokerCount(1'000'000);
             board.ScoreCard()->SetPlayerScores({499, 499});
         }},
        {"a Persian winner after the first hand", GameMode::Persian,
         [](RummyBoard& board) {
             // A Persian game seats four but scores in two columns, so the record has two entries.
             // Column 1 leads by 600 to 0 before the second hand begins.
             auto first = std::make_shared<HandScore>(2);
             first->meldPoints = {0, 600};
             board.ScoreCard()->RecordHandScore(first);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartUp();
        // A fixed seed makes the deal and the moves the same in each run, so a failure can be
        // repeated.
        Platform::Random::SeedShared(5);
        auto config = std::make_shared<RummyConfiguration>(c.mode);
        config->SetType(GameType::Single);
        const RummyBoardPtr board = CreateBoard(config);
        c.change(*board);
        // Saving goes through the manager, so StartUp has to come first, and the change has to be
        // made before this line for the restarted game to contain it.
        board->SaveGame();

        Restart();
        const RummyBoardPtr read = StorageManager::SavedGame();
        ASSERT_NE(read, nullptr);
        read->ResumeGame();
        AutoPlay play(read, Difficulty::Medium);
        // The step limit turns a game that never finishes into a failed check below instead of a
        // test that hangs.
        for (int step = 0; step < 20000 && !play.IsOver(); ++step) {
            play.ApplyCurrentStage();
        }
        EXPECT_TRUE(play.IsOver());
        TearDown();
    }
}

// Stored text that cannot be read gives the empty value and a logged exception; start-up always
// completes and the stored text stays until the next write replaces it.
struct CorruptCase {
    // The name appears in the failure trace; the text is what goes under the key as it stands, so
    // a saved game must already be packed.
    const char* name;
    const char* key;
    std::string text;
};

// Packs the text as a real saved game is packed, so that unpacking succeeds and the case fails
// later, at the JSON or at the class it names.
std::string Packed(std::string_view json) {
    return Compression::Zip(json);
}

std::vector<CorruptCase> CorruptCases() {
    // Encoded below as proper Base64, so the failure comes from decompressing and not from the
    // Base64 step, which has its own case.
    const std::vector<std::uint8_t> badStream = {0x05, 'a', 'b'};
    return {
        {"app state not JSON", StorageManager::kAppStateKey, "{\"$type\":"},
        {"app state foreign tag", StorageManager::kAppStateKey,
         R"({"$type":"System.Collections.Hashtable, mscorlib","a":1})"},
        {"app state of the wrong kind", StorageManager::kAppStateKey,
         R"({"$type":"Stored.List, Persistence","$values":[]})"},
        {"app state truncated", StorageManager::kAppStateKey,
         R"({"$type":"Stored.Dictionary, Persistence","statistics":{"$type":"Stored.Dic)"},
        {"settings not JSON", StorageManager::kSettingsKey, "coinBalance=5"},
        {"settings with a foreign nested tag", StorageManager::kSettingsKey,
         R"({"$type":"Stored.Dictionary, Persistence","a":{"$type":"Evil.Type, Evil"}})"},
        {"saved game not Base64", StorageManager::kSavedGameKey, "not base64!"},
        {"saved game malformed LZF", StorageManager::kSavedGameKey,
         Platform::Base64::Encode(badStream)},
        {"saved game not JSON", StorageManager::kSavedGameKey, Packed("{not json}")},
        {"saved game foreign tag", StorageManager::kSavedGameKey,
         Packed(R"({"$type":"System.IO.FileInfo, mscorlib"})")},
        {"saved game that is a card", StorageManager::kSavedGameKey,
         Packed(R"({"$type":"CardLibrary.PlayingCard, CardLibrary"})")},
        {"saved game null", StorageManager::kSavedGameKey, Packed("null")},
        {"game events foreign tag", StorageManager::kPendingGameEventsKey,
         R"({"$type":"Stored.List, Persistence","$values":[{"$type":"Evil, Evil"}]})"},
        {"game events with a null record", StorageManager::kPendingGameEventsKey,
         R"({"$type":"Stored.List, Persistence","$values":[null]})"},
        {"inventory events of the abstract class", StorageManager::kPendingInventoryEventsKey,
         R"({"$type":"Stored.List, Persistence","$values":[{"$type":"AppEvent, Progression"}]})"},
    };
}

TEST_F(StorageManagerTest, UnreadableStoredValuesStartEmptyWithALoggedException) {
    for (const CorruptCase& c : CorruptCases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        log.Sink().Clear();
        Store().SetString(c.key, c.text);
        // Sets the count back to 0 for this case and must come before StartUp, which posts the
        // announcement. TearDown removes the observer again, so registrations do not pile up from
        // case to case.
        Observe(StorageManager::InitializedNotification);

        StartUp();
        EXPECT_EQ(Posts(StorageManager::InitializedNotification), 1);
        // Exactly one, also for a saved game stored as "null": unlike an event queue stored that
        // way, it counts as unreadable.
        EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
        EXPECT_EQ(StorageManager::SavedGame(), nullptr);
        EXPECT_TRUE(StorageManager::StatisticsObject().Empty());
        // "a" is the entry around the foreign nested tag in one of the settings cases. One
        // unreadable part inside drops the whole settings value, and not just the entry that holds
        // it.
        EXPECT_FALSE(StorageManager::LocalValue("a"));
        EXPECT_TRUE(StorageManager::PendingGameEvents().empty());
        EXPECT_TRUE(StorageManager::PendingInventoryEvents().empty());
        EXPECT_EQ(Store().GetString(c.key), c.text);
        TearDown();
    }
}

TEST_F(StorageManagerTest, AnAppStateEntryOfAnotherKindIsReplacedByAnEmptyDictionary) {
    // This text is readable as a whole and just one entry has the wrong kind, so the damage stays
    // within that entry: the statistics start empty with a logged message, while the unlock stored
    // next to them survives.
    Store().SetString(StorageManager::kAppStateKey,
                      R"({"$type":"Stored.Dictionary, Persistence","statistics":"broken",)"
                      R"("unlocks":{"$type":"Stored.Dictionary, Persistence","Speed":true}})");
    StartUp();
    EXPECT_TRUE(StorageManager::StatisticsObject().Empty());
    EXPECT_TRUE(log->ContainsFragment("\"statistics\" is not a dictionary"));
    EXPECT_TRUE(StorageManager::UnlocksObject().Contains("Speed"));
}

}  // namespace
