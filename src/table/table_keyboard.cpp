/*
 * Turns key presses into cursor moves and table actions, and draws the ring that shows where the
 * cursor stands. No list of places is kept between calls: OnKey, Cursor and LateUpdate each
 * rebuild it with Rows and pass it to Resolve, which finds the remembered card or meld again or
 * settles on a substitute. Resolve must not be given an empty list, so its callers test for that
 * first. OnKey then hands the spot to Move, Shift, Select or Play, and a false result from the
 * last three leads to Refuse, whose shake LateUpdate plays out.
 */
#include "table/table_keyboard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "cards/card_enums.h"
#include "effects/screen_helpers.h"
#include "platform/scene/engine.h"
#include "platform/scene/image.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"

namespace Table {

using Platform::Key;
using Platform::Vec2;
using RummyLibrary::GameStage;

namespace {

// How far the ring's picture reaches out round what it points at (its line lies just outside),
// and how much it swells as it arrives.
constexpr float kRingMargin = 38;
constexpr double kPopTime = 0.15;
constexpr float kPopScale = 0.08f;
// A key the turn does not allow: the ring shakes its head, quickly and only a little.
constexpr double kShakeTime = 0.3;
constexpr float kShakeWidth = 14;
// A whole number of swings makes the sine zero at the start as well as at the end, so the ring
// sets off from its place instead of jumping aside.
constexpr double kShakeSwings = 3;

// The element's rectangle in the table view's space, whatever its parents and its turn.
TableKeyboard::Frame FrameIn(const Platform::Element& space, const Platform::Element& element) {
    // Two opposite corners go through world space into the table's space; their midpoint is the
    // centre and their distance along each axis the size. The absolute value keeps the size
    // positive when a turn swaps the corners: a 100 by 140 card turned a quarter comes out as 140
    // by 100.
    const Vec2 half = element.Size() * 0.5f;
    const Platform::Vec3 a = element.LocalToWorld({-half.x, -half.y, 0});
    const Platform::Vec3 b = element.LocalToWorld({half.x, half.y, 0});
    const Vec2 p = space.WorldToLocal({a.x, a.y});
    const Vec2 q = space.WorldToLocal({b.x, b.y});
    return {{(p.x + q.x) / 2, (p.y + q.y) / 2}, {std::fabs(q.x - p.x), std::fabs(q.y - p.y)}};
}

bool IsArrow(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

}  // namespace

TableKeyboard& BuildTableKeyboard(GameView& gameView) {
    Platform::Element& layer = gameView.GetElement().CreateChild("Keyboard");
    layer.SetSize(gameView.GetElement().Size());
    // LateUpdate writes coordinates of the table view's space straight into the ring's local
    // position, which works only while this layer coincides with the view.
    layer.StretchToParent();
    auto& keyboard = layer.AddComponent<TableKeyboard>();
    keyboard.view = &gameView;
    Platform::Element& ring = Effects::Picture(layer, "Cursor", "UI/Cursor", {200, 260});
    // The ring lies over the card it marks; as a raycast target it would take the clicks and drags
    // meant for that card.
    ring.GetComponent<Platform::Image>()->SetRaycastTarget(false);
    ring.SetActive(false);
    keyboard.cursor = &ring;
    Platform::Element& line =
        Effects::Panel(layer, "KeysOverlay", Effects::PanelStyle::Dark, {1760, 64});
    line.AnchorTo(Platform::Anchor::Top, {0, -14});
    Effects::Label(line, TableKeyboard::kKeysLine, {.size = 26, .wrap = false}, {}, {1720, 48});
    for (Platform::Image* image : line.GetComponentsInChildren<Platform::Image>()) {
        image->SetRaycastTarget(false);
    }
    line.SetActive(false);
    keyboard.overlay = &line;
    return keyboard;
}

// --- the places

TableKeyboard::Places TableKeyboard::Rows() const {
    const GameView* table = view.Get();
    // An empty result is how the rest of the class learns that there is nothing to point at: OnKey
    // then skips the cursor actions and LateUpdate hides the ring.
    if (table == nullptr || table->Board() == nullptr || !table->TouchEnabled() ||
        table->IsPresenting()) {
        return {};
    }
    const RummyLibrary::RummyBoard& board = *table->Board();
    struct Row {
        float y;
        std::vector<CursorPlace> places;
    };
    std::vector<Row> rows;
    const auto heightOf = [](const Platform::Element& element) {
        return element.WorldPosition().y;
    };
    // Empty rows are dropped, so each row in the result has a first place. Resolve depends on
    // this: it calls front() on rows and computes size() - 1, which would wrap round for an empty
    // one.
    const auto add = [&rows](float y, std::vector<CursorPlace> places) {
        if (!places.empty()) {
            rows.push_back({y, std::move(places)});
        }
    };
    const auto cardsOf = [](const CardFanController* fan, CursorRow row) {
        std::vector<CursorPlace> places;
        if (fan != nullptr) {
            for (CardController* card : fan->Cards()) {
                places.push_back({row, card, -1});
            }
        }
        return places;
    };
    // Takes just the last card of a fan, for piles where the cards beneath cannot be used, and
    // appends it to a row that may already hold places.
    const auto topOf = [](const CardFanController* fan, CursorRow row,
                          std::vector<CursorPlace>& places) {
        if (CardController* card = fan != nullptr ? fan->LastCard() : nullptr) {
            places.push_back({row, card, -1});
        }
    };
    // Makes one row for each meld table that has a meld passing the test. A meld's place has a
    // null card and is known by its id alone.
    const auto meldsOf = [&](const auto& keep) {
        for (const auto& meldTable : table->MeldTables()) {
            std::vector<CursorPlace> places;
            for (MeldView* meld : meldTable->MeldViews()) {
                if (keep(meld->UniqueId())) {
                    places.push_back({CursorRow::Melds, nullptr, meld->UniqueId()});
                }
            }
            add(heightOf(meldTable->GetElement()), std::move(places));
        }
    };
    CardFanController* hand = table->ActiveHandFan();
    CardFanController* dealer = table->dealerFanController.Get();
    switch (table->Mode()) {
        case GameViewMode::Joker:
            if (CardFanController* faces = table->possibilitiesFanController.Get()) {
                add(heightOf(faces->GetElement()), cardsOf(faces, CursorRow::Faces));
            }
            break;
        case GameViewMode::Layoff: {
            std::vector<RummyLibrary::RummyMeldPtr> targets;
            // Without a current meld no target passes, and since the hand is left out in this
            // mode, the cursor disappears.
            if (table->CurrentMeld() != nullptr) {
                targets = board.GetPossibleMeldsForLayoff(*table->CurrentMeld());
            }
            meldsOf([&targets](int32_t id) {
                return std::any_of(targets.begin(), targets.end(),
                                   [id](const auto& meld) { return meld->UniqueId() == id; });
            });
            break;
        }
        case GameViewMode::Meld: {
            meldsOf([](int32_t) { return true; });
            std::vector<CursorPlace> area = cardsOf(table->MeldFan(), CursorRow::MeldArea);
            // The dealer's card joins the end of the meld area's row and takes that fan's height.
            // It can be the only place there when the meld area is empty.
            topOf(dealer, CursorRow::MeldArea, area);
            if (table->MeldFan() != nullptr) {
                add(heightOf(table->MeldFan()->GetElement()), std::move(area));
            }
            break;
        }
        case GameViewMode::Draw:
            // The mode alone does not open the piles: at any other stage of the board this mode
            // offers just the hand.
            if (board.Stage() == GameStage::Draw && table->DeckFan() != nullptr) {
                std::vector<CursorPlace> piles;
                // The stock's top card goes in first, because Resolve starts a new turn's draw at
                // index 0 of this row.
                topOf(table->DeckFan(), CursorRow::Piles, piles);
                for (const CursorPlace& place :
                     cardsOf(table->DrawDiscardFan(), CursorRow::Piles)) {
                    piles.push_back(place);
                }
                // The dealer's set-aside joker, while it may split the pile.
                if (board.Config()->Variant() == RummyLibrary::GameMode::DealerGambit &&
                    board.JokerType() == RummyLibrary::JokerType::DiscardSplit &&
                    board.CurrentPlayer() == board.Dealer() && board.DealerJoker()->Count() == 1) {
                    topOf(dealer, CursorRow::Piles, piles);
                }
                add(heightOf(table->DeckFan()->GetElement()), std::move(piles));
            }
            break;
    }
    // While a choice is pending the hand is left out, so the arrows cannot take the cursor away
    // from the options.
    if (hand != nullptr && table->Mode() != GameViewMode::Joker &&
        table->Mode() != GameViewMode::Layoff) {
        add(heightOf(hand->GetElement()), cardsOf(hand, CursorRow::Hand));
    }
    // World y grows upwards, so the highest row becomes row 0 and Up means row - 1. A stable sort
    // keeps rows of equal height in the order they were added, so they do not change places
    // between two calls.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.y > b.y; });
    Places places;
    for (Row& row : rows) {
        places.push_back(std::move(row.places));
    }
    return places;
}

TableKeyboard::Context TableKeyboard::CurrentContext() const {
    const GameView* table = view.Get();
    if (table == nullptr || table->Board() == nullptr) {
        return {};
    }
    return {table->TouchEnabled() && !table->IsPresenting(),
            static_cast<int32_t>(table->Board()->Stage()), static_cast<int32_t>(table->Mode()),
            static_cast<int32_t>(table->Board()->CurrentPlayer())};
}

// Keeps the index beside the place itself, for when the card or meld is gone. The hand's index is
// also kept apart, so it survives while the cursor visits other rows.
void TableKeyboard::Remember(const Places& rows, size_t row, size_t index) {
    remembered = rows[row][index];
    rememberedIndex = index;
    if (remembered.row == CursorRow::Hand) {
        handIndex = index;
    }
}

TableKeyboard::Spot TableKeyboard::Resolve(const Places& rows) {
    if (rows.empty()) {
        return {};
    }
    const Context now = CurrentContext();
    // The first call compares with the default context, whose stage and seat are -1, so it counts
    // as a new turn and a draw begins at the stock.
    if (now != context) {
        const Context before = context;
        // Stored before the returns below, so that a jump happens once for each change. Otherwise
        // each later call during a choice would pull the cursor back to the first place and the
        // arrows would seem dead.
        context = now;
        const auto mode = static_cast<GameViewMode>(now.mode);
        // A change of mode alone is not a new turn: coming back from a joker's choice at the same
        // stage and seat leaves the cursor to the searches below.
        const bool newTurn = before.stage != now.stage || before.seat != now.seat;
        if (mode == GameViewMode::Joker || mode == GameViewMode::Layoff) {
            // The choice asked for: the cursor goes to its first place.
            Remember(rows, 0, 0);
            return {0, 0};
        }
        if (newTurn && now.stage == static_cast<int32_t>(GameStage::Draw)) {
            for (size_t row = 0; row < rows.size(); ++row) {
                if (rows[row].front().row == CursorRow::Piles) {
                    Remember(rows, row, 0);
                    return {row, 0};
                }
            }
        }
    }
    // Its own card or meld, in its row.
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t index = 0; index < rows[row].size(); ++index) {
            const CursorPlace& place = rows[row][index];
            // The row must match too, so a card that went from the hand to the meld area is not
            // followed and the cursor stays in the hand. The last test keeps an empty place, with
            // no card and no meld, from matching.
            if (place.row == remembered.row && place.card == remembered.card &&
                place.meldId == remembered.meldId && (place.card != nullptr || place.meldId >= 0)) {
                Remember(rows, row, index);
                return {row, index};
            }
        }
    }
    // The same place of its row; else the hand, where it last stood there.
    const auto settle = [this, &rows](size_t row, size_t index) {
        // When the last of seven hand cards leaves, the remembered index 6 is cut to 5, the new
        // last card.
        index = std::min(index, rows[row].size() - 1);
        Remember(rows, row, index);
        return Spot{row, index};
    };
    // Several meld tables give several rows of the same kind; the uppermost one is taken.
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].front().row == remembered.row) {
            return settle(row, rememberedIndex);
        }
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].front().row == CursorRow::Hand) {
            return settle(row, handIndex);
        }
    }
    // With neither its own row nor a hand, the cursor goes to the first place of the lowest row.
    return settle(rows.size() - 1, 0);
}

