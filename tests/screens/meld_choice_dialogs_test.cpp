/*
 * Opens the dialog that lays out the discard pile and the one that chooses a joker's power, drives
 * them with taps and the back key, and checks what they report and when. Each fixture's Open
 * subscribes to the dialog's closing event, whose handler records the result in the fixture and
 * destroys the dialog, then runs the clock past the entrance. A test therefore acts on a settled
 * dialog, runs the clock for kExit and reads the result from the fixture, because the dialog
 * itself is gone by then. The even-draw test skips Open and destroys its dialogs unfinished.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "card_scene_fixture.h"
#include "cards/card_collection.h"
#include "effects/bump.h"
#include "effects/screen_helpers.h"
#include "platform/core/random.h"
#include "platform/scene/highlight.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"

namespace {

using Platform::Element;
using Platform::Rect;
using Platform::Vec2;
using RummyLibrary::JokerType;
using Table::DiscardInspectAlert;
using Table::JokerSelectionDialog;

constexpr double kEntrance = 0.6;  // a dialog's entrance, with room to spare
constexpr double kExit = 1.2;      // the longest exit: the body, then the frame

// Puts an element's bounds into world space, so that cards and the box around them can be compared
// whatever their parents' positions and scales.
Rect WorldRect(const Element& element) {
    return element.WorldTransform().Project2D().BoundsOf(element.Size());
}

class DiscardInspectAlertTest : public CardSceneTest {
protected:
    // The returned reference is good only until AlertDone fires, since the handler destroys the
    // alert. A test that looks at the alert's end must take a Platform::Ref to its element first.
    DiscardInspectAlert& Open(const CardLibrary::CardCollection& pile) {
        DiscardInspectAlert& alert = DiscardInspectAlert::Open(table, pile);
        alert.AlertDone.Subscribe(this, [this, &alert] {
            ++done;
            Platform::Destroy(&alert.GetElement());
        });
        host.RunFor(kEntrance);
        return alert;
    }

    int done = 0;
};

TEST_F(DiscardInspectAlertTest, LaysThePileOutOldestFirstWithoutTouchingTheBoardsCards) {
    CardLibrary::CardCollection pile("KC,4D,9S");
    // One card is turned face down so that the two sides can be told apart: the alert must show it
    // face up while the pile's own card, checked again at the end, stays face down.
    pile.GetCardAtIndex(0)->SetCurrentState(CardLibrary::CardState::FaceDown);
    DiscardInspectAlert& alert = Open(pile);

    const std::vector<Table::CardController*> views = alert.cardFan->Cards();
    ASSERT_EQ(views.size(), 3u);
    // Far to the left of any card, so the first one passes the strict comparison as well.
    float previous = -1e9f;
    for (size_t i = 0; i < views.size(); ++i) {
        Table::CardController& view = *views[i];
        EXPECT_EQ(view.GetElement().Parent(), alert.cardBoxTransform.Get());
        EXPECT_EQ(view.Card()->UniqueId(),
                  pile.GetCardAtIndex(static_cast<int32_t>(i))->UniqueId());
        EXPECT_EQ(view.Card()->CurrentState(), CardLibrary::CardState::FaceUp);
        // The same UniqueId on a different object: the alert shows copies, which is why turning
        // them up leaves the board alone.
        EXPECT_NE(view.Card(), pile.GetCardAtIndex(static_cast<int32_t>(i)));
        const float x = view.GetElement().WorldPosition().x;
        EXPECT_GT(x, previous);
        previous = x;
    }
    EXPECT_EQ(pile.GetCardAtIndex(0)->CurrentState(), CardLibrary::CardState::FaceDown);
    // A short pile lies centred in the box.
    const Rect box = WorldRect(*alert.cardBoxTransform);
    // The gap left of the first card must equal the gap right of the last, within half a unit.
    const float left = WorldRect(views.front()->GetElement()).x;
    const Rect last = WorldRect(views.back()->GetElement());
    EXPECT_NEAR(left - box.x, box.x + box.width - (last.x + last.width), 0.5f);
}

TEST_F(DiscardInspectAlertTest, ALongPileClosesUpInsideTheBoxAndEveryCardShowsItsCorner) {
    // Builds a full deck as 1C,2C up to 13S, 4 times 13 or 52 cards. The text ends in a comma, and
    // the size check below also shows that this adds no card.
    std::string cards;
    for (const char* suit : {"C", "D", "H", "S"}) {
        for (int rank = 1; rank <= 13; ++rank) {
            cards += std::to_string(rank) + suit + ",";
        }
    }
    // The collection is a temporary that ends with this statement, so the views examined below
    // must not depend on it.
    DiscardInspectAlert& alert = Open(CardLibrary::CardCollection(cards));
    const std::vector<Table::CardController*> views = alert.cardFan->Cards();
    ASSERT_EQ(views.size(), 52u);
    const Rect box = WorldRect(*alert.cardBoxTransform);
    for (size_t i = 0; i < views.size(); ++i) {
        const Rect card = WorldRect(views[i]->GetElement());
        EXPECT_GE(card.x, box.x) << i;
        EXPECT_LE(card.x + card.width, box.x + box.width) << i;
        if (i > 0) {
            const float shown = card.x - WorldRect(views[i - 1]->GetElement()).x;
            // At least 15 percent of a card stays uncovered by the next one. With 52 cards that
            // takes 51 * 0.15 + 1 = 8.65 card widths, so a narrower box or wider cards cannot meet
            // both this and the bounds above.
            EXPECT_GE(shown, 0.15f * card.width) << i;
        }
    }
}

TEST_F(DiscardInspectAlertTest, ContinueOrTheBackKeyEndsItOnceAfterItsExit) {
    for (const bool byBackKey : {false, true}) {
        // Both rounds share the fixture's counter, so it starts from zero again to show one report
        // per closing.
        done = 0;
        DiscardInspectAlert& alert = Open(CardLibrary::CardCollection("QH"));
        // Turns false once the element is destroyed, whereas the alert reference would dangle
        // after the handler has run.
        const Platform::Ref<Element> element(&alert.GetElement());
        host.ClearSounds();
        if (byBackKey) {
            host.PressBack();
        } else {
            const Platform::Vec3 button = alert.Panel()->Find("Continue")->WorldPosition();
            host.Tap(button.XY());
        }
        host.Step();
        EXPECT_EQ(done, 0) << byBackKey;  // not before the exit ends
        host.RunFor(kExit);
        EXPECT_EQ(done, 1) << byBackKey;
        EXPECT_FALSE(element) << byBackKey;
        // The button's tap, once; the back key plays nothing.
        const std::vector<std::string> taps =
            byBackKey ? std::vector<std::string>{} : std::vector<std::string>{"Sounds/ButtonTap"};
        EXPECT_EQ(host.ClipsStarted(), taps) << byBackKey;
    }
}

class JokerSelectionDialogTest : public CardSceneTest {
protected:
    // As with the alert, the reference dies when the choice is reported. The power is recorded
    // before the dialog is destroyed, and a second report would show up as a second entry in
    // chosen.
    JokerSelectionDialog& Open() {
        JokerSelectionDialog& dialog = JokerSelectionDialog::Open(table);
        dialog.JokerSelectionDone.Subscribe(this, [this, &dialog](JokerType type) {
            chosen.push_back(type);
            Platform::Destroy(&dialog.GetElement());
        });
        host.RunFor(kEntrance);
        return dialog;
    }

    Platform::Vec2 CentreOf(const JokerSelectionDialog& dialog, int32_t option) const {
        // Options index buttonObjects directly, so the order of the buttons has to match the
        // option constants.
        return dialog.buttonObjects[static_cast<size_t>(option)]->WorldPosition().XY();
    }

    std::vector<JokerType> chosen;
};

TEST_F(JokerSelectionDialogTest, ATappedPowerStaysInViewAsTheBodyLeavesAndIsReportedOnce) {
    struct OptionCase {
        int32_t option;
        JokerType type;
    };
    for (const OptionCase c :
         {OptionCase{JokerSelectionDialog::kWildOption, JokerType::Wild},
          OptionCase{JokerSelectionDialog::kDoubleOption, JokerType::Double},
          OptionCase{JokerSelectionDialog::kSplitOption, JokerType::DiscardSplit}}) {
        chosen.clear();
        JokerSelectionDialog& dialog = Open();
        // Read before the tap, because the tap moves the button to another parent; its world
        // position must come out the same, or the button would jump on screen.
        const Platform::Vec2 at = CentreOf(dialog, c.option);
        host.Tap(at);
        Element& button = *dialog.buttonObjects[static_cast<size_t>(c.option)];
        // Leaving the body for the relocation object is what keeps the button in view while the
        // body slides away.
        EXPECT_EQ(button.Parent(), dialog.buttonRelocationObject.Get());
        EXPECT_EQ(button.WorldPosition().XY(), at);
        EXPECT_TRUE(dialog.triggerObjects[static_cast<size_t>(c.option)]->ActiveSelf());
        // Another power tapped while the body leaves changes nothing.
        const int32_t other = c.option == JokerSelectionDialog::kWildOption
                                  ? JokerSelectionDialog::kDoubleOption
                                  : JokerSelectionDialog::kWildOption;
        host.Tap(CentreOf(dialog, other));
        host.RunFor(0.2);
        EXPECT_TRUE(chosen.empty());
        // World y grows upwards here, so a value below -1 means that the body has already moved
        // down 0.2 seconds after the taps.
        EXPECT_LT(dialog.baseObject->WorldPosition().y, -1);  // on its way out
        host.RunFor(kExit);
        EXPECT_EQ(chosen, (std::vector<JokerType>{c.type}));
        EXPECT_EQ(host.FindByName("Dialog"), nullptr);
    }
}

TEST_F(JokerSelectionDialogTest, TheRandomPowerIsDrawnEvenlyAndTheRandomButtonLeavesOnItsOwn) {
    // A fixed seed gives the same 300 draws on every run, so the counts below cannot fail by
    // chance from one run to the next.
    Platform::Random::SeedShared(20261224);
    std::map<JokerType, int> draws;
    constexpr int kDialogs = 300;
    for (int i = 0; i < kDialogs; ++i) {
        // Opened without the fixture's Open: no entrance to wait for and no subscription, so these
        // draws leave chosen empty for the tap at the end of the test.
        JokerSelectionDialog& dialog = JokerSelectionDialog::Open(table);
        dialog.RandomOptionSelected();
        ++draws[dialog.type];
        // A power's button sits one place after its enum value, so value 0 belongs to button 1.
        // The drawn power's own button must be lifted out and lit, not the random one.
        const int32_t option = static_cast<int32_t>(dialog.type) + 1;
        EXPECT_EQ(dialog.buttonObjects[static_cast<size_t>(option)]->Parent(),
                  dialog.buttonRelocationObject.Get());
        EXPECT_TRUE(dialog.triggerObjects[static_cast<size_t>(option)]->ActiveSelf());
        Platform::Destroy(&dialog.GetElement());
    }
    // Lets the destroyed dialogs go before a new one is opened and tapped.
    host.Step();
    for (const JokerType type : {JokerType::Wild, JokerType::Double, JokerType::DiscardSplit}) {
        // 100 expected; outside 70..130 happens with odds below one in ten thousand.
        EXPECT_GT(draws[type], 70) << RummyLibrary::EnumName(type);
        EXPECT_LT(draws[type], 130) << RummyLibrary::EnumName(type);
    }

    JokerSelectionDialog& dialog = Open();
    host.Tap(CentreOf(dialog, JokerSelectionDialog::kRandomOption));
    Element& random = *dialog.buttonObjects[JokerSelectionDialog::kRandomOption];
    EXPECT_EQ(random.Parent(), dialog.buttonRelocationObject.Get());
    host.RunFor(0.3);
    // After a tap on the random button it is that button which is lifted out, so the body has to
    // be below it part way through the exit.
    EXPECT_GT(random.LocalPosition().y, dialog.baseObject->LocalPosition().y);
    host.RunFor(kExit);
    // Only the number of reports is checked, as the power itself depends on the draw.
    ASSERT_EQ(chosen.size(), 1u);
}

TEST_F(JokerSelectionDialogTest, TheDealerMustChooseButMayReadTheHelpFirst) {
    JokerSelectionDialog& dialog = Open();
    host.PressBack();
    // Long enough for a whole exit, so a dialog that had wrongly begun to close would have
    // reported by now.
    host.RunFor(kExit);
    EXPECT_FALSE(dialog.Closing());
    EXPECT_TRUE(chosen.empty());

    // The dialog's own card on the powers, over it and alone taking the input.
    dialog.HelpOptionSelected();
    host.RunFor(kEntrance);
    Element* help = dialog.HelpAlert();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(host.GetEngine().Events().Modals().Top(), help);
    // Aimed at a power lying under the help. The help is the top modal and takes the input, so the
    // tap must not count as a choice.
    host.Tap(CentreOf(dialog, JokerSelectionDialog::kWildOption));
    EXPECT_FALSE(dialog.Chosen());
    const Platform::Ref<Element> helpRef(help);
    host.PressBack();
    host.RunFor(kExit);
    EXPECT_FALSE(helpRef);
    // Closing the help hands the input back to the dialog, without which the choice at the end
    // could not be made.
    EXPECT_EQ(host.GetEngine().Events().Modals().Top(), &dialog.GetElement());

    // A help alert given by the screen: any dialog; it is destroyed when it is done.
    dialog.helpAlertTemplate = Platform::Template("PowersIntro", [](Element& root) {
        Effects::Picture(root, "Panel", "UI/Panel", {600, 400});
        root.AddComponent<Effects::Dialog>();
    });
    // A second call after the first help has gone must open a new one, this time from the
    // template.
    dialog.HelpOptionSelected();
    host.RunFor(kEntrance);
    ASSERT_NE(dialog.HelpAlert(), nullptr);
    EXPECT_EQ(dialog.HelpAlert()->Name(), "PowersIntro");
    const Platform::Ref<Element> given(dialog.HelpAlert());
    host.PressBack();
    host.RunFor(kExit);
    EXPECT_FALSE(given);

    // Neither help has used up or spoiled the choice: the dialog still takes a power and reports
    // it once.
    host.Tap(CentreOf(dialog, JokerSelectionDialog::kSplitOption));
    host.RunFor(kExit);
    EXPECT_EQ(chosen, (std::vector<JokerType>{JokerType::DiscardSplit}));
}

}  // namespace
