// The joker store: packs priced from the price table, bought with real taps only when the coins
// cover them and then exactly once, the store staying open and saying what is missing otherwise;
// and the table opening it when the player has no joker left.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_table_fixture.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "shell/powerup_menu_card.h"
#include "shell/powerup_store_dialog.h"
#include "shell/shell_links.h"

namespace {

using Progression::CurrencyManager;
using RummyLibrary::UnlockType;
using Shell::PowerupMenuCard;
using Shell::PowerupStoreDialog;

// The store opened over an empty screen, on a fresh store holding `coins` and no jokers.
class StoreScreen {
public:
    explicit StoreScreen(int64_t coins) {
        // A new in-memory store goes in before the storage and the balances are touched, so no
        // coins carry over from another test. The balances are set before Open, so the dialog
        // starts with them.
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        storage = std::make_unique<Persistence::StorageManager>();
        CurrencyManager::SetCurrency(coins);
        CurrencyManager::SetJokerBalance(0);
        Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        dialog = &PowerupStoreDialog::Open(canvas);
        dialog->AlertDone.Subscribe(dialog.Get(), [this] { ++alertsDone; });
        host.RunFor(0.6);  // in
    }

    // Finds the card anew on each call. With no match it records a failure and returns the first
    // card, because a reference has to refer to something; the test then goes on.
    PowerupMenuCard& Card(UnlockType pack) const {
        for (PowerupMenuCard* card :
             dialog->contentTransform->GetComponentsInChildren<PowerupMenuCard>()) {
            if (card->Unlock() == pack) {
                return *card;
            }
        }
        ADD_FAILURE() << "no card for pack " << static_cast<int>(pack);
        return *dialog->contentTransform->GetComponentInChildren<PowerupMenuCard>();
    }
    // Taps the screen at the card's position rather than calling the card, so a card that no
    // longer takes input is noticed.
    void Tap(UnlockType pack) { host.Tap(Card(pack).GetElement().WorldPosition().XY()); }

    // Members are destroyed in reverse order, so the storage outlives the host and the dialog in
    // it.
    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    Platform::Ref<PowerupStoreDialog> dialog;
    int alertsDone = 0;
};

TEST(PowerupStoreTest, APackIsBoughtOnlyWhenTheCoinsCoverItsCost) {
    struct Case {
        UnlockType pack;
        int64_t coins;
        bool bought;
        int64_t coinsAfter;
        int64_t jokersAfter;
        std::string notice;  // shown when refused
    };
    // The costs of assets/Data/Purchases.json: 250, 450, 800.
    const std::vector<Case> cases = {
        {UnlockType::JokerPack2, 450, true, 0, 10, ""},
        {UnlockType::JokerPack2, 449, false, 449, 0, "You need 1 more coin for this pack."},
        {UnlockType::JokerPack3, 800, true, 0, 20, ""},
        {UnlockType::JokerPack3, 0, false, 0, 0, "You need 800 more coins for this pack."},
        {UnlockType::JokerPack1, 1000, true, 750, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RummyLibrary::EnumName(c.pack) + " with " + std::to_string(c.coins));
        // Each case gets its own store and screen. The pair around 450 fixes the limit: 450 coins
        // buy the pack and leave 0, while 449 buy nothing and the notice names the gap, 450 - 449
        // = 1, with coin in the singular.
        StoreScreen screen(c.coins);
        screen.Tap(c.pack);
        screen.host.RunFor(0.6);
        EXPECT_EQ(CurrencyManager::CurrentBalance(), c.coinsAfter);
        EXPECT_EQ(CurrencyManager::CurrentJokerBalance(), c.jokersAfter);
        EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(c.pack));  // a pack is never an unlock
        EXPECT_EQ(screen.alertsDone, c.bought ? 1 : 0);
        // A purchase closes the dialog, but opened directly like this it still exists after its
        // exit, so its state can be read.
        ASSERT_TRUE(screen.dialog);
        EXPECT_EQ(screen.dialog->Closing(), c.bought);
        EXPECT_EQ(screen.dialog->noticeLabel->GetElement().ActiveSelf(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(screen.dialog->noticeLabel->GetText(), c.notice);
            // A refusal leaves the store open, and the notice goes away by itself within 3 s.
            screen.host.RunFor(3);
            EXPECT_FALSE(screen.dialog->noticeLabel->GetElement().ActiveSelf());
        }
    }
}

TEST(PowerupStoreTest, TapsDuringTheExitBuyNothingMore) {
    StoreScreen screen(2000);
    // 2000 coins would cover the three taps, 800 + 800 + 250 = 1850, so it is the closing dialog
    // and not the balance that stops the later two. One charge leaves 2000 - 800 = 1200.
    screen.Tap(UnlockType::JokerPack3);
    screen.Tap(UnlockType::JokerPack3);
    screen.Tap(UnlockType::JokerPack1);
    screen.host.RunFor(0.6);
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 1200);
    EXPECT_EQ(CurrencyManager::CurrentJokerBalance(), 20);
    EXPECT_EQ(screen.alertsDone, 1);
    EXPECT_EQ(screen.dialog->Answer(), 3);
}

