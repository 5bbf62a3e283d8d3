/*
 * Sets up a table view on a headless host and plays the controller's part for it. Open fills a
 * board from a TableSetup, subscribes to the view's events, loads the board and gives the user the
 * turn. From then on a gesture makes the view send a move, the handler records it, applies it to
 * the board and passes it back to the view, and the completed presentation enables the next move.
 * The gesture helpers work out pointer positions from the cards' frames and let the table settle
 * afterwards.
 */
#include "fixed_table_fixture.h"

#include <memory>
#include <utility>

#include "cards/card_collection.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/canvas.h"
#include "platform/scene/engine.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_meld.h"
#include "table/card_artwork.h"
#include "table/card_factory.h"
#include "table/game_view_layout.h"
#include "table/meld_table_view.h"

using CardLibrary::CardCollection;
using Platform::Vec2;
using RummyLibrary::MeldType;
using RummyLibrary::PlayerId;
using Table::CardController;
using Table::CardFanController;

// `canvas` is a reference into the host's engine, so `host` must stay declared before it. The
// in-memory store becomes the shared one before the game speed is updated.
FixedTableTest::FixedTableTest()
    : host({1920, 1080}, 1.0 / 60), canvas(host.GetEngine().CreateRoot("Canvas")) {
    Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    canvas.AddComponent<Platform::Canvas>();
    Table::ConfigureStandardCardArtwork(
        canvas.CreateChild("CardFactory").AddComponent<Table::CardFactory>());
    Persistence::SettingsAccessLayer::UpdateGameSpeed(RummyLibrary::GameSpeed::Zippy);
}

Table::GameView& FixedTableTest::Open(const TableSetup& setup) {
    Table::GameView& table = Table::BuildGameView(canvas, setup.mode);
    board = std::make_shared<RummyLibrary::RummyBoard>(
        std::make_shared<RummyLibrary::RummyConfiguration>(setup.mode));
    board->SetJokerType(setup.jokers);
    board->SetDealer(setup.dealer);
    board->SetCurrentPlayer(PlayerId::One);
    board->PlayerHands()[0]->SetCards(CardCollection(setup.hand).Cards());
    board->PlayerHands()[1]->SetCards(CardCollection("4S,4D,9C").Cards());
    board->SetDeck(std::make_shared<CardCollection>(setup.stock));
    board->SetDiscardPile(std::make_shared<CardCollection>(setup.pile));
    board->SetDealerJoker(std::make_shared<CardCollection>(setup.dealerJoker));
    std::vector<RummyLibrary::RummyMeldPtr> melds;
    for (const char* cards : setup.melds) {
        auto meld = std::make_shared<RummyLibrary::RummyMeld>(MeldType::Unknown);
        meld->SetVariant(setup.mode);
        meld->SetJokerType(setup.jokers);
        // The variant and joker type are set before the cards go in, and the sort follows once the
        // meld is complete. The setup's melds belong to seat Two, the opponent.
        for (const auto& card : CardCollection(cards)) {
            meld->AppendCard(card);
        }
        meld->SortMeld();
        meld->SetPlayer(PlayerId::Two);
        melds.push_back(meld);
    }
    board->SetMelds(std::move(melds));
    board->SetStage(setup.stage);
    board->RefreshHandPoints();
    // The handlers below read `view` and `board` when they run, so both must be set before the
    // first event arrives.
    view = &table;
    // The controller's part: apply, present, give the turn again.
    table.MoveHandler.Subscribe(this, [this](const void*, RummyLibrary::MovePtr move) {
        sent.push_back(move);
        board->ApplyMove(move);
        view->ApplyMove(move);
    });
    table.UndoMoveHandler.Subscribe(this, [this](const void*, RummyLibrary::MovePtr move) {
        ++undos;
        // The cast is unchecked: it relies on the view asking to undo draw moves and no other
        // kind.
        auto draw = std::static_pointer_cast<RummyLibrary::DrawMove>(move);
        board->UndoDrawMove(draw);
        view->UndoMove(draw);
    });
    table.GameViewMoveCompleted.Subscribe(this, [this] {
        // Nobody plays for seat Two here, so the table rests once the turn has passed to it.
        if (board->CurrentPlayer() == PlayerId::One) {
            view->EnableMove();
        }
    });
    host.Step();
    table.LoadGame(board);
    table.EnableMove();
    Settle();
    return table;
}

// Returns the first match in fan order. A missing card is recorded as a non-fatal failure together
// with the fan's contents, and the result is null.
CardController* FixedTableTest::Card(CardFanController* fan, std::string_view text) const {
    for (CardController* card : fan->Cards()) {
        if (card->Card()->ToShortString() == text) {
            return card;
        }
    }
    ADD_FAILURE() << text << " is not in " << fan->ToString();
    return nullptr;
}

Vec2 FixedTableTest::On(const CardController* card) {
    const CardLibrary::Rectangle frame = card->ComputeFrame();
    return {static_cast<float>(frame.X() + 20), static_cast<float>(frame.Y() + 30)};
}

Vec2 FixedTableTest::Centre(const Platform::Element& element) {
    const Platform::Vec3 at = element.LocalToWorld({0, 0, 0});
    return {at.x, at.y};
}

void FixedTableTest::TapCard(CardFanController* fan, std::string_view text) {
    host.Tap(On(Card(fan, text)));
    Settle();
}

void FixedTableTest::TapElement(const Platform::Element& element) {
    host.Tap(Centre(element));
    Settle();
}

// The card is grabbed off its centre, so the end point is shifted by the same amount. With the
// centre at x 100, the grab at 60 and a target of 500, the pointer stops at 500 - (100 - 60) = 460
// and the centre lands on 500.
void FixedTableTest::DragCard(CardFanController* fan, std::string_view text, Vec2 to) {
    const CardController* card = Card(fan, text);
    const Vec2 from = On(card);
    const Platform::Vec3 centre = card->GetElement().LocalPosition();
    host.Drag(from, {to.x - (centre.x - from.x), to.y - (centre.y - from.y)}, 8);
    Settle();
}

// The index belongs to the board's list, while the views are spread over several meld tables, so
// the lookup goes through the meld's unique id. Null means that no table shows the meld.
Table::MeldView* FixedTableTest::MeldViewOf(int32_t index) const {
    const int32_t id = board->Melds()[static_cast<size_t>(index)]->UniqueId();
    for (const auto& table : view->MeldTables()) {
        if (Table::MeldView* meld = table->MeldViewFor(id)) {
            return meld;
        }
    }
    return nullptr;
}
