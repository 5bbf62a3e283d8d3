/*
 * Builds the joker store from a shared store frame and keeps it in step with the player's
 * balances. Open makes the dialog and its frame, hands the frame's parts to the dialog, fills the
 * strip with cards and lays everything out last. After that two inputs drive it: balance
 * notifications, which refresh the figures and the cost colours, and taps on cards, which lead to
 * PowerupSelected. There a purchase either goes through and closes the store with the pack's
 * index, or is refused and starts a timed notice.
 */
#include "shell/powerup_store_dialog.h"

#include <string>

#include "effects/screen_helpers.h"
#include "platform/scene/button.h"
#include "progression/currency_manager.h"
#include "shell/dual_menu_card.h"
#include "shell/powerup_menu_card.h"
#include "shell/store_layout.h"

namespace Shell {

using Platform::Element;
using Progression::CurrencyManager;
using RummyLibrary::UnlockType;

namespace {

// How long a refused purchase's notice stays up.
constexpr double kNoticeSeconds = 2.5;

const Effects::TextStyle kBalance{.size = 40,
                                  .font = Platform::FontStyle::Bold,
                                  .alignment = Platform::TextAlignment::MiddleLeft,
                                  .wrap = false};

// The balances shown in the header: coins, then jokers.
constexpr Platform::Vec2 kBalancesSize{540, 70};

// x is the middle of the 60 wide icon. The label's middle lies 110 further right, so its 160 wide
// box begins at x + 30, right at the icon's edge. The text starts empty and is filled by
// UpdateBalances.
Platform::Text& BalanceItem(Element& balances, const char* icon, float x) {
    Effects::Picture(balances, icon, std::string("Icons/") + icon, {60, 60}, {x, 0, 0});
    return *Effects::Label(balances, "", kBalance, {x + 110, 0, 0}, {160, 70})
                .GetComponent<Platform::Text>();
}

}  // namespace

PowerupStoreDialog& PowerupStoreDialog::Open(Element& opener) {
    auto& dialog = Effects::OpenDialog<PowerupStoreDialog>(opener, {});
    StoreShape& shape = BuildStoreFrame(dialog.GetElement(), "Joker Packs");
    shape.close->onClick.Subscribe(&dialog, [&dialog] { dialog.BackButtonTapped(); });
    Element& balances = shape.header->CreateChild("Balances");
    balances.SetSize(kBalancesSize);
    // -540 / 2 + 30 = -240, which puts the coin's left edge at -270, the left end of the balances
    // box.
    dialog.coinsLabel = &BalanceItem(balances, "Coin", -kBalancesSize.x / 2 + 30);
    dialog.jokersLabel = &BalanceItem(balances, "Joker", 30);
    shape.extras = &balances;
    dialog.contentTransform = shape.content;
    dialog.noticeLabel = shape.notice->GetComponent<Platform::Text>();
    dialog.LoadStoreCards();
    // The shape needs the cards before Layout runs, so this follows LoadStoreCards.
    for (const auto& card : dialog.menuCards) {
        shape.cards.emplace_back(&card->GetElement());
    }
    shape.Layout();
    return dialog;
}

// Needs contentTransform, which it uses without a check, so Open sets that first.
void PowerupStoreDialog::LoadStoreCards() {
    Element& content = *contentTransform;
    PowerupMenuCard& large = PowerupMenuCard::Build(content, true);
    large.LoadPurchase(UnlockType::JokerPack3);
    large.EventHandler.Subscribe(
        this, [this](MainMenuCard&) { PowerupSelected(UnlockType::JokerPack3, 3); });
    menuCards.emplace_back(&large);

    // As wide as a small card and as tall as the large one, 620 by 620. Two small cards of 290
    // take 580 of that height and leave 40 over.
    DualMenuCard& dual = DualMenuCard::Build(
        content, {PowerupMenuCard::kSmallSize.x, PowerupMenuCard::kLargeSize.y});
    menuCards.emplace_back(&dual);
    // The pack of 10 is added first and so takes the top half. The tap handler copies pack and
    // index, because both loop variables are gone by the time of a tap.
    for (auto [pack, index] : {std::pair{UnlockType::JokerPack2, 2}, {UnlockType::JokerPack1, 1}}) {
        PowerupMenuCard& small = PowerupMenuCard::Build(content, false);
        small.LoadPurchase(pack);
        small.EventHandler.Subscribe(
            this, [this, pack, index](MainMenuCard&) { PowerupSelected(pack, index); });
        dual.AddCard(small);
    }
}

// Both observers are registered under this object, so the single RemoveObserver in OnDisable drops
// them together.
void PowerupStoreDialog::OnEnable() {
    Effects::Dialog::OnEnable();
    for (const char* name : {CurrencyManager::BalanceUpdatedNotification,
                             CurrencyManager::PowerupBalanceUpdatedNotification}) {
        Platform::NotificationManager::AddObserver(
            name, this, [this](const Platform::Notification&) { UpdateBalances(); });
    }
}

// The labels are built empty and the notifications tell only of later changes, so the first
// figures are put in here.
void PowerupStoreDialog::Start() {
    UpdateBalances();
}

void PowerupStoreDialog::OnDisable() {
    Platform::NotificationManager::RemoveObserver(this);
    Effects::Dialog::OnDisable();
}

// Parts that are not set are skipped, so a call that comes before Open has assigned them does no
// harm.
void PowerupStoreDialog::UpdateBalances() {
    if (coinsLabel) {
        coinsLabel->SetText(std::to_string(CurrencyManager::CurrentBalance()));
    }
    if (jokersLabel) {
        jokersLabel->SetText(std::to_string(CurrencyManager::CurrentJokerBalance()));
    }
    if (contentTransform) {
        // The cards are searched for because menuCards holds the dual card but not the two small
        // ones inside it.
        for (PowerupMenuCard* card : contentTransform->GetComponentsInChildren<PowerupMenuCard>()) {
            card->UpdateAffordable();
        }
    }
}

void PowerupStoreDialog::PowerupSelected(UnlockType unlock, int index) {
    if (Closing()) {
        return;
    }
    // Read before the attempt so that a refusal can name the gap: a cost of 500 against 320 coins
    // reports 180 missing.
    const int32_t cost = CurrencyManager::CostForPurchase(unlock);
    if (!CurrencyManager::BuyJokerPack(unlock)) {
        StartRoutine(ShowNotice(cost - CurrencyManager::CurrentBalance()));
        return;
    }
    // The exit takes time, so the buttons go dead first; the Closing test above also turns away a
    // tap that still arrives.
    UpdateButtons(false);
    Close(index);
}

Platform::Routine PowerupStoreDialog::ShowNotice(int64_t missing) {
    if (!noticeLabel) {
        co_return;
    }
    noticeLabel->SetText("You need " + std::to_string(missing) +
                         (missing == 1 ? " more coin" : " more coins") + " for this pack.");
    noticeLabel->GetElement().SetActive(true);
    // Numbers this refusal. With refusals at 0 and 1 seconds, the first wakes at 2.5, finds
    // notices at 2 and leaves the text alone; the second hides it at 3.5.
    const int shown = ++notices;
    co_await Platform::WaitSeconds(kNoticeSeconds);
    // A later refusal keeps its own notice up for its full time.
    if (shown == notices && noticeLabel) {
        noticeLabel->GetElement().SetActive(false);
    }
}

void PowerupStoreDialog::UpdateButtons(bool interactable) {
    if (contentTransform) {
        for (Platform::Button* button :
             contentTransform->GetComponentsInChildren<Platform::Button>(true)) {
            button->SetInteractable(interactable);
        }
    }
}

// AlertDone's subscribers run before the base class does its own end-of-exit work.
void PowerupStoreDialog::DismissAnimationDone() {
    AlertDone.Invoke();
    Effects::Dialog::DismissAnimationDone();
}

}  // namespace Shell
