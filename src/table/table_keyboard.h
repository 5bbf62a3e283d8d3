#pragma once
// TableKeyboard: the user's turn played from the keyboard, so the mouse is never needed. A cursor,
// a bright ring round one card or one meld, moves with the arrows over what the turn can use, in
// rows from the top of the table to the bottom:
// - drawing: the stock's top card, the discard pile and the dealer's set-aside joker; the hand;
// - melding: each meld table's melds; the meld area and the dealer's joker; the hand;
// - choosing a layoff's meld: only the melds that can take it;
// - choosing a joker's face: only the faces it can take.
// Left and Right step along a row, Up and Down go to the nearest place of the row above or below.
//
// Keys, each ending in the table view's user actions (the same paths as the gestures):
// - Space: the card under the cursor into the meld area or back out of it; while drawing, lifts
//   or drops a joker that may split the discard pile.
// - Enter: draws the card under the cursor; on a meld, lays the meld area's cards off onto it; on
//   another seat's dealer joker, blocks it with the one joker in the meld area (and does nothing
//   else); elsewhere commits a meld
//   (or a layoff that has one place to go), else discards the one card in the meld area. Choosing
//   a layoff's meld or a joker's face, Space and Enter take the one under the cursor.
// - Shift+Left and Shift+Right move the hand card under the cursor one place along the hand (the
//   cursor goes with it), as dragging it there would.
// - H asks for a hint, U undoes a draw from the discard pile, S sorts the hand (by suit, then by
//   rank, in turn), F1 shows or hides a line naming the keys.
// Escape is the screen's back key: the controller steps back through GameView::StepBack.
// A key the turn does not allow changes nothing, and the ring shakes (Refusing()).
//
// Guarantees:
// - Keys reach it only while no dialog is open (a dialog takes the keys). With a button focused
//   by Tab, Enter and Space press that button; an arrow brings the cursor back to the cards.
// - The cursor shows only while the table takes the user's input. It never points at a card that
//   is gone: it follows its card as long as the card stays in its row (the hand arranged or
//   sorted), and stays at the same place of the row when the card leaves it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/event_system.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"

namespace Table {

class CardController;
class GameView;

enum class CursorRow : int32_t { Hand = 0, Piles = 1, MeldArea = 2, Melds = 3, Faces = 4 };

struct CursorPlace {
    CursorRow row = CursorRow::Hand;
    CardController* card = nullptr;
    int32_t meldId = -1;  // a meld of a meld table
    bool operator==(const CursorPlace&) const = default;
};

class TableKeyboard : public Platform::Behaviour, public Platform::KeyHandler {
public:
    using Places = std::vector<std::vector<CursorPlace>>;

    // The line the F1 overlay shows.
    static constexpr const char* kKeysLine =
        "Arrows: move  Shift+Arrow: move card  Space: select  Enter: play  H: hint  U: undo  "
        "S: sort  Esc: back  F1: hide";

    // Set by the builder (BuildTableKeyboard).
    Platform::Ref<GameView> view;
    Platform::Ref<Platform::Element> cursor;
    Platform::Ref<Platform::Element> overlay;

    Platform::Event<> HintRequested;

    bool OnKey(Platform::Key key, bool shift) override;

    // The places the cursor can take now, row by row from the top of the table; empty while the
    // table takes no input.
    Places Rows() const;
    // Where the cursor is; none (a null card and meld) while it is hidden.
    CursorPlace Cursor();
    bool CursorShown() const;
    bool OverlayShown() const;
    // The ring shakes after a key the turn did not allow.
    bool Refusing() const { return shake > 0; }

    // A rectangle in the table view's space.
    struct Frame {
        Platform::Vec2 centre;
        Platform::Vec2 size;
    };
    // Where the ring goes round `place`: the part of it that shows.
    Frame VisibleFrameOf(const CursorPlace& place) const;

protected:
    void LateUpdate() override;
    bool NeedsFrames() const override;

private:
    // The table's state that decides where a fresh cursor goes.
    struct Context {
        bool enabled = false;
        int32_t stage = -1;
        int32_t mode = -1;
        int32_t seat = -1;
        bool operator==(const Context&) const = default;
    };
    // A place by its row and its index in the row.
    struct Spot {
        size_t row = 0;
        size_t index = 0;
    };

    Context CurrentContext() const;
    // Finds the cursor's place again among the rows (not empty): its card or meld in its row,
    // else the same index of that row, else the hand where the cursor last stood in it; a new
    // choice (a layoff's meld, a joker's face) starts at its first place, a new turn's draw at the
    // stock.
    Spot Resolve(const Places& rows);
    void Remember(const Places& rows, size_t row, size_t index);
    void Move(const Places& rows, Spot spot, Platform::Key arrow);
    bool Select(const CursorPlace& place);
    bool Play(const CursorPlace& place);
    // Moves the hand card at `index` of its row one place left (-1) or right (+1).
    bool Shift(const CursorPlace& place, size_t index, int step);
    void Refuse();
    CardController* DealerCard() const;
    const Platform::Element* ElementOf(const CursorPlace& place) const;
    Platform::Vec2 CentreOf(const CursorPlace& place) const;

    Context context;
    CursorPlace remembered;
    size_t rememberedIndex = 0;
    size_t handIndex = 0;
    // Shown from the first key on, so a player using the mouse never sees it.
    bool revealed = false;
    // Seconds left of the cursor's swell after it moved, and of its shake after a refused key.
    double pop = 0;
    double shake = 0;
};

// The cursor and the keys' overlay over `gameView`'s table, and the keyboard that moves them.
TableKeyboard& BuildTableKeyboard(GameView& gameView);

}  // namespace Table