// Not const, because resolving may store a new remembered place. CursorShown has already made sure
// that there are rows.
CursorPlace TableKeyboard::Cursor() {
    if (!CursorShown()) {
        return {};
    }
    const Places rows = Rows();
    const Spot spot = Resolve(rows);
    return rows[spot.row][spot.index];
}

bool TableKeyboard::CursorShown() const {
    return revealed && !Rows().empty() && GetEngine().Events().Modals().Top() == nullptr;
}

bool TableKeyboard::OverlayShown() const {
    return overlay && overlay->ActiveSelf();
}

// Measures the whole card even where the ring goes round a strip of it, so Up and Down compare
// full card centres.
Vec2 TableKeyboard::CentreOf(const CursorPlace& place) const {
    const Platform::Element* element = ElementOf(place);
    return element != nullptr ? FrameIn(view->GetElement(), *element).centre : Vec2{};
}

TableKeyboard::Frame TableKeyboard::VisibleFrameOf(const CursorPlace& place) const {
    const Platform::Element& space = view->GetElement();
    const Platform::Element* element = ElementOf(place);
    if (element == nullptr) {
        return {};
    }
    Frame frame = FrameIn(space, *element);
    if (place.card == nullptr) {
        return frame;
    }
    // In a fan the next card lies over this one's right-hand side: the ring goes round the strip
    // that shows.
    for (const CardFanController* fan :
         {view->ActiveHandFan(), view->MeldFan(), view->DrawDiscardFan(),
          view->possibilitiesFanController.Get()}) {
        if (fan == nullptr || !fan->Contains(place.card)) {
            continue;
        }
        const std::vector<CardController*> cards = fan->Cards();
        const auto at = std::find(cards.begin(), cards.end(), place.card);
        // Nothing in the fan follows the last card, so its whole frame stands.
        if (at + 1 == cards.end()) {
            break;
        }
        const Frame next = FrameIn(space, (*(at + 1))->GetElement());
        const float left = frame.centre.x - frame.size.x / 2;
        const float right = frame.centre.x + frame.size.x / 2;
        const float cover = next.centre.x - next.size.x / 2;
        // For a card from x 0 to 100 whose neighbour begins at 30, the ring gets centre 15 and
        // width 30. If the neighbour's left edge is outside the card, the frame is left whole.
        if (cover > left && cover < right) {
            frame.centre.x = (left + cover) / 2;
            frame.size.x = cover - left;
        }
        break;
    }
    return frame;
}

