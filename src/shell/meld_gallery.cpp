/*
 * Builds three preview scenes, each on a canvas of its own from GalleryCanvas. In the melds scene,
 * card texts become melds in MeldOf, and Lay hands each to a meld table together with card views
 * that start at the hand. What moves there is left to two behaviours that act after the builder
 * has returned: MeldFlights adds melds to the upper table at intervals, and CountUp raises the
 * opponent's score. The other two scenes give GalleryReopener a callback that opens their dialog,
 * so they keep no dialog themselves.
 */
#include "shell/meld_gallery.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_collection.h"
#include "platform/scene/engine.h"
#include "rules/rummy_meld.h"
#include "shell/gallery_canvas.h"
#include "shell/gallery_reopener.h"
#include "table/card_controller.h"
#include "table/card_factory.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/player_info.h"
#include "table/table_parts.h"

namespace Shell {

namespace {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyMeld;
using RummyLibrary::RummyMeldPtr;
using Table::CardController;
using Table::MeldTableView;

constexpr Vec3 kHand{-300, -470, 0};  // where flying melds start
constexpr double kMeldPause = 2.2;    // between two flying melds
constexpr int kFullTable = 8;         // melds on the upper table before it starts again

// A table meld of `cards` ("5H,6H,7H"), laid by `seat`.
RummyMeldPtr MeldOf(const std::string& cards, PlayerId seat, int32_t multiplier = 1) {
    // The type starts as Unknown and the cards are appended one by one, so callers state no type.
    // "5H,6H,7H" gives a meld of three face-up cards, each with the seat's number plus one as its
    // group.
    auto meld = std::make_shared<RummyMeld>(RummyLibrary::MeldType::Unknown);
    meld->SetPlayer(seat);
    meld->SetMultiplier(multiplier);
    for (const auto& card : CardLibrary::CardCollection(cards)) {
        card->SetGroup(static_cast<int32_t>(seat) + 1);
        card->SetCurrentState(CardLibrary::CardState::FaceUp);
        meld->AppendCard(card);
    }
    return meld;
}

// Finds or makes the view of each card and puts it at `at`, so the views of a meld start stacked
// on one point. A card for which the factory returns null is left out, so the result can be
// shorter than the meld.
std::vector<CardController*> ViewsOf(const RummyMeld& meld, Element& table, Vec3 at) {
    std::vector<CardController*> views;
    for (const auto& card : meld) {
        if (CardController* view = Table::CardFactory::controllerForCard(card, table)) {
            view->GetElement().SetLocalPosition(at);
            view->UpdateCardFront();
            views.push_back(view);
        }
    }
    return views;
}

// The table is given the result of DisplayCopy, while the views are looked up for the cards of
// `meld` itself. Views start at kHand even when `animated` is false; their places on the table are
// AddMeld's concern.
void Lay(MeldTableView& meldTable, Element& table, const RummyMeldPtr& meld, bool animated) {
    meldTable.AddMeld(Table::DisplayCopy(*meld), ViewsOf(*meld, table, kHand), animated);
}

// Flies melds from the hand onto a meld table, one every kMeldPause seconds; a full table starts
// again from `initial`.
class MeldFlights : public Platform::Behaviour {
public:
    // `initial` is kept as a vector of shared pointers, so the starting melds outlive the builder
    // that made them and can be laid again after each clearing.
    MeldFlights(MeldTableView& meldTable, Element& table, std::vector<RummyMeldPtr> initial)
        : meldTable(&meldTable), table(&table), initial(std::move(initial)) {}

protected:
    void Start() override { StartRoutine(Fly()); }

private:
    Platform::Routine Fly() {
        const std::vector<std::string> melds = {"8D,9D,10D,JD", "4C,4S,4H", "QC,KC,AC",
                                                "6S,7S,8S,9S",  "2H,2D,2C", "JS,QS,KS"};
        for (size_t next = 0; meldTable && table; ++next) {
            // The wait comes first, so the starting layout stands for 2.2 seconds before anything
            // flies.
            co_await Platform::WaitSeconds(kMeldPause);
            // The table is checked before a meld is added. With three melds laid at the start,
            // five flights bring it to 8, and the next turn clears it instead of adding a ninth.
            if (meldTable->MeldViews().size() >= kFullTable) {
                meldTable->ClearAllCards();
                for (const RummyMeldPtr& meld : initial) {
                    // The starting melds go back without animation, and `continue` leaves this
                    // turn without a flight, so the fresh layout also gets its full pause.
                    Lay(*meldTable, *table, meld, false);
                }
                continue;
            }
            // The remainder wraps round the six texts, so `next` can grow without running past the
            // list: 7 gives entry 1, "4C,4S,4H". MeldOf builds a new meld for each flight, so a
            // text used again does not reuse the earlier meld object.
            Lay(*meldTable, *table, MeldOf(melds[next % melds.size()], PlayerId::One), true);
        }
    }

