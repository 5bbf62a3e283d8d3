/*
 * Fills an engine's scene with a fixed four-seat card table: hands, stock, discard pile, melds and
 * seat panels, plus cards that never stop flying. BuildFourSeatTable is the way in and works from
 * the canvas down; for each group of cards it makes a fan, and Deal turns card numbers into names,
 * names into views, and hands the views to the fan. The card factory must exist with its artwork
 * before the first view is made. The flights take their targets from the shared random generator,
 * so a caller who wants the same motion each time has to seed it.
 */
#include "four_seat_table.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cards/playing_card.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "table/card_artwork.h"
#include "table/card_controller.h"
#include "table/card_factory.h"
#include "table/card_fan_controller.h"

namespace Bench {
namespace {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using Table::CardAlignment;
using Table::CardController;
using Table::CardFactory;
using Table::CardFanController;

constexpr Platform::NineSliceBorder kPanelBorder{28, 28, 28, 28};
// Every flight takes between these times, as the table's card moves do.
constexpr double kShortestFlight = 0.45;
constexpr double kLongestFlight = 0.9;

// Numbers run suit by suit: 20 gives 20 % 13 = 7, the rank "8", and 20 / 13 = 1, the suit "H", so
// "8H". From 52 on the names start again at "AS". The index must not be negative, since it is used
// to index the arrays.
std::string CardName(int index) {
    static constexpr std::array<const char*, 13> kRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
    static constexpr std::array<const char*, 4> kSuits = {"S", "H", "C", "D"};
    return std::string(kRanks[static_cast<size_t>(index % 13)]) +
           kSuits[static_cast<size_t>(index / 13 % 4)];
}

// The card's face is set before its view is requested, so the view is made from a card already in
// its final state.
CardController& MakeView(Element& table, const std::string& card, bool faceUp) {
    auto playing = std::make_shared<CardLibrary::PlayingCard>(card);
    playing->SetCurrentState(faceUp ? CardLibrary::CardState::FaceUp
                                    : CardLibrary::CardState::FaceDown);
    return *CardFactory::controllerForCard(playing, table);
}

// The fan is returned empty but fully set up, because Deal lays the cards out by these settings as
// soon as it has added them.
CardFanController& MakeFan(Element& table, Vec3 at, Vec2 frame, CardAlignment alignment,
                           float spacing, float scale) {
    Element& element = table.CreateChild("Fan");
    element.SetLocalPosition(at);
    element.SetSize(frame);
    auto& fan = element.AddComponent<CardFanController>();
    fan.alignment = alignment;
    fan.spacing = spacing;
    fan.cardScale = scale;
    return fan;
}

void Deal(CardFanController& fan, Element& table, int first, int count, bool faceUp) {
    for (int i = 0; i < count; ++i) {
        fan.Add(&MakeView(table, CardName(first + i), faceUp));
    }
    // One layout after the last card places the whole fan, instead of shifting the earlier cards
    // again for each one added.
    fan.RearrangeCards(false);
}

void SeatPanel(Element& canvas, const std::string& name, Vec3 at) {
    Element& panel = canvas.CreateChild("Seat");
    panel.SetLocalPosition(at);
    panel.SetSize({260, 96});
    panel.AddComponent<Platform::Image>("UI/Panel-Dark").SetBorder(kPanelBorder);
    Element& label = panel.CreateChild("Name");
    label.SetLocalPosition({0, 18, 0});
    label.SetSize({240, 36});
    label.AddComponent<Platform::Text>(name, 28);
    Element& score = panel.CreateChild("Score");
    score.SetLocalPosition({0, -22, 0});
    score.SetSize({240, 32});
    score.AddComponent<Platform::Text>("Score 120", 24);
}

// Flies its card from one place on the table to another, turning it on the way, and again on
// arrival: a card always in flight.
class Flight : public Platform::Behaviour {
protected:
    void Start() override { Fly(); }

private:
    // Each leg takes four random numbers in a fixed order: x, y, duration and angle. Changing that
    // order changes every later flight under the same seed.
    void Fly() {
        Platform::Random& random = Platform::Random::Shared();
        // Maps a draw linearly onto the range: 0.25 between -820 and 820 gives -820 + 1640 * 0.25
        // = -410.
        const auto between = [&random](double low, double high) {
            return static_cast<float>(low + (high - low) * random.NextDouble());
        };
        const Vec3 target{between(-820, 820), between(-400, 400), 0};
        const double seconds = between(kShortestFlight, kLongestFlight);
        Element& card = GetElement();
        // Only the move starts the next leg; a second callback on the turn would double the number
        // of running tweens with every arrival. The callback holds a bare pointer to this
        // component, which must therefore still exist when the move completes.
        Platform::Tween::MoveTo(card, target, seconds)
            .SetEase(Platform::Ease::InOutQuad)
            .OnComplete([this] { Fly(); });
        // Shares the duration of the move, so that the card stops turning as it arrives.
        Platform::Tween::RotateTo(card, {0, 0, between(-200, 200)}, seconds);
    }
};

}  // namespace

void BuildFourSeatTable(Platform::Engine& engine) {
    Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    Element& felt = canvas.CreateChild("Felt");
    felt.SetSize({Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight});
    felt.AddComponent<Platform::Image>("Themes/Default-Bg");
    // MakeView reaches the factory through a static function and passes none along, so the factory
    // has to be in place before the first Deal.
    Table::ConfigureStandardCardArtwork(
        canvas.CreateChild("CardFactory").AddComponent<CardFactory>());
    Element& table = canvas.CreateChild("Table");

    // The user's hand face up along the bottom; the opponents' hands face down on the other edges.
    Deal(MakeFan(table, {0, -420, 0}, {1300, 240}, CardAlignment::Center, 80, 1), table, 0, 13,
         true);
    // With 13 cards from a multiple of 13, each seat holds one full suit: spades for the user,
    // then hearts, clubs and diamonds.
    Deal(MakeFan(table, {-850, 40, 0}, {160, 560}, CardAlignment::Top, 30, 0.7f), table, 13, 13,
         false);
    Deal(MakeFan(table, {0, 440, 0}, {700, 180}, CardAlignment::Center, 40, 0.7f), table, 26, 13,
         false);
    Deal(MakeFan(table, {850, 40, 0}, {160, 560}, CardAlignment::Top, 30, 0.7f), table, 39, 13,
         false);
    // The stock and the discard pile.
    Deal(MakeFan(table, {-160, 40, 0}, {200, 260}, CardAlignment::Left, 1.5f, 1), table, 0, 20,
         false);
    // Cards 20 to 25 are "8H" to "KH". The wide spacing keeps each face visible, whereas the
    // stock's 1.5 makes a tight stack.
    Deal(MakeFan(table, {130, 40, 0}, {340, 260}, CardAlignment::Left, 50, 1), table, 20, 6, true);
    // Laid melds between the hands.
    const std::array<Vec3, 4> melds = {Vec3{-470, 250, 0}, Vec3{470, 250, 0}, Vec3{-470, -170, 0},
                                       Vec3{470, -170, 0}};
    for (size_t i = 0; i < melds.size(); ++i) {
        // Starting numbers 0, 7, 14 and 21 each give a run of four in one suit: "AS" to "4S", "8S"
        // to "JS", "2H" to "5H" and "9H" to "QH". These faces also occur in the hands, which is
        // fine because each view gets a card object of its own.
        Deal(MakeFan(table, melds[i], {320, 190}, CardAlignment::Center, 45, 0.65f), table,
             static_cast<int>(i) * 7, 4, true);
    }

    SeatPanel(canvas, "You", {-780, -420, 0});
    SeatPanel(canvas, "West", {-780, 400, 0});
    SeatPanel(canvas, "North", {480, 440, 0});
    SeatPanel(canvas, "East", {780, 400, 0});

    // Over everything, the cards in flight, half of them face up.
    for (int i = 0; i < kCardsInFlight; ++i) {
        // Steps of three share no factor with 52, so the names differ until all 52 have been used.
        CardController& view = MakeView(table, CardName(i * 3 + 1), i % 2 == 0);
        // Placed on the stock before the Flight is added, so the first leg leaves from there.
        view.GetElement().SetLocalPosition({-160, 40, 0});
        view.GetElement().AddComponent<Flight>();
    }
}

}  // namespace Bench