const Platform::Element* TableKeyboard::ElementOf(const CursorPlace& place) const {
    if (place.card != nullptr) {
        return &place.card->GetElement();
    }
    // Melds are looked up by id each time, so a place never carries a pointer to a meld view. An
    // id that no table knows gives null, which the callers turn into an empty frame or a zero
    // point.
    for (const auto& meldTable : view->MeldTables()) {
        if (const MeldView* meld = meldTable->MeldViewFor(place.meldId)) {
            return &meld->GetElement();
        }
    }
    return nullptr;
}

// --- the keys

bool TableKeyboard::OnKey(Key key, bool shift) {
    if (!view) {
        return false;
    }
    Platform::FocusNavigator& focus = GetEngine().Events().Focus();
    // Read before focus.Clear() below, since it decides whether the button or the table gets
    // Enter, Space and, when there are no rows, the arrows.
    const bool buttonFocused = focus.Focused() != nullptr;
    switch (key) {
        case Key::F1:
            overlay->SetActive(!overlay->ActiveSelf());
            return true;
        case Key::H:
            // Without touch input the key is still used up, but no hint is requested and the ring
            // does not shake.
            if (view->TouchEnabled()) {
                HintRequested();
            }
            return true;
        case Key::U:
            if (!view->UndoDraw()) {
                Refuse();
            }
            return true;
        case Key::S:
            if (!view->SortHand()) {
                Refuse();
            }
            return true;
        case Key::Escape:
        // False leaves the key unhandled here.
        case Key::Tab:
            return false;
        case Key::Enter:
        case Key::Space:
            if (buttonFocused) {
                return false;
            }
            break;
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
            break;
    }
    const Places rows = Rows();
    if (rows.empty()) {
        // Nothing to point at (another seat plays, cards are moving): a focused button keeps its
        // arrows, and the table keeps the rest from the buttons.
        return !buttonFocused;
    }
    // From here on the key belongs to the table. Dropping the button's focus lets the next Enter
    // or Space act on the cursor's card.
    focus.Clear();
    const Spot spot = Resolve(rows);
    if (!revealed) {
        // The first key shows where the cursor is; the next one acts.
        revealed = true;
        pop = kPopTime;
        return true;
    }
    const CursorPlace& place = rows[spot.row][spot.index];
    // Shift with Up or Down has no meaning of its own and moves the cursor like the plain arrow.
    if (shift && (key == Key::Left || key == Key::Right)) {
        if (!Shift(place, spot.index, key == Key::Left ? -1 : 1)) {
            Refuse();
        }
        return true;
    }
    if (IsArrow(key)) {
        Move(rows, spot, key);
        return true;
    }
    if (!(key == Key::Space ? Select(place) : Play(place))) {
        Refuse();
    }
    return true;
}

