// The stores' shape: across a landscape window their cards stand in a row at the reference size;
// upright (a phone) they stand in a column and the panel grows to fill the window; turning the
// window lays them out again, and taps still reach the cards.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/dialog.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "shell/powerup_menu_card.h"
#include "shell/powerup_store_dialog.h"
#include "shell/store_layout.h"
#include "shell/theme_store_dialog.h"

namespace {

using Platform::Vec2;
using Shell::StoreShape;

// Lets one test body run over different dialogs, each opened through the same signature and seen
// as its base class.
struct Store {
    std::string name;
    std::function<Effects::Dialog&(Platform::Element&)> open;
};

// The return types are spelled out because a lambda's deduced type drops the reference and would
// try to return a dialog by value.
const std::vector<Store> kStores = {
    {"joker store",
     [](Platform::Element& at) -> Effects::Dialog& { return Shell::PowerupStoreDialog::Open(at); }},
    {"theme store",
     [](Platform::Element& at) -> Effects::Dialog& { return Shell::ThemeStoreDialog::Open(at); }},
};

// Holds no host, since each test picks its own window size. The in-memory store is set before the
// storage manager that works on it.
class StoreLayoutTest : public ::testing::Test {
protected:
    StoreLayoutTest() {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        storage = std::make_unique<Persistence::StorageManager>();
    }

    // The panel's corners lie in the window (canvas units, centred).
    static void ExpectInside(const Platform::Element& panel, Vec2 window) {
        // Half the scaled size is added to the centre's distance from the middle: a panel 600 wide
        // at scale 1.5 and centred reaches 450, which fits a window of 1000. The x scale serves
        // for both axes, so the panel must be scaled evenly. The extra 0.5 absorbs rounding.
        const Platform::Vec3 centre = panel.WorldPosition();
        const float scale = panel.LocalScale().x;
        EXPECT_LE(std::abs(centre.x) + panel.Size().x * scale / 2, window.x / 2 + 0.5f);
        EXPECT_LE(std::abs(centre.y) + panel.Size().y * scale / 2, window.y / 2 + 0.5f);
    }

    std::unique_ptr<Persistence::StorageManager> storage;
};

TEST_F(StoreLayoutTest, UprightTheCardsStandInAColumnAsLargeAsTheWindowAllowsAndTurnBack) {
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        Platform::Headless::HeadlessHost host({1080, 2340});
        Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        host.Step();
        Effects::Dialog& dialog = store.open(canvas);
        host.RunFor(0.6);
        const StoreShape& shape = *dialog.GetComponent<StoreShape>();
        const Vec2 upright = canvas.Size();
        ASSERT_GT(upright.y, upright.x);
        // The loops below compare each card with the one before it, so with fewer than two cards
        // they would check nothing.
        ASSERT_GE(shape.cards.size(), 2u);
        for (size_t k = 1; k < shape.cards.size(); ++k) {
            EXPECT_FLOAT_EQ(shape.cards[k]->WorldPosition().x, shape.cards[0]->WorldPosition().x);
            // World y grows upwards, so a later card in the column has the smaller y.
            EXPECT_LT(shape.cards[k]->WorldPosition().y, shape.cards[k - 1]->WorldPosition().y);
        }
        EXPECT_GT(shape.panel->LocalScale().x, 1.4f);
        ExpectInside(*shape.panel, upright);

        // Turns the window under the dialog that is already open; the same shape has to be laid
        // out anew within two steps.
        host.SetScreenSize({1920, 1080});
        host.Step(2);
        const Vec2 across = canvas.Size();
        for (size_t k = 1; k < shape.cards.size(); ++k) {
            EXPECT_FLOAT_EQ(shape.cards[k]->WorldPosition().y, shape.cards[0]->WorldPosition().y);
            EXPECT_GT(shape.cards[k]->WorldPosition().x, shape.cards[k - 1]->WorldPosition().x);
        }
        // The enlargement used upright must be undone: above 1.4 there, at most 1 across.
        EXPECT_LE(shape.panel->LocalScale().x, 1.0f);
        ExpectInside(*shape.panel, across);
    }
}

TEST_F(StoreLayoutTest, UprightAPackIsBoughtWithATapOnItsCard) {
    Platform::Headless::HeadlessHost host({1080, 1920});
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    // Exactly the price of the pack: the purchase has to bring the balance from 250 to 0 and the
    // jokers from 0 to 5.
    Progression::CurrencyManager::SetCurrency(250);
    Progression::CurrencyManager::SetJokerBalance(0);
    host.Step();
    auto& store = Shell::PowerupStoreDialog::Open(canvas);
    host.RunFor(0.6);
    for (auto* card : store.contentTransform->GetComponentsInChildren<Shell::PowerupMenuCard>()) {
        // The card is found by what it unlocks, not by its place in the column. If none matches,
        // nothing is tapped and the balance checks fail.
        if (card->Unlock() == RummyLibrary::UnlockType::JokerPack1) {
            host.Tap(card->GetElement().WorldPosition().XY());
        }
    }
    EXPECT_EQ(Progression::CurrencyManager::CurrentJokerBalance(), 5);
    EXPECT_EQ(Progression::CurrencyManager::CurrentBalance(), 0);
}

}  // namespace
