/*
 * Runs game screens in a headless host and checks, as moves are presented, that the views on the
 * table agree with the board behind them. Restart builds the storage and the host, then OpenScreen
 * loads a mode's scene and subscribes CheckTable to the completed moves. CheckTable gathers what
 * TableProblems and the stored game check report in `problems`, which the tests read and
 * PlayToGameOver stops at. DescribeTable instead turns the visible table into text, so that two
 * tables can be compared. The constructor resets the shared state, such as the key-value store,
 * the random generator and the meld ids, so that tests do not depend on each other.
 */
#include "game_table_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "cards/enums.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/stored_game_check.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "platform/scene/scene_manager.h"
#include "rules/board_invariants.h"
#include "rules/rummy_meld.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/player_info.h"

using CardLibrary::CardCollection;
using CardLibrary::CardState;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::PlayerType;

namespace {

// Simulated time per step, 30 steps to the second.
constexpr double kFrameTime = 1.0 / 30;
// How far a card may stand from its place on either axis, in the fan's local units: a card placed
// at x 100 passes at 100.5 and is reported at 100.6.
constexpr float kTolerance = 0.5f;

std::string Ids(const std::vector<Table::CardController*>& views) {
    std::string text;
    for (const Table::CardController* view : views) {
        text += view->Card()->ToShortString() + " ";
    }
    return text;
}

// Whether the card at a place of a fan shows its face.
using SideRule = std::function<bool(size_t index)>;

// For fans whose cards all lie on the same side; the index is ignored.
SideRule Always(bool faceUp) {
    return [faceUp](size_t) { return faceUp; };
}

// The views of `fan` hold exactly the cards of `cards`, in that order when `ordered`, each on its
// place in the fan and on the side the rule asks for.
void CheckFan(const std::string& where, const Table::CardFanController& fan,
              const CardCollection& cards, bool ordered, const SideRule& faceUp,
              std::vector<std::string>& problems) {
    const std::vector<Table::CardController*> views = fan.Cards();
    // Without equal counts the cards cannot be paired by index, so one problem listing both sides
    // replaces a string of misleading ones.
    if (static_cast<int32_t>(views.size()) != cards.Count()) {
        problems.push_back(where + ": " + std::to_string(views.size()) + " views (" + Ids(views) +
                           ") for " + std::to_string(cards.Count()) + " cards (" +
                           cards.ToShortString() + ")");
        return;
    }
    for (size_t index = 0; index < views.size(); ++index) {
        const Table::CardController& view = *views[index];
        // In an unordered fan the view's card is looked up among the board's cards, so its place
        // does not matter, only that it belongs there.
        const auto& card = ordered ? cards.GetCardAtIndex(static_cast<int32_t>(index))
                                   : RummyLibrary::RummyBoard::ResolveCard(cards, view.Card());
        if (card == nullptr || card->UniqueId() != view.Card()->UniqueId()) {
            problems.push_back(where + ": view " + std::to_string(index) + " shows " +
                               view.Card()->ToShortString() + ", the board has " +
                               cards.ToShortString());
            // The checks below compare the view with its own card on the board, and here there is
            // no such pair.
            continue;
        }
        // The view needs a card object of its own. The board can be several moves ahead of the
        // presentation, and a shared card would change on the table before its move is shown.
        if (card.get() == view.Card().get()) {
            problems.push_back(where + ": a view holds the board's own card " +
                               card->ToShortString());
        }
        const bool up = view.Card()->CurrentState() == CardState::FaceUp;
        const bool wanted = faceUp(index);
        if (up != wanted) {
            problems.push_back(where + ": " + card->ToShortString() + " shows its " +
                               (up ? "face" : "back"));
        }
        // The ids already match, so this finds a copy whose rank or suit differs from the board's.
        // A face-down view is let off, since its face is not seen.
        if (up && (view.Card()->Rank() != card->Rank() || view.Card()->Suit() != card->Suit())) {
            problems.push_back(where + ": " + card->ToShortString() + " shows the face " +
                               view.Card()->ToShortString());
        }
        // The fan itself says where the card at this index belongs, so the check follows its
        // layout without repeating it. Depth is not compared.
        const Platform::Vec3 at = view.GetElement().LocalPosition();
        const Platform::Vec3 place = fan.positionForCardAtIndex(static_cast<int32_t>(index));
        if (std::abs(at.x - place.x) > kTolerance || std::abs(at.y - place.y) > kTolerance) {
            problems.push_back(where + ": " + card->ToShortString() + " stands at (" +
                               std::to_string(at.x) + ", " + std::to_string(at.y) +
                               "), its place is (" + std::to_string(place.x) + ", " +
                               std::to_string(place.y) + ")");
        }
    }
}

}  // namespace