// The index in the hand's row is also the index in the fan, because Rows lists each card of the
// fan in order. With five cards, index 4 and step 1 give 5, which equals the count and is refused.
// The cursor needs no update, since Resolve finds the card again at its new index.
bool TableKeyboard::Shift(const CursorPlace& place, size_t index, int step) {
    if (place.row != CursorRow::Hand || (step < 0 && index == 0)) {
        return false;
    }
    const CardFanController* hand = view->ActiveHandFan();
    const auto to = static_cast<int32_t>(index) + step;
    return hand != nullptr && to < hand->Count() && view->MoveHandCard(place.card, to);
}

// Revealing the ring here also uses up the first-key rule of OnKey: after a refused U or S, the
// next arrow already moves the cursor.
void TableKeyboard::Refuse() {
    // The ring shows, if it did not yet, so the refusal is seen.
    revealed = true;
    shake = kShakeTime;
}

void TableKeyboard::Move(const Places& rows, Spot spot, Key arrow) {
    size_t row = spot.row;
    size_t index = spot.index;
    if (arrow == Key::Left && index > 0) {
        --index;
    } else if (arrow == Key::Right && index + 1 < rows[row].size()) {
        ++index;
    } else if ((arrow == Key::Up && row > 0) || (arrow == Key::Down && row + 1 < rows.size())) {
        // The place of the next row nearest across.
        const float x = CentreOf(rows[row][index]).x;
        // The column is measured before the row changes, as index still belongs to the old row.
        row = arrow == Key::Up ? row - 1 : row + 1;
        float best = std::numeric_limits<float>::max();
        for (size_t candidate = 0; candidate < rows[row].size(); ++candidate) {
            const float distance = std::fabs(CentreOf(rows[row][candidate]).x - x);
            // A strict comparison gives ties to the earlier place: from x 100, places at 40 and
            // 160 are both 60 away and the one at 40 wins if it is listed first.
            if (distance < best) {
                best = distance;
                index = candidate;
            }
        }
    } else {
        // At the edge of the table or of a row the key is used up without wrapping round and
        // without a shake.
        return;
    }
    Remember(rows, row, index);
    pop = kPopTime;
}

