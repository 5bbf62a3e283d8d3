/*
 * Shows a title, an explanatory text and one button for a chosen topic. Open and TemplateOf are
 * two ways into the same Build: one lays the alert out at once under an opener, the other wraps
 * the work for later. Whichever way it was built, closing ends in DismissAnimationDone, which
 * raises AlertDone.
 */
#include "game/persian_intro_alert.h"

#include "effects/screen_helpers.h"
#include "game/alert_layout.h"

namespace Game {
namespace {

constexpr Platform::Vec2 kPanelSize{1300, 800};

// The returned pair is the alert's title and body; a blank line in the body separates paragraphs.
AlertText TextOf(PersianIntroAlert::Topic topic) {
    switch (topic) {
        case PersianIntroAlert::Topic::Persian:
            // The figures in these texts are written out here and not read from the rules, so a
            // change to the scoring or the number of cards needs a matching change of wording.
            return {"Persian Rummy",
                    "You and your partner across the table play against the other two.\n\n"
                    "The deck holds four jokers, and a joker never stands for another card: "
                    "three or four jokers make a meld of their own. A joker is worth 20.\n\n"
                    "A rank meld of four cards and a meld of four jokers count double, and a "
                    "team whose player goes out scores 25 more. The game is two hands: after the "
                    "second, the team ahead gets 50 more and wins."};
        case PersianIntroAlert::Topic::DealerGambit:
            return {"Dealer Gambit",
                    "One against one, with 13 cards each.\n\n"
                    "Before each deal a joker is set aside for the dealer, and the dealer "
                    "chooses what jokers do in that hand: Wild, Double or Discard split.\n\n"
                    "The other player may block the dealer's joker by laying one of their own "
                    "jokers face down on it. Here every joker is worth 0."};
        case PersianIntroAlert::Topic::DealerJoker:
        // Shares the last topic's text, so that every path returns something even for a value
        // outside the enum.
        default:
            return {"The dealer's joker",
                    "Wild: jokers stand for any card. The dealer may use the set-aside joker in "
                    "a new meld or a layoff as if it were in hand.\n\n"
                    "Double: a meld of four or more cards may hold one joker, and then counts "
                    "twice. Nothing can be added to a doubled meld.\n\n"
                    "Discard split: jokers cannot be melded. Spend one when you take from the "
                    "discard pile, and every card beneath yours leaves play."};
    }
}

}  // namespace

PersianIntroAlert& PersianIntroAlert::Build(Platform::Element& layer, Topic topic) {
    auto& alert = Effects::BuildDialog<PersianIntroAlert>(layer, kPanelSize);
    // The callback refers to the alert itself, so the alert must outlive its button.
    LayOutAlert(alert, TextOf(topic),
                {{"Continue", "Got it", Effects::ButtonStyle::Primary,
                  [&alert] { alert.ContinueSelected(); }}},
                kPanelSize);
    return alert;
}

PersianIntroAlert& PersianIntroAlert::Open(Platform::Element& opener, Topic topic) {
    // A fresh child gives Build the empty element it needs and leaves the opener's other children
    // alone.
    return Build(opener.CreateChild("Dialog"), topic);
}

Platform::Template PersianIntroAlert::TemplateOf(Topic topic) {
    // The topic is captured by value because the template can be built long after this call has
    // returned. Build uses the template's root as its layer, so no extra child is made.
    return Platform::Template("PersianIntroAlert",
                              [topic](Platform::Element& root) { Build(root, topic); });
}

void PersianIntroAlert::ContinueSelected() {
    // Starts the exit animation; AlertDone is not raised here but when that animation is over.
    Close(kContinued);
}

void PersianIntroAlert::DismissAnimationDone() {
    // Raised before the base class finishes the dismissal, so listeners run ahead of that last
    // step.
    AlertDone.Invoke();
    Dialog::DismissAnimationDone();
}

}  // namespace Game