// Returns every mismatch found instead of stopping at the first; an empty list means the table
// agrees. The view and the board must stand at the same move, which CheckTable makes sure of.
// `expectedViews` adds up the cards along the way for the total near the end.
std::vector<std::string> TableProblems(const Table::GameView& view,
                                       const RummyLibrary::RummyBoard& board) {
    std::vector<std::string> problems;
    size_t expectedViews = 0;
    // While the dealer is being chosen the user's cards lie face down too.
    const bool choosing = board.Stage() == GameStage::DealerSelect;
    for (size_t seat = 0; seat < board.PlayerHands().size(); ++seat) {
        const bool user = board.Players()[seat].type == PlayerType::User;
        CheckFan("hand " + std::to_string(seat), *view.PlayerHands()[seat],
                 *board.PlayerHands()[seat], true, Always(user && !choosing), problems);
        expectedViews += static_cast<size_t>(board.PlayerHands()[seat]->Count());
    }
    CheckFan("stock", *view.DeckFan(), *board.Deck(), true, Always(false), problems);
    CheckFan("discard pile", *view.DrawDiscardFan(), *board.DiscardPile(), true, Always(true),
             problems);
    expectedViews += static_cast<size_t>(board.Deck()->Count() + board.DiscardPile()->Count());
    if (board.Config()->Variant() == GameMode::DealerGambit) {
        // The set-aside joker face up, a card blocking it face down.
        if (const auto* dealer = view.dealerFanController.Get(); dealer != nullptr) {
            CheckFan(
                "dealer joker", *dealer, *board.DealerJoker(), true,
                [](size_t index) { return index == 0; }, problems);
        }
        // Counted whether or not the fan is set, so joker cards that have no view leave the total
        // below short.
        expectedViews += static_cast<size_t>(board.DealerJoker()->Count());
    }
    // Every meld of the board on one meld view, on the table of the seat that laid it.
    size_t meldViews = 0;
    // The loop over the board's melds finds missing views but would pass over a leftover view
    // whose meld is gone; comparing the counts catches that one.
    for (const auto& table : view.MeldTables()) {
        meldViews += table->MeldViews().size();
    }
    if (meldViews != board.Melds().size()) {
        problems.push_back(std::to_string(meldViews) + " meld views for " +
                           std::to_string(board.Melds().size()) + " melds");
    }
    for (const auto& meld : board.Melds()) {
        // A meld with a negative player is looked for on the table of seat 0: -1 becomes 0, while
        // 2 stays 2.
        const Table::MeldTableView* table =
            view.MeldTableForSeat(std::max(0, static_cast<int32_t>(meld->Player())));
        const Table::MeldView* meldView = table->MeldViewFor(meld->UniqueId());
        if (meldView == nullptr) {
            problems.push_back("meld " + meld->ToShortString() + " is not on its seat's table");
            continue;
        }
        // The same rule as for cards: the view keeps its own meld, so that the board can move
        // ahead without changing the picture.
        if (meldView->Meld().get() == meld.get()) {
            problems.push_back("a meld view shows the board's own meld");
        }
        // The order is left free, because a meld view may arrange the cards differently from the
        // board.
        CheckFan("meld " + meld->ToShortString(), *meldView->cardFan, *meld, false, Always(true),
                 problems);
        expectedViews += static_cast<size_t>(meld->Count());
    }
    // Counts the card views anywhere below the game view, which finds strays that belong to no
    // fan. Views waiting to be destroyed are still in the tree but no longer count.
    size_t views = 0;
    for (const Table::CardController* card :
         view.GetElement().GetComponentsInChildren<Table::CardController>(true)) {
        views += card->GetElement().IsPendingDestroy() ? 0 : 1;
    }
    if (views != expectedViews) {
        problems.push_back(std::to_string(views) + " card views on the table for " +
                           std::to_string(expectedViews) + " cards");
    }
    // The panels.
    for (size_t seat = 0; seat < board.Players().size(); ++seat) {
        const Table::PlayerInfo& panel = *view.PlayerInfos()[seat];
        // Scores are kept by column, so the seat is mapped first; the meld and hand points further
        // down are indexed by seat directly.
        const auto column = static_cast<size_t>(view.ScoreColumnOf(static_cast<int32_t>(seat)));
        const int32_t score = board.PlayerScores()[column];
        // Both the number and the label's text are compared, which catches a panel that took the
        // new score without updating its label.
        if (panel.Score() != score || panel.scoreLabel->GetText() != std::to_string(score)) {
            problems.push_back("panel " + std::to_string(seat) + " shows the score " +
                               panel.scoreLabel->GetText() + ", the board has " +
                               std::to_string(score));
        }
        if (panel.Meld() != board.MeldPoints()[seat] ||
            panel.Deadwood() != board.HandPoints()[seat]) {
            problems.push_back("panel " + std::to_string(seat) + " shows meld " +
                               std::to_string(panel.Meld()) + " and deadwood " +
                               std::to_string(panel.Deadwood()));
        }
    }
    // The prefix tells a board that breaks its own rules from a table that merely shows it
    // wrongly.
    for (const std::string& problem : RummyLibrary::CheckBoardInvariants(board)) {
        problems.push_back("board: " + problem);
    }
    return problems;
}