bool TableKeyboard::Select(const CursorPlace& place) {
    GameView& table = *view;
    switch (table.Mode()) {
        case GameViewMode::Joker:
        case GameViewMode::Layoff:
            return Play(place);
        case GameViewMode::Meld:
            if (place.row == CursorRow::Hand) {
                return table.SelectCard(place.card);
            }
            if (place.row == CursorRow::MeldArea) {
                // The dealer's card shares this row but is not in the meld fan, so Space tries to
                // select it instead of putting it back.
                return table.MeldFan() != nullptr && table.MeldFan()->Contains(place.card)
                           ? table.DeselectCard(place.card)
                           : table.SelectCard(place.card);
            }
            return false;
        case GameViewMode::Draw:
            // While drawing, Space lifts a joker that may split the pile, or drops it back.
            return (place.row == CursorRow::Hand || place.card == DealerCard()) &&
                   table.LiftSplitJoker(place.card);
    }
    return false;
}

bool TableKeyboard::Play(const CursorPlace& place) {
    GameView& table = *view;
    switch (table.Mode()) {
        case GameViewMode::Joker:
            return place.row == CursorRow::Faces && table.ChooseJokerFace(place.card);
        case GameViewMode::Layoff:
            return place.row == CursorRow::Melds && table.ChooseLayoffTarget(place.meldId);
        case GameViewMode::Draw:
            // The dealer's card stands among the piles for the sake of Space, which may lift it;
            // Enter must not try to draw it.
            return place.row == CursorRow::Piles && place.card != DealerCard() &&
                   table.DrawCard(place.card);
        case GameViewMode::Meld:
            break;
    }
    if (place.row == CursorRow::Melds) {
        return table.ChooseLayoffTarget(place.meldId);
    }
    const RummyLibrary::RummyBoard& board = *table.Board();
    if (place.card != nullptr && place.card == DealerCard() &&
        board.CurrentPlayer() != board.Dealer()) {
        // Another seat's joker: Enter on it means a block, by the one joker of the meld area, and
        // nothing else (not the discard that Enter would make elsewhere).
        std::vector<CardController*> jokers =
            table.MeldFan() != nullptr ? table.MeldFan()->Cards() : std::vector<CardController*>{};
        // Cards that do not show a joker are left out of the count: one joker among three cards
        // goes on to the block, while two jokers or none are refused.
        std::erase_if(jokers, [](const CardController* card) {
            return card == nullptr || !card->ShowsJoker();
        });
        return jokers.size() == 1 && table.BlockDealerJoker(jokers.front());
    }
    const auto& meld = table.CurrentMeld();
    // The order matters when both buttons are offered. Cards that already form a valid meld are
    // committed; otherwise a discard comes first, and a commit without a valid meld, such as a
    // layoff, is tried last.
    if (table.CommitOffered() && meld != nullptr && meld->IsValidMeld()) {
        table.CommitButtonTapped();
        return true;
    }
    if (table.DiscardOffered()) {
        table.DiscardButtonTapped();
        return true;
    }
    if (table.CommitOffered()) {
        table.CommitButtonTapped();
        return true;
    }
    return false;
}

