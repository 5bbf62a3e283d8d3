/*
 * Registers the preview scenes and builds three of them itself: the card faces and backs, the
 * fans, and the effects. A builder gets the engine, asks GalleryCanvas for a titled canvas and
 * fills it with live views, so what it shows is the real component at work and not a picture of
 * it. The small behaviours in the middle keep the exhibits moving without input: they wait in a
 * routine, act, and wait again, either in a loop or by answering the completion event of the
 * effect they drive.
 */
#include "shell/preview_scenes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cards/playing_card.h"
#include "effects/bouncer.h"
#include "effects/bump.h"
#include "effects/dialog.h"
#include "effects/fader.h"
#include "effects/framer.h"
#include "effects/mover.h"
#include "effects/party.h"
#include "effects/pop.h"
#include "effects/screen_helpers.h"
#include "effects/shadow.h"
#include "effects/shadow_light.h"
#include "effects/shadow_manager.h"
#include "platform/scene/engine.h"
#include "shell/gallery_canvas.h"
#include "shell/meld_gallery.h"
#include "shell/screen_galleries.h"
#include "table/card_artwork.h"
#include "table/card_controller.h"
#include "table/card_factory.h"
#include "table/card_fan_controller.h"
#include "table/hover_behavior.h"

namespace Shell {

using Effects::Bouncer;
using Effects::Bump;
using Effects::Fader;
using Effects::Framer;
using Effects::Mover;
using Effects::Party;
using Effects::Pop;
using Effects::ScrollDirections;
using Effects::Shadow;
using Effects::ShadowLight;
using Effects::ShadowManager;
using Table::CardAlignment;
using Table::CardBackSprite;
using Table::CardController;
using Table::CardFactory;
using Table::CardFanController;
using Table::ConfigureStandardCardArtwork;
using Table::HoverBehavior;
using Table::kCardSize;

namespace {

using CardLibrary::CardState;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using Effects::Label;
using Effects::Picture;
using Platform::Color;
using Platform::Element;
using Platform::FontStyle;
using Platform::Vec2;
using Platform::Vec3;

// White at 22 percent opacity, used for the drop area behind a fan; the tiles' panels use 60
// percent.
constexpr Color kFrameColor{1, 1, 1, 0.22f};
constexpr Color kTileColor{1, 1, 1, 0.6f};

// --- building blocks

PlayingCardPtr MakeCard(const std::string& shortForm, bool faceUp) {
    // The short form is a rank and a suit letter, such as 10H, or a digit and J for a joker, such
    // as 0J. JD is therefore the jack of diamonds, while 1J is a joker.
    auto card = std::make_shared<PlayingCard>(shortForm);
    card->SetCurrentState(faceUp ? CardState::FaceUp : CardState::FaceDown);
    return card;
}

// A fresh PlayingCard is made on each call, so asking twice for the same short form gives two
// separate cards.
CardController& CardView(Element& table, const std::string& shortForm, bool faceUp) {
    return *CardFactory::controllerForCard(MakeCard(shortForm, faceUp), table);
}

// A fan whose frame stays faintly visible.
CardFanController& Fan(Element& table, std::string name, Vec3 at, Vec2 frame,
                       CardAlignment alignment, float spacing, float cardScale) {
    Element& element = table.CreateChild(std::move(name));
    element.SetLocalPosition(at);
    element.SetSize(frame);
    // The frame is only a backdrop. With raycasts off it does not take the pointer from the cards.
    element.AddComponent<Platform::Image>("UI/DropArea", kFrameColor).SetRaycastTarget(false);
    auto& fan = element.AddComponent<CardFanController>();
    fan.alignment = alignment;
    fan.spacing = spacing;
    fan.cardScale = cardScale;
    fan.debugModeEnabled = true;
    return fan;
}

// Adds all the cards first and arranges the fan once at the end, so limits such as compactToFit
// and maxCardCount have to be set before the call. The views come back in the order of the list,
// which lets callers pick a card by its position.
std::vector<CardController*> Deal(CardFanController& fan, Element& table,
                                  const std::vector<std::string>& cards, bool faceUp) {
    std::vector<CardController*> views;
    for (const std::string& card : cards) {
        views.push_back(&CardView(table, card, faceUp));
        fan.Add(views.back());
    }
    fan.RearrangeCards(false);
    return views;
}

// --- the galleries' own animation

// Flips its card over and over.
class FlipLoop : public Platform::Behaviour {
public:
    explicit FlipLoop(double pause) : pause(pause) {}

protected:
    // Expects to sit on a card view's own element, since that is where it looks for the
    // controller.
    void Start() override { StartRoutine(Loop(GetComponent<CardController>(), pause)); }

private:
    // A static routine that gets its values as parameters, which a coroutine copies into its own
    // frame. The view is a plain pointer, so the card has to live as long as the loop runs.
    static Platform::Routine Loop(CardController* view, double pause) {
        while (true) {
            co_await Platform::WaitSeconds(pause);
            view->Flip();
        }
    }
    double pause;
};

// Walks a hover along a fan, as a pointer resting on one card after another would.
class HoverWalk : public Platform::Behaviour {
public:
    explicit HoverWalk(CardFanController& fan) : fan(&fan) {}

protected:
    void Start() override { StartRoutine(Walk(fan)); }

private:
    // The fan is held by a Ref and tested at the start of each round, so the walk ends by itself
    // once the fan is gone.
    static Platform::Routine Walk(Platform::Ref<CardFanController> fan) {
        const Platform::PointerEventData pointer;
        for (size_t next = 0; fan; ++next) {
            // Fetched anew at each step, so the walk follows cards that join or leave the fan. An
            // empty fan ends it, which also keeps the remainder below from dividing by zero.
            const std::vector<CardController*> cards = fan->Cards();
            if (cards.empty()) {
                co_return;
            }
            // Wraps around at the end: with 13 cards, step 12 is the last card and step 13 is card
            // 0 again.
            Element& card = cards[next % cards.size()]->GetElement();
            auto* hover = card.GetComponent<HoverBehavior>();
            if (hover == nullptr) {
                co_return;
            }
            // Lifted over its neighbours while it is enlarged, then back in its place.
            const int place = card.SiblingIndex();
            // The place has to be read before this call, which changes the sibling index.
            card.SetAsLastSibling();
            hover->OnPointerEnter(pointer);
            co_await Platform::WaitSeconds(0.7);
            hover->OnPointerExit(pointer);
            // Without this the cards would stay on top in the order they were visited, and the
            // fan's overlap would be lost after one round.
            card.SetSiblingIndex(place);
        }
    }
    Platform::Ref<CardFanController> fan;
};

// Bounces its card as a hint every few seconds.
class HintLoop : public Platform::Behaviour {
protected:
    void Start() override { StartRoutine(Loop(GetComponent<CardController>())); }

private:
    // The wait comes first, so the opening hint is seen 2.4 seconds after the start and not while
    // the fan is still being set up.
    static Platform::Routine Loop(CardController* view) {
        while (true) {
            co_await Platform::WaitSeconds(2.4);
            view->BounceUp();
        }
    }
};

// Brings its dialog in and out again and again.
class PopLoop : public Platform::Behaviour {
public:
    explicit PopLoop(Pop& pop) : pop(&pop) {}

protected:
    void Start() override {
        // The loop is a ring of events: an entrance that has finished schedules an exit 1.6
        // seconds later, and a finished exit schedules an entrance after 0.6. Nothing here starts
        // the first entrance; the ring begins when the Pop completes one.
        pop->bumpInComplete.Subscribe(this, [this] { StartRoutine(After(1.6, true)); });
        pop->bumpOutComplete.Subscribe(this, [this] { StartRoutine(After(0.6, false)); });
    }

private:
    Platform::Routine After(double seconds, bool out) {
        co_await Platform::WaitSeconds(seconds);
        // The Ref is asked again after the wait, as the Pop may have been destroyed in the
        // meantime.
        if (Pop* target = pop.Get()) {
            out ? target->BumpOut() : target->BumpIn();
        }
    }
    Platform::Ref<Pop> pop;
};

// Shows its note again a little after each exit, so the bump plays again.
class BumpLoop : public Platform::Behaviour {
public:
    explicit BumpLoop(Bump& bump) : bump(&bump) {}

protected:
    void Start() override {
        // Answers the end of an exit, so the pause between two showings does not depend on how
        // long the bump itself takes.
        bump->bump.BumpOutComplete.Subscribe(this, [this] { StartRoutine(Again()); });
    }

private:
    Platform::Routine Again() {
        co_await Platform::WaitSeconds(0.5);
        if (Bump* target = bump.Get()) {
            // Switched off first, so that the second call is a real change of state whatever state
            // the exit left the note in.
            target->GetElement().SetActive(false);
            target->GetElement().SetActive(true);
        }
    }
    Platform::Ref<Bump> bump;
};

// Opens a dialog over the whole gallery when its button is tapped; the dialog's "Another" opens
// one more on top, so the modal stack can be tried with taps, Tab and Enter, and the back key.
class DialogDemo : public Platform::Behaviour {
public:
    explicit DialogDemo(Platform::Button& opener) : opener(&opener) {}

protected:
    // The dialog's parent is the element this behaviour sits on, not the button, so the size of
    // the opener does not matter.
    void Start() override {
        opener->onClick.Subscribe(this, [this] { Open(GetElement()); });
    }

private:
    // Calls itself through the Another button, each time with the newest dialog as the parent, so
    // the stack grows by one level per tap.
    void Open(Element& parent) {
        auto& dialog = Effects::OpenDialog(parent, {760, 440});
        Element& panel = *dialog.Panel();
        // Counted after the dialog is opened. A count of 2 gives the title Dialog 2 and, divided
        // by 4 below, a bar that is half full; four dialogs fill it.
        const auto depth = static_cast<int>(GetEngine().Events().Modals().Count());
        Label(panel, "Dialog " + std::to_string(depth),
              {.size = 44, .color = Effects::kInkColour, .font = FontStyle::Bold}, {0, 150, 0},
              {680, 60});
        Label(panel, "Only the topmost dialog takes taps, keys and the back key.",
              {.size = 28, .color = Effects::kInkColour}, {0, 75, 0}, {640, 80});
        // A level bar filling up with each dialog on the stack.
        Element& track = Picture(panel, "Track", "UI/Bar-Track", {560, 32}, {0, -10, 0});
        Picture(track, "Fill", "UI/Bar-Fill", {560, 32})
            .GetComponent<Platform::Image>()
            ->SetFillAmount(static_cast<float>(depth) / 4);
        // The button handlers belong to the dialog, whose element they use. The reference they
        // capture names the dialog itself and stays good after Open returns.
        Effects::MakeButton(panel, "Another", "Another", Effects::ButtonStyle::Secondary, {260, 96},
                            {-150, -130, 0})
            .onClick.Subscribe(&dialog, [this, &dialog] { Open(dialog.GetElement()); });
        Effects::MakeButton(panel, "Close", "Close", Effects::ButtonStyle::Primary, {260, 96},
                            {150, -130, 0})
            .onClick.Subscribe(&dialog, [&dialog] { dialog.Close(Effects::Dialog::kDismissed); });
        // This one belongs to the demo and not to the dialog, because it destroys the dialog.
        // Nothing else here removes a dialog once it is done.
        dialog.onDone.Subscribe(this, [&dialog](int) { Platform::Destroy(&dialog.GetElement()); });
    }

