/*
 * Builds the dialog's elements in code and runs a one-way sequence from the first accepted choice
 * to the closing event. Open files each button and its glow under an option index, and the click
 * handlers pass that index to Choose. Choose latches `chosen`, stores the power, moves and lights
 * the button and starts the body's exit; when that exit completes, Close runs, and
 * DismissAnimationDone hands the stored power to listeners. Random first sends its own button away
 * and then joins the same path, while help is a side branch that leaves the choice untouched.
 */
#include "table/joker_selection_dialog.h"

#include <string>
#include <utility>

#include "effects/bump.h"
#include "effects/screen_helpers.h"
#include "platform/core/random.h"
#include "platform/scene/button.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"

namespace Table {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::JokerType;

namespace {

constexpr Vec2 kTileSize{360, 330};
// Tiles are 360 wide, so centres 400 apart leave 40 between neighbours; the outer edges lie at 580
// either side, inside the panel's half width of 630.
constexpr float kTileGap = 400;  // between the tiles' centres
constexpr Vec2 kRandomSize{320, 96};
// Added once to each dimension: a 360 by 330 tile gets a glow of 430 by 400.
constexpr float kGlowOutset = 70;     // the glow's soft edge around its button
constexpr float kExitDistance = 900;  // far enough to leave any window from the middle
constexpr float kExitTime = 0.35f;    // as the dialogs' own exit

const Effects::TextStyle kTitle{
    .size = 50, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kLead{.size = 26, .color = Effects::kInkColour};
const Effects::TextStyle kTileName{.size = 36, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kTileLine{.size = 22};

struct Power {
    // Index into the dialog's button and trigger arrays, kept apart from `type` so that neither
    // numbering depends on the other.
    int32_t option;
    JokerType type;
    const char* name;
    const char* badge;
    const char* line;
};

// The three powers in the order the tiles show them; as designed.
constexpr Power kPowers[] = {
    {JokerSelectionDialog::kWildOption, JokerType::Wild, "Wild", "Badges/JokerPower-Wild",
     "Jokers stand in for any card"},
    {JokerSelectionDialog::kDoubleOption, JokerType::Double, "Double", "Badges/JokerPower-Double",
     "A meld holding a joker scores double"},
    {JokerSelectionDialog::kSplitOption, JokerType::DiscardSplit, "Discard split",
     "Badges/JokerPower-DiscardSplit", "Spend a joker to draw from deep in the pile"},
};

// A lit glow behind `button`, hidden until the choice.
Element& SelectionGlow(Element& button) {
    Element& glow = Effects::Picture(button, "Selected", "UI/Glow-Area",
                                     button.Size() + Vec2{kGlowOutset, kGlowOutset});
    // The tiles' badge and labels already exist when this runs, so without the reordering the glow
    // would come after them among the button's children and cover them.
    glow.SetAsFirstSibling();
    glow.AddComponent<Platform::Highlight>();
    glow.SetActive(false);
    return glow;
}

// An exit of the element's own: down and fading, when triggered.
void AddExit(Element& element, Vec2 offset) {
    auto& bump = element.AddComponent<Effects::Bump>();
    bump.bump.BumpOutOffset = offset;
    bump.bump.TriggerBumpOut = true;
    bump.bump.FadeOut = kExitTime;
    bump.bump.BumpSpeed = kExitTime;
}

// The dialog's own card on the three powers, for when no help alert is given.
Effects::Dialog& OpenPowersHelp(Element& opener) {
    auto& help = Effects::OpenDialog<Effects::Dialog>(opener, {1040, 600});
    Element& panel = *help.Panel();
    Effects::Label(panel, "The dealer's joker", kTitle, {0, 230, 0}, {900, 70});
    const char* lines[] = {
        "Wild: every joker stands in for any card in a meld.",
        "Double: a meld holding a joker scores its cards twice. Jokers themselves count 0.",
        "Discard split: spend a joker to take a card from deep in the discard pile; the cards "
        "under it leave play.",
        "Your opponent may block the dealer's joker with a joker of their own.",
    };
    // The four lines land at 130, 46, -38 and -122; each is 76 high, so a step of 84 leaves 8
    // between them. A fifth line at -206 would run into the button at -220.
    float y = 130;
    for (const char* line : lines) {
        Effects::Label(panel, line,
                       {.size = 27,
                        .color = Effects::kInkColour,
                        .alignment = Platform::TextAlignment::MiddleLeft},
                       {0, y, 0}, {900, 76});
        y -= 84;
    }
    Effects::MakeButton(panel, "Continue", "Got it", Effects::ButtonStyle::Primary, {300, 96},
                        {0, -220, 0})
        .onClick.Subscribe(&help, [&help] { help.Close(1); });
    return help;
}

}  // namespace

JokerSelectionDialog& JokerSelectionDialog::Open(Element& opener) {
    auto& dialog = Effects::OpenDialog<JokerSelectionDialog>(opener, kPanelSize);
    // The panel only carries the body in and out; the body is what shows and leaves first.
    Element& frame = *dialog.Panel();
    if (auto* picture = frame.GetComponent<Platform::Image>()) {
        picture->SetColor(Platform::Color::Clear());
    }
    Element& body = Effects::Panel(frame, "Body", Effects::PanelStyle::Paper, kPanelSize);
    AddExit(body, {0, -kExitDistance});
    // Choose looks for the Bump on this element, so the exit added above must sit on the body
    // itself.
    dialog.baseObject = &body;
    // A sibling of the body, not a child, so a button moved under it does not travel with the body
    // when that leaves.
    dialog.buttonRelocationObject = &frame.CreateChild("Chosen");

    Effects::Label(body, "Choose your joker's power", kTitle, {0, 262, 0}, {1000, 70});
    Effects::Label(body, "You deal this hand: your choice decides what jokers do in it.", kLead,
                   {0, 205, 0}, {1000, 40});
    // With the 1260 by 660 panel the centre falls at (538, 238), which leaves 44 units between the
    // button and the panel's top and right edges.
    Platform::Button& help =
        Effects::MakeButton(body, "Help", "", Effects::ButtonStyle::Round, {96, 96},
                            {kPanelSize.x / 2 - 92, kPanelSize.y / 2 - 92, 0});
    Effects::Picture(help.GetElement(), "Icon", "Icons/Help", {56, 56}, {0, 2, 0});
    help.onClick.Subscribe(&dialog, [&dialog] { dialog.HelpOptionSelected(); });

    // The three tiles are centred at x = -400, 0 and 400.
    float x = -kTileGap;
    for (const Power& power : kPowers) {
        Platform::Button& tile = Effects::MakeButton(
            body, power.name, "", Effects::ButtonStyle::Secondary, kTileSize, {x, -20, 0});
        Element& element = tile.GetElement();
        Effects::Picture(element, "Badge", power.badge, {150, 150}, {0, 70, 0});
        Effects::Label(element, power.name, kTileName, {0, -38, 0}, {330, 50});
        Effects::Label(element, power.line, kTileLine, {0, -102, 0}, {320, 70});
        // Filed by option, not by loop position: the first tile goes to slot 1, because slot 0
        // belongs to the random button.
        dialog.buttonObjects[static_cast<size_t>(power.option)] = &element;
        dialog.triggerObjects[static_cast<size_t>(power.option)] = &SelectionGlow(element);
        // Copied so that each handler holds its own tile's power after the loop has moved on.
        const JokerType type = power.type;
        tile.onClick.Subscribe(&dialog, [&dialog, type] {
            switch (type) {
                case JokerType::Wild:
                    dialog.WildOptionSelected();
                    break;
                case JokerType::Double:
                    dialog.DoubleOptionSelected();
                    break;
                case JokerType::DiscardSplit:
                    dialog.SplitOptionSelected();
                    break;
            }
        });
        x += kTileGap;
    }

    Platform::Button& random = Effects::MakeButton(
        body, "Random", "Random", Effects::ButtonStyle::Primary, kRandomSize, {0, -262, 0});
    // Opposite in direction to the body's exit, and separate from it, since this button is moved
    // out of the body before it flies.
    AddExit(random.GetElement(), {0, kExitDistance});
    dialog.buttonObjects[kRandomOption] = &random.GetElement();
    dialog.triggerObjects[kRandomOption] = &SelectionGlow(random.GetElement());
    random.onClick.Subscribe(&dialog, [&dialog] { dialog.RandomOptionSelected(); });
    return dialog;
}

void JokerSelectionDialog::Awake() {
    // The dealer must choose: the back key leaves the dialog open.
    backAnswer = std::nullopt;
    // Called after the back answer is cleared, so the base class already finds it empty.
    Dialog::Awake();
}

void JokerSelectionDialog::WildOptionSelected() {
    Choose(kWildOption, JokerType::Wild);
}

void JokerSelectionDialog::DoubleOptionSelected() {
    Choose(kDoubleOption, JokerType::Double);
}

void JokerSelectionDialog::SplitOptionSelected() {
    Choose(kSplitOption, JokerType::DiscardSplit);
}

void JokerSelectionDialog::RandomOptionSelected() {
    // Choose has the same guard, but it would come too late here: the button would already have
    // been moved and sent off.
    if (chosen) {
        return;
    }
    // The result indexes kPowers, so the upper bound must stay excluded and match the table's
    // length. A draw of 2 picks the discard split, whose option is 3.
    const int32_t drawn = Platform::Random::Shared().Range(0, 3);
    Relocate(kRandomOption);
    if (Element* button = buttonObjects[kRandomOption].Get()) {
        if (auto* exit = button->GetComponent<Effects::Bump>()) {
            exit->TriggerBumpOut();
        }
    }
    const Power& power = kPowers[drawn];
    // Passes the drawn power's option, not the random one, so the tile of that power is the one
    // moved and lit.
    Choose(power.option, power.type);
}

void JokerSelectionDialog::HelpOptionSelected() {
    // One alert at a time, and none once the dialog is leaving. Nothing here resets `helpAlert`,
    // so opening help again relies on the reference testing false after its element is destroyed.
    if (helpAlert || chosen) {
        return;
    }
    Effects::Dialog* alert = nullptr;
    if (helpAlertTemplate) {
        Element& element = Platform::Instantiate(*helpAlertTemplate, GetElement());
        alert = element.GetComponentInChildren<Effects::Dialog>(true);
        if (alert == nullptr) {
            // Without a dialog inside there would be no done event to remove the instance, so it
            // is destroyed at once; `helpAlert` stays empty and a later click can try again.
            Platform::Destroy(&element);
            return;
        }
    } else {
        alert = &OpenPowersHelp(GetElement());
    }
    helpAlert = &alert->GetElement();
    alert->onDone.Subscribe(this, [this](int) {
        if (Element* element = helpAlert.Get()) {
            Platform::Destroy(element);
        }
    });
}

void JokerSelectionDialog::Relocate(int32_t option) {
    Element* button = buttonObjects[static_cast<size_t>(option)].Get();
    // If either element is missing the button simply stays where it is, and the choice still goes
    // through.
    if (button != nullptr && buttonRelocationObject) {
        button->SetParent(buttonRelocationObject.Get(), true);
    }
}

void JokerSelectionDialog::Choose(int32_t option, JokerType power) {
    if (chosen) {
        return;
    }
    // Set before anything moves, so a further click during the exit finds the choice already made.
    chosen = true;
    // Stored now because the event is raised only at the end of the dismissal, which reads this
    // field.
    type = power;
    Relocate(option);
    if (Element* trigger = triggerObjects[static_cast<size_t>(option)].Get()) {
        // SelectionGlow left the element inactive, so it is switched on before its highlight flags
        // are set.
        trigger->SetActive(true);
        if (auto* glow = trigger->GetComponent<Platform::Highlight>()) {
            glow->SetBool(Platform::Highlight::kPresent, true);
            glow->SetBool(Platform::Highlight::kActive, true);
        }
    }
    // The offset makes an enumerator of value 0 answer 1. Listeners of JokerSelectionDone get the
    // power itself, not this number.
    const int answer = static_cast<int>(power) + 1;
    auto* exit = baseObject ? baseObject->GetComponent<Effects::Bump>() : nullptr;
    // With no body, or a body without a Bump, there is no exit to wait for, so the dialog closes
    // straight away.
    if (exit == nullptr) {
        Close(answer);
        return;
    }
    // Subscribed before the trigger, so the completion cannot be missed however soon it comes.
    exit->bump.BumpOutComplete.Subscribe(this, [this, answer] { Close(answer); });
    exit->TriggerBumpOut();
}

void JokerSelectionDialog::DismissAnimationDone() {
    // Listeners hear the power before the base class does its own end-of-dismissal work.
    JokerSelectionDone.Invoke(type);
    Dialog::DismissAnimationDone();
}

}  // namespace Table