TEST(PowerupStoreTest, CardsShowThePacksAndFollowTheBalances) {
    // 300 coins cover the pack at 250 but not those at 450 and 800, so both cost colours are on
    // show.
    StoreScreen screen(300);
    struct Shown {
        UnlockType pack;
        std::string quantity;
        std::string cost;
        std::string picture;
    };
    for (const Shown& s : {Shown{UnlockType::JokerPack1, "5", "250", "Store/JokerPack1"},
                           Shown{UnlockType::JokerPack2, "10", "450", "Store/JokerPack2"},
                           Shown{UnlockType::JokerPack3, "20", "800", "Store/JokerPack3"}}) {
        const PowerupMenuCard& card = screen.Card(s.pack);
        EXPECT_EQ(card.quantityLabel->GetText(), s.quantity);
        EXPECT_EQ(card.costLabel->GetText(), s.cost);
        EXPECT_EQ(card.iconImage->Sprite(), s.picture);
    }
    // The large card is the pack of 20; the dual card holds 10 above 5.
    EXPECT_EQ(screen.Card(UnlockType::JokerPack3).GetElement().Size(), PowerupMenuCard::kLargeSize);
    EXPECT_GT(screen.Card(UnlockType::JokerPack2).GetElement().WorldPosition().y,
              screen.Card(UnlockType::JokerPack1).GetElement().WorldPosition().y);
    EXPECT_EQ(screen.dialog->coinsLabel->GetText(), "300");
    EXPECT_EQ(screen.dialog->jokersLabel->GetText(), "0");
    // The colour of an affordable cost is read from a card, so the test does not depend on its
    // actual value.
    const auto ink = screen.Card(UnlockType::JokerPack1).costLabel->GetColor();
    EXPECT_NE(screen.Card(UnlockType::JokerPack2).costLabel->GetColor(), ink);

    // 300 + 150 = 450 is exactly the second pack's cost. No frame is run before the labels are
    // read, so they must react to the balance change itself.
    CurrencyManager::AddCurrency(150, false);
    EXPECT_EQ(screen.dialog->coinsLabel->GetText(), "450");
    EXPECT_EQ(screen.Card(UnlockType::JokerPack2).costLabel->GetColor(), ink);
    EXPECT_NE(screen.Card(UnlockType::JokerPack3).costLabel->GetColor(), ink);
}

TEST(PowerupStoreTest, TheBackKeyClosesItWithoutBuying) {
    // Enough for the three packs together (1500), so an unchanged balance means that nothing was
    // bought.
    StoreScreen screen(5000);
    screen.host.PressBack();
    screen.host.RunFor(0.6);
    EXPECT_EQ(screen.alertsDone, 1);
    EXPECT_EQ(screen.dialog->Answer(), Effects::Dialog::kDismissed);
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 5000);
}

// The table opens the store through the shell's link when the player taps the joker button with
// no joker left, and the jokers bought there are the button's next joker.
using TableJokerStoreTest = GameTableTest;

TEST_F(TableJokerStoreTest, WithNoJokerTheJokerButtonOpensTheStoreAndItsPackCanBeUsedAtOnce) {
    // The links go in before Restart and OpenScreen, so the table that opens has its way to the
    // store.
    sceneOptions.links = Shell::MakeShellLinks();
    Restart();
    OpenScreen(RummyLibrary::GameMode::Regular, RummyLibrary::GameSpeed::Zippy);
    // The board may not exist yet in the first frames, hence the null check before its stage is
    // read.
    ASSERT_TRUE(host->RunUntil(
        [&] {
            return View()->Board() && View()->Board()->Stage() == RummyLibrary::GameStage::Draw;
        },
        60));
    // Zero jokers send the button to the store instead of the confirmation, and 450 coins pay for
    // exactly one JokerPack2.
    CurrencyManager::SetJokerBalance(0);
    CurrencyManager::SetCurrency(450);
    Controller()->JokerButtonTapped();
    host->Step();
    auto* store =
        host->GetEngine().FindByName("Controls")->GetComponentInChildren<PowerupStoreDialog>();
    ASSERT_NE(store, nullptr);
    host->RunFor(0.6);
    for (PowerupMenuCard* card :
         store->contentTransform->GetComponentsInChildren<PowerupMenuCard>()) {
        if (card->Unlock() == UnlockType::JokerPack2) {
            host->Tap(card->GetElement().WorldPosition().XY());
        }
    }
    host->RunFor(0.6);
    // Opened from the table, the store is removed once its exit is over.
    EXPECT_EQ(
        host->GetEngine().FindByName("Controls")->GetComponentInChildren<PowerupStoreDialog>(),
        nullptr);
    EXPECT_EQ(CurrencyManager::CurrentJokerBalance(), 10);
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 0);
    // The same call now takes the other path: with 10 jokers in stock it brings up the
    // confirmation.
    Controller()->JokerButtonTapped();
    EXPECT_TRUE(Controller()->jokerConfirmation->ActiveSelf());
}

}  // namespace