GameTableTest::GameTableTest() {
    sceneOptions.watch = true;
    // Restart leaves this store in place, which is how a game saved before a restart can be
    // resumed after it. It is swapped in before the storage manager is created.
    Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    Persistence::GameAccessLayer::Reset();
    // Fixed meld ids and a fixed seed make the deals, and the move numbers in the reported
    // problems, repeatable from run to run.
    RummyLibrary::RummyMeld::SetCurrentId(0);
    Platform::Random::SeedShared(7);
    storage = std::make_unique<Persistence::StorageManager>();
    Restart();
}

GameTableTest::~GameTableTest() {
    // The same order as in Restart: the host and its scenes go first, while the storage manager
    // still exists.
    host.reset();
    storage.reset();
    Persistence::GameAccessLayer::Reset();
}

// Stands for closing the app and opening it again. The views and elements of the old host are gone
// afterwards, so references from OpenScreen must not be used any more. `problems`,
// `movesPresented` and `scenesLoaded` are not cleared and run on across the restart.
void GameTableTest::Restart() {
    host.reset();
    storage.reset();
    storage = std::make_unique<Persistence::StorageManager>();
    host = std::make_unique<Platform::Headless::HeadlessHost>(
        Platform::Vec2{Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight},
        kFrameTime);
    Game::RegisterGameScenes(host->GetEngine().Scenes(), sceneOptions);
    // The subscription went with the old host, so each new one needs its own.
    host->GetEngine().Scenes().sceneLoaded.Subscribe(
        this, [this](const std::string&) { ++scenesLoaded; });
}

// The speed, the mode and the resume flag are all set before the scene is loaded. The returned
// view is good until the next Restart or scene change, and its board may still be null, so tests
// wait for it.
Table::GameView& GameTableTest::OpenScreen(GameMode mode, RummyLibrary::GameSpeed speed,
                                           bool resume) {
    Persistence::SettingsAccessLayer::UpdateGameSpeed(speed);
    Persistence::GameAccessLayer::Initialize({});
    Persistence::GameAccessLayer::gameVariant = mode;
    Persistence::GameAccessLayer::UpdateLoadSavedGame(resume);
    host->GetEngine().Scenes().LoadScene(Game::SceneForMode(mode));
    host->Step();
    Table::GameView* view = View();
    EXPECT_NE(view, nullptr);
    // Before the controller's own subscription, so the table is checked before its next step.
    view->GameViewMoveCompleted.Subscribe(this, [this] { CheckTable(); });
    return *view;
}

Table::GameView* GameTableTest::View() const {
    Platform::Element* element = host->FindByName("GameView");
    return element != nullptr ? element->GetComponent<Table::GameView>() : nullptr;
}

// Whether the user could act now. The null checks come first because the view may not be loaded
// and the board may not be there yet; after that, the touch must be enabled and no move still on
// its way across the table.
bool GameTableTest::UsersTurn(GameStage stage) const {
    const Table::GameView* view = View();
    return view != nullptr && view->Board() != nullptr && view->TouchEnabled() &&
           !view->IsPresenting() && view->Board()->Stage() == stage &&
           view->Board()->CurrentPlayerType() == PlayerType::User;
}

Game::GameSceneScript* GameTableTest::Controller() const {
    Platform::Element* element = host->FindByName("Controls");
    return element != nullptr ? element->GetComponent<Game::GameSceneScript>() : nullptr;
}

void GameTableTest::CheckTable() {
    // Counted before the early return below, so moves that go unchecked still count for PlayMoves
    // and for the numbers in the messages.
    ++movesPresented;
    const Table::GameView* view = View();
    lastBoard = view->Board();
    // The board is already ahead by the moves that wait for their presentation.
    if (view->HasWaitingMoves()) {
        return;
    }
    for (const std::string& problem : TableProblems(*view, *lastBoard)) {
        // Each problem carries the move and the stage it was found at, as in "move 12 (stage):
        // stock: ...", so that it can be replayed with the fixed seed.
        problems.push_back("move " + std::to_string(movesPresented) + " (" +
                           std::string(RummyLibrary::EnumName(lastBoard->Stage())) +
                           "): " + problem);
    }
    // The board saved itself with the move (the deal and the dealer's choice are saved with the
    // next upturn): had the presentation changed the board, the stored game would differ.
    const GameStage stage = lastBoard->Stage();
    if (stage != GameStage::UpTurn && stage != GameStage::DealerSelect) {
        // Reading the stored game back gives its cards identities from the shared generator; the
        // game's next deal must not depend on whether it was checked.
        const Platform::Random before = Platform::Random::Shared();
        for (const std::string& problem : Persistence::CheckStoredGame(*lastBoard)) {
            problems.push_back("move " + std::to_string(movesPresented) +
                               ": stored game: " + problem);
        }
        Platform::Random::Shared() = before;
    }
}