// Null when there is no dealer's fan, so a place without a card would compare equal to it; Play
// tests for a card before comparing in the melding mode.
CardController* TableKeyboard::DealerCard() const {
    const CardFanController* dealer = view->dealerFanController.Get();
    return dealer != nullptr ? dealer->LastCard() : nullptr;
}

// --- the cursor on the table

void TableKeyboard::LateUpdate() {
    Platform::Element& layer = GetElement();
    if (Platform::Element* parent = layer.Parent();
        parent != nullptr && layer.SiblingIndex() + 1 != static_cast<int>(parent->ChildCount())) {
        // Over the cards, which the table keeps creating under itself.
        layer.SetAsLastSibling();
    }
    // Both timers run down even while the ring is hidden, and they stop at exactly zero, which is
    // what lets NeedsFrames turn false.
    pop = std::max(0.0, pop - GetClock().DeltaTime());
    shake = std::max(0.0, shake - GetClock().DeltaTime());
    // Until the first key the rows are not built at all, which spares the work on each frame of a
    // game played with the mouse.
    const Places rows = revealed ? Rows() : Places{};
    const bool shown = !rows.empty() && GetEngine().Events().Modals().Top() == nullptr;
    if (cursor->ActiveSelf() != shown) {
        cursor->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    // Resolving on each frame keeps the ring on its card while the table changes without a key,
    // and picks a substitute as soon as the card is gone.
    const Spot spot = Resolve(rows);
    const Frame frame = VisibleFrameOf(rows[spot.row][spot.index]);
    // Just after a move pop is 0.15 and the scale 1.08; halfway through it is 1.04.
    const float swell = 1 + kPopScale * static_cast<float>(pop / kPopTime);
    // Swings that die away as the shake ends, back to rest exactly.
    const double left = shake / kShakeTime;
    // At 11/12 of the time left the sine is -1 and the ring stands about 12.8 units to the left;
    // at 3/4 it is 10.5 to the right.
    const auto sway = static_cast<float>(std::sin(left * kShakeSwings * 2 * std::numbers::pi) *
                                         left * kShakeWidth);
    cursor->SetLocalPosition({frame.centre.x + sway, frame.centre.y, 0});
    // The margin counts once for each side, so a strip 100 wide gets a ring 176 wide.
    cursor->SetSize({frame.size.x + 2 * kRingMargin, frame.size.y + 2 * kRingMargin});
    cursor->SetLocalScale({swell, swell, 1});
}

bool TableKeyboard::NeedsFrames() const {
    return pop > 0 || shake > 0;
}

}  // namespace Table