    Platform::Ref<Platform::Button> opener;
};

// --- Preview/cards

void BuildCardsGallery(Platform::Engine& engine) {
    Element& canvas = GalleryCanvas(engine, "Card faces and backs");
    Element& table = canvas.CreateChild("Table");
    // Cards are drawn at 74 percent of their size; the pitches are the distances between the
    // middles of neighbouring columns and rows.
    constexpr float kScale = 0.74f;
    constexpr float kColumnPitch = 136;
    constexpr float kRowPitch = 180;
    constexpr float kTopRow = 330;
    // Column 6 is the middle of the 13, so column 0 lies at x = -816, column 6 at 0 and column 12
    // at 816. Rows go down from 330 in steps of 180, which puts row 4 at -390.
    const auto placeAt = [&](CardController& view, int column, int row) {
        view.GetElement().SetLocalScale({kScale, kScale, kScale});
        view.GetElement().SetLocalPosition({(static_cast<float>(column) - 6) * kColumnPitch,
                                            kTopRow - static_cast<float>(row) * kRowPitch, 0});
        view.SetHilightOnHover(true);
    };
    static constexpr std::array<const char*, 13> kRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
    static constexpr std::array<char, 4> kSuits = {'S', 'H', 'C', 'D'};
    // One suit to a row and one rank to a column: 10 and H join to 10H in row 1, column 9.
    for (size_t row = 0; row < kSuits.size(); ++row) {
        for (size_t column = 0; column < kRanks.size(); ++column) {
            placeAt(CardView(table, std::string(kRanks[column]) + kSuits[row], true),
                    static_cast<int>(column), static_cast<int>(row));
        }
    }
    // 330 - 720 - 105 = -495, which is 105 below the middle of the fifth row.
    const float labelY = kTopRow - 4 * kRowPitch - 105;
    for (int rank = 0; rank <= 4; ++rank) {
        // The digit is both the joker's rank and its column, so the five jokers fill columns 0 to
        // 4 of the last row.
        placeAt(CardView(table, std::to_string(rank) + "J", true), rank, 4);
        Label(canvas, "Joker " + std::to_string(rank), Caption(20),
              {(static_cast<float>(rank) - 6) * kColumnPitch, labelY, 0}, {130, 26});
    }
    const std::array<RummyLibrary::Theme, 3> themes = {
        RummyLibrary::Theme::Default, RummyLibrary::Theme::Theme2, RummyLibrary::Theme::Theme3};
    const std::array<const char*, 3> themeNames = {"Default", "Theme 2", "Theme 3"};
    // The backs take columns 8 to 10, at x = 272, 408 and 544, leaving three columns free after
    // the jokers.
    for (size_t i = 0; i < themes.size(); ++i) {
        // The backs of the other themes as plain pictures: card views all show the current one.
        const float x = (static_cast<float>(i) + 8 - 6) * kColumnPitch;
        const Vec3 at{x, kTopRow - 4 * kRowPitch, 0};
        // A plain picture gets the scale through its size, where the card views get it through
        // their local scale; the result matches them.
        Picture(table, "Back", CardBackSprite(themes[i]), kCardSize * kScale, at);
        Label(canvas, themeNames[i], Caption(20), {x, labelY, 0}, {130, 26});
    }
}

// --- Preview/fans

void BuildFansGallery(Platform::Engine& engine) {
    Element& canvas =
        GalleryCanvas(engine, "Fans: alignments, limits, compaction, selection, flip");
    Element& table = canvas.CreateChild("Table");

    // The user's hand: Center, with two selected cards, a walking hover and a hint.
    CardFanController& hand =
        Fan(table, "HandFan", {0, -372, 0}, {1360, 260}, CardAlignment::Center, 80, 1);
    // The positions used below count from 0 in this list: 3 and 4 are 9D and 9S, and 11 is AS.
    // Changing the list means changing these and the caption.
    const auto handViews =
        Deal(hand, table,
             {"3C", "4C", "5C", "9D", "9S", "9H", "JD", "QD", "KD", "2H", "7S", "AS", "1J"}, true);
    for (CardController* view : handViews) {
        view->SetHilightOnHover(true);
    }
    handViews[3]->SetSelected(true);
    handViews[4]->SetSelected(true);
    // Sits on the fan's element but holds the fan by its own Ref, so the walk asks the fan for its
    // cards and not its parent.
    hand.GetElement().AddComponent<HoverWalk>(hand);
    handViews[11]->GetElement().AddComponent<HintLoop>();
    Label(table, "Center, 13 cards: 9D and 9S selected, the hover walks along, AS hints",
          Caption(24), {0, -222, 0}, {1200, 32});

    // Opponents: Top compacted into its frame, and Bottom.
    CardFanController& left =
        Fan(table, "LeftOpponent", {-810, 10, 0}, {200, 620}, CardAlignment::Top, 60, 0.8f);
    // Eleven cards at 60 apart need 600 from the first middle to the last, and with the cards' own
    // height that is more than the 620 frame holds. The right fan's six gaps of 50 come to 300, so
    // it is left as it is.
    left.compactToFit = true;
    Deal(left, table, {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "10C", "JC"}, false);
    Label(table, "Top, compacted", Caption(22), {-810, -330, 0}, {300, 30});
    CardFanController& right =
        Fan(table, "RightOpponent", {810, 10, 0}, {200, 620}, CardAlignment::Bottom, 50, 0.8f);
    Deal(right, table, {"AD", "2D", "3D", "4D", "5D", "6D", "7D"}, false);
    Label(table, "Bottom, 7 cards", Caption(22), {810, -330, 0}, {300, 30});

    // The stock, barely spread, and the discard pile spreading only its last five cards.
    CardFanController& stock =
        Fan(table, "StockFan", {-470, 180, 0}, {200, 260}, CardAlignment::Left, 1.5f, 1);
    std::vector<std::string> stockCards;
    // Nine ranks in two suits make 18 cards; at a spacing of 1.5 the whole pile spreads by 17 *
    // 1.5 = 25.5.
    for (int rank = 2; rank <= 10; ++rank) {
        stockCards.push_back(std::to_string(rank) + "S");
        stockCards.push_back(std::to_string(rank) + "H");
    }
    Deal(stock, table, stockCards, false);
    Label(table, "Stock: Left, spacing 1.5", Caption(22), {-470, 20, 0}, {320, 30});
    CardFanController& discard =
        Fan(table, "DiscardFan", {-60, 180, 0}, {440, 260}, CardAlignment::Left, 60, 1);
    // Of the nine cards, 10D, 4H, JS, 2D and QS are spread; the four before them stay together.
    discard.maxCardCount = 5;
    Deal(discard, table, {"KC", "QC", "8H", "6S", "10D", "4H", "JS", "2D", "QS"}, true);
    Label(table, "Left, 9 cards, the last 5 spread", Caption(22), {-60, 20, 0}, {440, 30});

    // A meld under construction, compacted against the right edge, laid by group 1.
    CardFanController& meld =
        Fan(table, "MeldFan", {470, 180, 0}, {300, 200}, CardAlignment::Right, 70, 0.7f);
    meld.compactToFit = true;
    // Six cards at 70 apart span 350 between the outer middles, more than the frame's 300, so the
    // compaction has something to do.
    for (CardController* view : Deal(meld, table, {"5H", "6H", "7H", "8H", "9H", "10H"}, true)) {
        // The group is set on the card after its view was made, so the view is then told to draw
        // its front again.
        view->Card()->SetGroup(1);
        view->UpdateCardFront();
    }
    Label(table, "Right, compacted, group 1", Caption(22), {470, 50, 0}, {360, 30});

    // A card that keeps flipping, and a choice with a joker wearing the seven of clubs.
    CardController& flipper = CardView(table, "QH", true);
    flipper.GetElement().SetLocalPosition({-330, -80, 0});
    flipper.GetElement().SetLocalScale({0.8f, 0.8f, 0.8f});
    // The argument goes to FlipLoop's constructor as its pause, so the card turns a little more
    // than once a second at the most.
    flipper.GetElement().AddComponent<FlipLoop>(0.9);
    Label(table, "Flip: the side changes edge-on", Caption(22), {-330, -188, 0}, {440, 30});
    CardFanController& choice =
        Fan(table, "ChoiceFan", {280, -70, 0}, {420, 200}, CardAlignment::Center, 110, 0.75f);
    const auto choiceViews = Deal(choice, table, {"6C", "0J", "8C"}, true);
    // Position 1 is the joker 0J, between 6C and 8C, so standing in as 7C completes the run. As
    // with the group, the view is refreshed after the card has changed.
    choiceViews[1]->Card()->ApplyWildTransform(CardLibrary::PlayingCardSuit::Clubs, 7);
    choiceViews[1]->UpdateCardFace();
    Label(table, "Center, 3 cards: the joker shows 7C over its own shadow", Caption(22),
          {280, -188, 0}, {640, 30});
}

// --- Preview/effects

Element& Tile(Element& canvas, const std::string& title, Vec3 at) {
    Element& tile = canvas.CreateChild("Tile-" + title);
    tile.SetLocalPosition(at);
    tile.SetSize({590, 440});
    // Stretched to the tile's 590 by 440, so the panel follows if the tile's size is changed.
    Effects::Panel(tile, "Panel", Effects::PanelStyle::Dark, {}, {}, kTileColor).StretchToParent();
    // Cuts off whatever leaves the tile, which is what lets notes and dialogs slide in from
    // outside without crossing the neighbouring tiles.
    tile.AddComponent<Platform::RectMask>();
    Label(tile, title, Caption(28), {0, 188, 0}, {560, 40});
    return tile;
}

// The dialog is a plain panel with a Pop on it and does not enter the modal stack; its Continue
// button has no handler. The loop is put on the tile, an element that the Pop does not move.
void PopTile(Element& canvas) {
    Element& tile = Tile(canvas, "Pop: in from below, out below", {-620, 220, 0});
    Element& dialog =
        Effects::Panel(tile, "Dialog", Effects::PanelStyle::Paper, {400, 250}, {0, -20, 0});
    Label(dialog, "Round over", {.size = 34, .color = Effects::kInkColour, .font = FontStyle::Bold},
          {0, 70, 0}, {360, 44});
    Label(dialog, "You 45  -  Computer 12", {.size = 26, .color = Effects::kInkColour}, {0, 15, 0},
          {360, 36});
    Effects::MakeButton(dialog, "Button", "Continue", Effects::ButtonStyle::Primary, {220, 72},
                        {0, -70, 0});
    auto& pop = dialog.AddComponent<Pop>();
    pop.scrollInDirection = ScrollDirections::Up;
    pop.scrollOutDirection = ScrollDirections::Down;
    tile.AddComponent<PopLoop>(pop);
}

// Shows two notes with different settings side by side: one crosses from left to right with fades
// at both ends, the other comes up from below and goes back the same way at an even pace.
void BumpTile(Element& canvas) {
    Element& tile = Tile(canvas, "Bump: slide, fade, pause, leave", {0, 220, 0});
    Element& note =
        Effects::Panel(tile, "Note", Effects::PanelStyle::Header, {440, 96}, {0, 40, 0});
    Label(note, "Your turn: draw a card", Caption(28), {0, 2, 0}, {420, 40});
    auto& bump = note.AddComponent<Bump>();
    // The note is 440 wide, so at -520 its right edge is at -300, just outside the tile's left
    // edge at -295. The exit mirrors this on the right.
    bump.bump.BumpInOffset = {-520, 0};
    bump.bump.BumpOutOffset = {520, 0};
    bump.bump.FadeIn = 0.3f;
    bump.bump.FadeOut = 0.3f;
    bump.bump.BumpSpeed = 0.45f;
    bump.bump.BumpPause = 1.4f;
    // The loop sits on the tile because it switches the note itself off and on; the tile stays
    // active throughout.
    tile.AddComponent<BumpLoop>(bump);

    Element& hint =
        Effects::Panel(tile, "Hint", Effects::PanelStyle::Header, {300, 80}, {0, -110, 0});
    Label(hint, "Even pace", Caption(26), {0, 2, 0}, {280, 36});
    auto& even = hint.AddComponent<Bump>();
    // From y = -110 this moves the middle to -370 and the top edge to -330, well below the tile's
    // lower edge at -220.
    even.bump.BumpInOffset = {0, -260};
    even.bump.BumpOutOffset = {0, -260};
    even.bump.NoLerp = true;
    even.bump.BumpSpeed = 0.6f;
    even.bump.BumpPause = 1.2f;
    even.bump.FadeOut = 0.6f;
    // A second BumpLoop on the same tile. Each holds its own Bump and subscribes to that one
    // alone, so the two notes run at their own rhythm.
    tile.AddComponent<BumpLoop>(even);
}

// One Bouncer and three Movers, each on its own picture, so that the motions can be told apart.
// The score label is a child of the badge and therefore moves with it.
void MotionTile(Element& canvas) {
    Element& tile = Tile(canvas, "Bouncer and Mover", {620, 220, 0});
    Element& badge = Picture(tile, "Score", "UI/Badge-Score", {170, 110}, {-170, 20, 0});
    Label(badge, "+25", {.size = 44, .color = kGalleryLabelColor, .font = FontStyle::Bold},
          {0, 2, 0}, {160, 60});
    auto& bouncer = badge.AddComponent<Bouncer>();
    bouncer.BounceMax = {5, 5, 0};
    bouncer.BounceSpeed = 0.06f;
    bouncer.BounceRestartDelay = 1.2f;
    Label(tile, "Bouncer", Caption(22), {-170, -70, 0}, {200, 30});

    Element& star = Picture(tile, "Star", "Icons/Star", {110, 110}, {20, 20, 0});
    auto& jiggle = star.AddComponent<Mover>();
    jiggle.JiggleOffset = {0, 40, 0};
    jiggle.JiggleSpeed = 0.25f;
    jiggle.SmoothIn = jiggle.SmoothOut = true;
    jiggle.Boing = 0.7f;
    jiggle.JiggleRestartDelay = 1.0f;
    // Only z is set, so the wiggle turns the star in the plane of the screen while the jiggle
    // above moves it up and down.
    jiggle.WiggleMax = {0, 0, 14};
    jiggle.WiggleSpeed = 3;
    jiggle.WiggleRestartDelay = 1.4f;
    Label(tile, "jiggle, wiggle", Caption(22), {20, -70, 0}, {200, 30});

    Element& coin = Picture(tile, "Coin", "Icons/Coin", {110, 110}, {200, 20, 0});
    auto& spin = coin.AddComponent<Mover>();
    spin.RotateSpeed = -0.04f;  // two degrees a step
    spin.RotateRestartDelay = 0.5f;
    spin.BounceMax = {3, 3, 0};
    spin.BounceSpeed = 0.04f;
    spin.BounceRestartDelay = 2.5f;
    Label(tile, "spin, bounce", Caption(22), {200, -70, 0}, {200, 30});

    Element& joker = Picture(tile, "Joker", "Icons/Joker", {90, 90}, {0, -140, 0});
    auto& sway = joker.AddComponent<Mover>();
    // A long, slow sweep. At 180 from the middle the 90 wide picture reaches 225, which is inside
    // the tile's half width of 295, so the mask does not cut it.
    sway.JiggleOffset = {180, 0, 0};
    sway.JiggleSpeed = 0.03f;
    sway.JiggleRestartDelay = 0.3f;
}

void OverlayTile(Element& canvas) {
    Element& tile = Tile(canvas, "Fader and Framer", {-620, -250, 0});
    Platform::Button& playButton = Effects::MakeButton(
        tile, "Button", "Play", Effects::ButtonStyle::Primary, {240, 96}, {-140, 30, 0});
    // Placed on the canvas and not on the tile: the dialog opens over the behaviour's own element,
    // and inside the tile it would be cut by the mask.
    canvas.AddComponent<DialogDemo>(playButton);
    Element& play = playButton.GetElement();
    // A child of the button, so it moves with it. At 300 by 150 it stands out 30 at each side and
    // 27 above and below the 240 by 96 button.
    Element& glow = play.CreateChild("Glow");
    glow.SetSize({300, 150});
    auto& fader = glow.AddComponent<Fader>();
    fader.SpriteImage = "UI/Glow-Area";
    fader.Colour = {1, 0.85f, 0.35f, 0.9f};
    fader.FadeIn = 0.5f;
    fader.FadeDelay = 0.2f;
    fader.FadeOut = 0.7f;
    fader.FadeLoopDelay = 0.4f;
    fader.RandomLoopDelay = true;
    Label(tile, "Fader over a button", Caption(22), {-140, -60, 0}, {260, 30});

    Element& book = tile.CreateChild("FlipBook");
    book.SetLocalPosition({150, 10, 0});
    book.SetSize(kCardSize * 0.9f);
    auto& framer = book.AddComponent<Framer>();
    static constexpr std::array<const char*, 13> kHearts = {
        "AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "10H", "JH", "QH", "KH"};
    // The faces are added in rank order, as the Framer's pages; the names are sprite paths, so no
    // card views are involved.
    for (const char* face : kHearts) {
        framer.SpriteImage.push_back(std::string("Cards/") + face);
    }
    framer.AnimationSpeed = 0.16f;
    framer.LoopDelay = 0.8f;
    Label(tile, "Framer: hearts", Caption(22), {150, -105, 0}, {240, 30});

    Element& sparkle = tile.CreateChild("Sparkle");
    sparkle.SetLocalPosition({-140, -140, 0});
    sparkle.SetSize({90, 90});
    auto& twinkle = sparkle.AddComponent<Fader>();
    twinkle.SpriteImage = "Icons/Star";
    twinkle.FadeIn = 0.25f;
    twinkle.FadeOut = 0.4f;
    twinkle.FadeLoopDelay = 0.6f;
    // All three random switches are on, unlike the glow above, where only the loop delay varies.
    twinkle.RandomFadeIn = twinkle.RandomFadeOut = twinkle.RandomLoopDelay = true;
}

void ShadowTile(Element& canvas) {
    Element& tile = Tile(canvas, "Shadows under a moving light", {0, -250, 0});
    // Created before the Cards element, so that the shadows lie lower in the sibling order and are
    // drawn under the cards.
    Element& shadows = tile.CreateChild("Shadows");
    auto& manager = tile.AddComponent<ShadowManager>();

    // An element without a picture that only carries the motion. The visible light follows it, so
    // the movement can be changed without touching the light.
    Element& rider = tile.CreateChild("LightRider");
    rider.SetSize({1, 1});
    auto& ride = rider.AddComponent<Mover>();
    ride.JiggleOffset = {220, 0, 0};
    ride.JiggleSpeed = 0.02f;
    ride.JiggleRestartDelay = 0;
    Element& lightElement =
        Picture(tile, "Light", "UI/Glow-Round", {70, 70}, {0, 150, 0}, {1, 0.95f, 0.7f, 0.9f});
    auto& light = lightElement.AddComponent<ShadowLight>();
    light.PositionSource = &rider;
    // The rider moves along y = 0. Ignoring its height leaves the light at its own 150, above the
    // cards, while x follows the rider.
    light.IgnoreSourceY = true;

    // The manager has its light and its box before the first card gets a Shadow below.
    manager.settings.Light = &light;
    manager.settings.ShadowBox = &shadows;
    manager.settings.MaxLength = 30;
    manager.settings.Opacity = 0.5f;
    manager.settings.ShadowFade = 0.0004f;

    Element& table = tile.CreateChild("Cards");
    const std::array<const char*, 3> faces = {"KS", "QH", "JD"};
    for (size_t i = 0; i < faces.size(); ++i) {
        CardController& view = CardView(table, faces[i], true);
        // For the three cards i - 1 is -1, 0 and 1, giving x = -150, 0, 150 and turns of 8, 0 and
        // -8 degrees: a small fan, leaning outwards.
        view.GetElement().SetLocalPosition({(static_cast<float>(i) - 1) * 150, -60, 0});
        view.GetElement().SetLocalRotation({0, 0, (static_cast<float>(i) - 1) * -8});
        view.GetElement().SetLocalScale({0.85f, 0.85f, 0.85f});
        auto& shadow = view.GetElement().AddComponent<Shadow>();
        // Ties the shadow to the manager set up above, so the cards share one light and one set of
        // limits.
        shadow.UseShadowManager = true;
        shadow.ShadowSprite = "Cards/Front";
    }
}

// Two emitters with opposite habits. The confetti starts in bursts from a small 60 by 20 patch, is
// thrown upwards and pulled back by gravity; the sparkles come at a steady rate along a 480 wide
// strip and drift up without gravity being set.
void PartyTile(Element& canvas) {
    Element& tile = Tile(canvas, "Party: bursts and sparkles", {620, -250, 0});
    Element& confetti = tile.CreateChild("Confetti");
    confetti.SetLocalPosition({0, -60, 0});
    confetti.SetSize({60, 20});
    auto& bursts = confetti.AddComponent<Party>();
    bursts.Creator.Sprite = "Icons/Star";
    bursts.Creator.MaxParticles = 28;
    bursts.Spawner.Burst = true;
    bursts.Spawner.PopPopDelay = 1.6f;
    bursts.Mover.Speed = {520, true};
    bursts.Mover.Direction = {0, 1};
    bursts.Mover.DirectionDelta = {0.9f, 0.3f};
    bursts.Mover.Throttle = 0.985f;
    // Negative y points down, against the upward Direction, so the pieces rise, slow and fall.
    bursts.Mover.Gravity = {0, -900};
    bursts.Shaper.Size = {30, true};
    bursts.Shaper.RotationSpeed = {240, true};
    bursts.Shaper.Flip = true;
    bursts.Mixer.RandomColour = true;
    bursts.Mixer.LockRed = true;
    bursts.Mixer.Colour = {1, 1, 1, 1};
    bursts.Fader.FadeIn = {0.05f};
    bursts.Fader.Delay = {0.7f, true};
    bursts.Fader.FadeOut = {0.5f};

    Element& sparkles = tile.CreateChild("Sparkles");
    sparkles.SetLocalPosition({0, -170, 0});
    sparkles.SetSize({480, 30});
    auto& glow = sparkles.AddComponent<Party>();
    glow.Creator.MaxParticles = 40;
    glow.Spawner.SpawnRate = {30};
    glow.Mover.Speed = {70, true};
    glow.Mover.Direction = {0, 1};
    glow.Mover.DirectionDelta = {0.2f, 0};
    glow.Mover.SwirlVelocity = {180, true};
    glow.Mover.SwirlRadius = {12, true};
    glow.Shaper.Size = {26, true};
    // A negative rate, so the sparkles shrink as they age.
    glow.Shaper.SizeRate = {-12};
    glow.Mixer.Colour = {1, 0.85f, 0.4f, 1};
    glow.Mixer.ColourPulse = 2;
    glow.Fader.FadeIn = {0.3f};
    glow.Fader.Delay = {0.4f, true};
    glow.Fader.FadeOut = {0.8f};
    glow.Trailer.Trails = true;
    glow.Trailer.TrailLength = 3;
    glow.Trailer.TrailSpacing = 3;
}

// The tiles place themselves in three columns at x = -620, 0 and 620 and two rows at y = 220 and
// -250. With tiles of 590 by 440 this leaves gaps of 30 both ways, which a change to the tile size
// would have to keep.
void BuildEffectsGallery(Platform::Engine& engine) {
    Element& canvas = GalleryCanvas(engine, "Effects");
    PopTile(canvas);
    BumpTile(canvas);
    MotionTile(canvas);
    OverlayTile(canvas);
    ShadowTile(canvas);
    PartyTile(canvas);
}

}  // namespace

// Passes the builders as functions and calls none of them, so registering creates no elements. A
// new gallery needs its own scene name and a line here.
void RegisterPreviewScenes(Platform::SceneManager& scenes) {
    scenes.RegisterScene(kPreviewCardsScene, BuildCardsGallery);
    scenes.RegisterScene(kPreviewFansScene, BuildFansGallery);
    scenes.RegisterScene(kPreviewEffectsScene, BuildEffectsGallery);
    scenes.RegisterScene(kPreviewMeldsScene, BuildMeldsGallery);
    scenes.RegisterScene(kPreviewDiscardPileScene, BuildDiscardPileGallery);
    scenes.RegisterScene(kPreviewJokerPowerScene, BuildJokerPowerGallery);
    scenes.RegisterScene(kPreviewStatisticsScene, BuildStatisticsGallery);
    scenes.RegisterScene(kPreviewJokerStoreScene, BuildJokerStoreGallery);
    scenes.RegisterScene(kPreviewThemeStoreScene, BuildThemeStoreGallery);
    scenes.RegisterScene(kPreviewInstructionsScene, BuildInstructionsGallery);
    scenes.RegisterScene(kPreviewIntroScene, BuildIntroductionGallery);
}

}  // namespace Shell
