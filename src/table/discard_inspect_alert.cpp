#include "table/discard_inspect_alert.h"

#include <algorithm>
#include <memory>

#include "effects/screen_helpers.h"
#include "platform/scene/button.h"
#include "table/card_artwork.h"
#include "table/card_controller.h"
#include "table/card_factory.h"

namespace Table {

using Platform::Element;
using Platform::Vec2;

namespace {

const Effects::TextStyle kTitle{
    .size = 50, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kCaption{.size = 26, .color = Effects::kInkColour};

}  // namespace

DiscardInspectAlert& DiscardInspectAlert::Open(Element& opener,
                                               const CardLibrary::CardCollection& pile) {
    auto& alert = Effects::OpenDialog<DiscardInspectAlert>(opener, kPanelSize);
    Element& panel = *alert.Panel();
    Effects::Label(panel, "Discard pile", kTitle, {0, 232, 0}, {1200, 70});
    Effects::Label(panel, "Oldest on the left, the top card on the right", kCaption, {0, 180, 0},
                   {1200, 40});
    Element& box = Effects::Panel(panel, "CardBox", Effects::PanelStyle::Inset,
                                  kCardBoxSize + Vec2{40, 40}, {0, 5, 0});
    alert.cardBoxTransform = &box;
    Element& fanElement = box.CreateChild("Fan");
    fanElement.SetSize(kCardBoxSize);
    auto& fan = fanElement.AddComponent<CardFanController>();
    fan.alignment = CardAlignment::Left;
    fan.compactToFit = true;
    fan.spacing = kCardSpacing;
    fan.cardScale = kCardScale;
    alert.cardFan = &fan;
    Effects::MakeButton(panel, "Continue", "Continue", Effects::ButtonStyle::Primary, {320, 100},
                        {0, -215, 0})
        .onClick.Subscribe(&alert, [&alert] { alert.ContinueSelected(); });
    alert.LoadCards(pile);
    return alert;
}

void DiscardInspectAlert::LoadCards(const CardLibrary::CardCollection& pile) {
    if (!cardFan || !cardBoxTransform) {
        return;
    }
    Element& fanElement = cardFan->GetElement();
    for (const auto& card : pile) {
        // A copy: looking at the pile turns nothing of the board's.
        auto shown = std::make_shared<CardLibrary::PlayingCard>(*card);
        shown->SetCurrentState(CardLibrary::CardState::FaceUp);
        CardController* view = CardFactory::controllerForCard(shown, *cardBoxTransform);
        if (view == nullptr) {
            continue;
        }
        view->GetElement().SetLocalPosition(fanElement.LocalPosition());
        view->RevealCard();
        cardFan->Add(view);
    }
    // The fan is as wide as its cards at the preferred spacing, up to the box: a short pile lies
    // centred, a long one closes up to the box's width.
    const auto count = static_cast<float>(cardFan->Count());
    const float cards = kCardSize.x * kCardScale + kCardSpacing * std::max(0.0f, count - 1);
    fanElement.SetSize({std::min(kCardBoxSize.x, cards), kCardBoxSize.y});
    cardFan->RearrangeCards(false);
}

void DiscardInspectAlert::ContinueSelected() {
    Close(kContinued);
}

void DiscardInspectAlert::DismissAnimationDone() {
    AlertDone.Invoke();
    Dialog::DismissAnimationDone();
}

}  // namespace Table