    Platform::Ref<MeldTableView> meldTable;
    Platform::Ref<Element> table;
    std::vector<RummyMeldPtr> initial;
};

MeldTableView& CaptionedTable(Element& table, const std::string& caption, Vec3 at, Vec2 size) {
    MeldTableView& meldTable = Table::BuildMeldTable(table, caption, at, size);
    // The guide shows the table's rectangle, so the slots can be checked by eye.
    meldTable.debugModeEnabled = true;
    // The caption's centre lies 16 units above the table's top edge. For the upper table, at y 290
    // and 260 high, that is 290 + 130 + 16 = 436. A caption taller than its 30 units, or a table
    // moved closer to the one above, would need new numbers here.
    Effects::Label(table, caption, Caption(22), at + Vec3{0, size.y / 2 + 16, 0}, {size.x, 30});
    return meldTable;
}

}  // namespace

void BuildMeldsGallery(Platform::Engine& engine) {
    Element& canvas = GalleryCanvas(engine, "Meld tables, seat panels and the joker button");
    // The tables and seat panels share this one parent, so their positions are in the same
    // coordinates. The meld tables are centred on x 230 and the wide ones reach from -360 to 820,
    // which leaves the left side to the panels at -780.
    Element& table = canvas.CreateChild("Table");

    const std::vector<RummyMeldPtr> opponents = {MeldOf("3H,4H,5H", PlayerId::Two),
                                                 MeldOf("7S,7H,7D", PlayerId::Two),
                                                 MeldOf("9C,10C,JC,QC", PlayerId::Two)};
    MeldTableView& upper =
        CaptionedTable(table, "Opponent's melds: one row, more fly in", {230, 290, 0}, {1180, 260});
    for (const RummyMeldPtr& meld : opponents) {
        Lay(upper, table, meld, false);
    }
    // The component sits on the upper table's own element. It is added after the loop above, so
    // the melds it will restore are already on show when it starts.
    upper.GetElement().AddComponent<MeldFlights>(upper, table, opponents);

    MeldTableView& lower = CaptionedTable(
        table, "Your melds: two rows, a doubled meld, a layoff candidate and a drop target lit",
        {230, -30, 0}, {1180, 260});
    // The order matters below: HighlightMeld is called for entries 2 and 5, so a meld inserted
    // before them would move the highlights to other melds. The multiplier of 2 on the kings makes
    // the doubled one.
    const std::vector<RummyMeldPtr> yours = {
        MeldOf("2D,3D,4D,5D,6D", PlayerId::One), MeldOf("KS,KH,KC", PlayerId::One, 2),
        MeldOf("4S,5S,6S,7S", PlayerId::One),    MeldOf("AH,AS,AD", PlayerId::One),
        MeldOf("10H,JH,QH,KH", PlayerId::One),   MeldOf("8C,8D,8S", PlayerId::One),
        MeldOf("5C,6C,7C", PlayerId::One)};
    for (const RummyMeldPtr& meld : yours) {
        Lay(lower, table, meld, false);
    }
    // The melds are named by the ids of the objects in `yours`, although Lay passed on
    // DisplayCopy's result, so this relies on the copy keeping the id. The calls follow the
    // laying, since the table has to hold the melds by then.
    lower.HighlightMeld(yours[2]->UniqueId(), true);
    lower.HighlightMeld(yours[5]->UniqueId(), false);

    MeldTableView& narrow =
        CaptionedTable(table, "A long series in a narrow slot", {230, -350, 0}, {620, 200});
    // Thirteen cards in a table 620 wide, with two more melds after them, force the long series to
    // be squeezed.
    Lay(narrow, table, MeldOf("AC,2C,3C,4C,5C,6C,7C,8C,9C,10C,JC,QC,KC", PlayerId::One), false);
    Lay(narrow, table, MeldOf("9H,9S,9D,9C", PlayerId::Two), false);
    Lay(narrow, table, MeldOf("3S,4S,5S", PlayerId::One), false);

    Table::PlayerInfo& ada = Table::BuildSeatPanel(table, "Opponent", {-780, 330, 0});
    RummyLibrary::Player opponent(PlayerId::Two);
    opponent.name = "Ada";
    ada.LoadPlayer(opponent);
    ada.UpdateWinScore(500);
    // This zero is where the count starts: CountUp later asks the same panel for 245. Setting the
    // final score here would leave nothing to count.
    ada.UpdateScore(0);
    ada.SetMeld(85);
    ada.SetDeadwood(12);
    Table::PlayerInfo& me = Table::BuildSeatPanel(table, "You", {-780, -330, 0});
    me.LoadPlayer(RummyLibrary::Player(PlayerId::One));
    // The two panels differ on purpose: this one has a win score, meld and deadwood of zero but a
    // score of 120, while the other has a score of zero and the rest filled.
    me.UpdateWinScore(0);
    me.UpdateScore(120);
    me.SetMeld(0);
    me.SetDeadwood(0);
    Table::BuildJokerButton(table, "JokerButton", {-780, 0, 0});
    Effects::Label(table, "Joker button", Caption(22), {-780, -74, 0}, {240, 30});
    // The opponent's score counts up once the gallery is on screen.
    struct CountUp : Platform::Behaviour {
        explicit CountUp(Table::PlayerInfo& panel) : panel(&panel) {}
        void Start() override {
            if (panel) {
                panel->UpdateScore(245);
            }
        }
        // Held as a Ref and tested in Start, because the panel is used after the builder has
        // returned.
        Platform::Ref<Table::PlayerInfo> panel;
    };
    ada.GetElement().AddComponent<CountUp>(ada);
}

void BuildDiscardPileGallery(Platform::Engine& engine) {
    Element& canvas = GalleryCanvas(engine, "Discard pile inspection");
    canvas.AddComponent<GalleryReopener>([](Element& parent) -> Effects::Dialog& {
        // The pile is built inside the callback, so each reopening starts from the same 28 cards
        // whatever happened to the last dialog. The two literals join into one text, and the comma
        // ending the first is what separates KD from 1J.
        const CardLibrary::CardCollection pile(
            "KC,4D,9S,2H,JD,7C,QS,5H,10D,3S,8H,AC,6D,KH,9C,4S,JH,2D,7S,QC,5D,10S,3H,8C,AD,6S,KD,"
            "1J");
        return Table::DiscardInspectAlert::Open(parent, pile);
    });
}

void BuildJokerPowerGallery(Platform::Engine& engine) {
    Element& canvas = GalleryCanvas(engine, "The dealer's joker power");
    canvas.AddComponent<GalleryReopener>([](Element& parent) -> Effects::Dialog& {
        return Table::JokerSelectionDialog::Open(parent);
    });
}

}  // namespace Shell