// The end of the game is recognized by another scene being loaded. The first problem ends the run
// early, and the result is false both then and when the time runs out. Problems left from before
// make it return false at once.
bool GameTableTest::PlayToGameOver(double seconds) {
    const int loads = scenesLoaded;
    return host->RunUntil([this, loads] { return scenesLoaded > loads || !problems.empty(); },
                          seconds) &&
           problems.empty();
}

// Counts from the moves already presented: after 12 moves, asking for 10 waits for the 22nd. It
// does not stop at problems, so the caller has to look at them afterwards.
bool GameTableTest::PlayMoves(int moves, double seconds) {
    const int target = movesPresented + moves;
    return host->RunUntil([this, target] { return movesPresented >= target; }, seconds);
}

namespace {

// Writes the cards in fan order with "^" for face up or "v" for face down, the rounded position
// and the horizontal scale in percent. A card face up at (120.4, -35.6) with scale 0.85 ends in
// "^@120,-36x85". Rounding keeps tiny float differences from making two like tables look
// different.
std::string DescribeFan(const std::string& name, const Table::CardFanController& fan) {
    std::string text = name + ":";
    for (const Table::CardController* view : fan.Cards()) {
        const Platform::Vec3 at = view->GetElement().LocalPosition();
        text += " " + view->Card()->ToShortString() +
                (view->Card()->CurrentState() == CardState::FaceUp ? "^" : "v") + "@" +
                std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)) + "x" +
                std::to_string(std::lround(view->GetElement().LocalScale().x * 100));
    }
    return text + "\n";
}

// A missing element reads the same as one hidden by itself or by a parent, since neither can be
// seen.
std::string Shown(const std::string& name, const Platform::Element* element) {
    return name + (element != nullptr && element->ActiveInHierarchy() ? " shown\n" : " hidden\n");
}

}  // namespace

// Reads the views alone and not the board, so two equal texts mean tables that look alike in what
// is listed here. Line breaks between the parts make a failed comparison easy to read.
std::string DescribeTable(const Table::GameView& view) {
    std::string text;
    for (size_t seat = 0; seat < view.PlayerHands().size(); ++seat) {
        text += DescribeFan("hand " + std::to_string(seat), *view.PlayerHands()[seat]);
        const Table::PlayerInfo& panel = *view.PlayerInfos()[seat];
        text += "panel " + std::to_string(seat) + ": " + panel.playerName->GetText() + " " +
                panel.scoreLabel->GetText() + panel.winScoreLabel->GetText() + " meld " +
                panel.meldLabel->GetText() + " hand " + panel.deadwoodLabel->GetText() + "\n";
    }
    text += DescribeFan("stock", *view.DeckFan());
    text += DescribeFan("pile", *view.DrawDiscardFan());
    text += Shown("stock picture", view.deckImage.Get());
    for (size_t index = 0; index < view.MeldTables().size(); ++index) {
        for (const Table::MeldView* meld : view.MeldTables()[index]->MeldViews()) {
            const Platform::Element& element = meld->GetElement();
            // The id is part of the text, so a resumed meld has to keep its identity as well as
            // its place and size.
            text += "table " + std::to_string(index) + " meld " + std::to_string(meld->UniqueId()) +
                    " at " + std::to_string(std::lround(element.LocalPosition().x)) + "," +
                    std::to_string(std::lround(element.LocalPosition().y)) + " size " +
                    std::to_string(std::lround(element.Size().x)) + "\n";
            text += DescribeFan("  cards", *meld->cardFan);
            text += Shown("  score badge " + meld->scoreLabel->GetText(), meld->scoreImage.Get());
            text += Shown("  double badge", meld->doubleImage.Get());
        }
    }
    // Tables without a dealer fan leave these lines out altogether.
    if (view.dealerFanController) {
        text += DescribeFan("dealer joker", *view.dealerFanController);
        text += Shown("joker base", view.jokerBaseImage.Get());
        for (const Platform::Image* badge :
             {view.playerJokerImage.Get(), view.opponentJokerImage.Get()}) {
            // A hidden badge's picture is not seen.
            const bool shown = badge->GetElement().ActiveInHierarchy();
            text += "badge " + (shown ? badge->Sprite() + " shown" : std::string("hidden")) + "\n";
        }
    }
    return text;
}
