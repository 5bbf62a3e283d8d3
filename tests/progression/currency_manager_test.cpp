// Balances, flags, spending, unlocks, the price table and the daily bonus timer.

#include "progression/currency_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/storage_fixture.h"
#include "progression/player_manager.h"

namespace {

using Persistence::StorageManager;
using Progression::CurrencyManager;
namespace Stored = Persistence::Stored;

using RummyLibrary::UnlockType;

// Starts storage for each test and observes the four notifications whose posts are counted below.
// The tests follow a change through three places: the stored balance, the notification and the
// queued amount in the backend cache.
class CurrencyManagerTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        StartUp();
        Observe(CurrencyManager::BalanceUpdatedNotification);
        Observe(CurrencyManager::PowerupBalanceUpdatedNotification);
        Observe(CurrencyManager::CurrencyUnlockedNotification);
        Observe(CurrencyManager::GameModeUnlockedNotification);
    }

    // The queued change of a currency in the backend cache; nothing when none was queued.
    static std::optional<int64_t> Queued(const char* code) {
        // Find answers null for an absent entry, which lets a test tell \"nothing queued\" apart
        // from a queued amount of zero.
        const Stored::Value* currencies = StorageManager::PlayfabObject().Find("Currencies");
        const Stored::Value* value =
            currencies != nullptr ? currencies->AsDictionary()->Find(code) : nullptr;
        return value != nullptr ? value->AsInteger() : std::nullopt;
    }
};

TEST_F(CurrencyManagerTest, AFirstReadStoresTheDefault) {
    // The value has to be absent before the first read, otherwise the check after it would not
    // prove that the read stored the zero.
    EXPECT_FALSE(StorageManager::LocalValue("coinBalance"));
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 0);
    EXPECT_EQ(StorageManager::LocalValue("coinBalance")->AsInteger(), 0);
    // The comparison is inclusive: a balance of 0 covers a cost of 0.
    EXPECT_TRUE(CurrencyManager::HasSufficientFunds(0));
    EXPECT_FALSE(CurrencyManager::IsChipsCurrencyUnlocked());
    EXPECT_EQ(StorageManager::LocalValue("chipsCurrencyUnlocked")->AsBool(), false);
    // Storing a default on first read announces nothing.
    EXPECT_EQ(Posts(CurrencyManager::BalanceUpdatedNotification), 0);
    EXPECT_EQ(Posts(CurrencyManager::CurrencyUnlockedNotification), 0);
}

TEST_F(CurrencyManagerTest, ChangesAreStoredAnnouncedAndQueued) {
    EXPECT_EQ(CurrencyManager::AddCurrency(100, false), 100);
    EXPECT_EQ(CurrencyManager::SpendCurrency(30, true), 70);
    EXPECT_EQ(CurrencyManager::AddChips(200, false), 200);
    EXPECT_EQ(CurrencyManager::AddJokers(5, true), 5);
    // The two coin changes and the one chip change share a notification, which makes three. Jokers
    // are announced separately, as a powerup.
    EXPECT_EQ(Posts(CurrencyManager::BalanceUpdatedNotification), 3);
    EXPECT_EQ(Posts(CurrencyManager::PowerupBalanceUpdatedNotification), 1);
    EXPECT_EQ(Queued("CO"), 70);
    EXPECT_EQ(Queued("CH"), 200);
    EXPECT_EQ(Queued("JK"), 5);

    // Overwriting queues nothing; amounts reach the cache narrowed to 32 bits.
    EXPECT_EQ(CurrencyManager::SetCurrency(int64_t{5} << 32), int64_t{5} << 32);
    EXPECT_EQ(Queued("CO"), 70);
    // The amount 2^32 + 3 keeps just its low 32 bits on the way to the queue, so 3 is added and 70
    // becomes 73.
    CurrencyManager::AddCurrency((int64_t{1} << 32) + 3, false);
    EXPECT_EQ(Queued("CO"), 73);
    CurrencyManager::ResetCurrency();
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 0);
    EXPECT_EQ(CurrencyManager::CurrentChipsBalance(), 0);
    EXPECT_EQ(CurrencyManager::CurrentJokerBalance(), 0);

    Restart();
    // The balance starts again from the reset zero and gives 1, while the queue goes from 73 to
    // 74. The reset therefore cleared the three balances without touching what was waiting for the
    // backend.
    EXPECT_EQ(CurrencyManager::AddCurrency(1, false), 1);
    EXPECT_EQ(Queued("CO"), 74);
}

TEST_F(CurrencyManagerTest, SpendingMoreThanTheBalanceChangesNothing) {
    CurrencyManager::SetCurrency(50);
    CurrencyManager::SetChips(10);
    CurrencyManager::SetJokerBalance(2);
    // The count is taken after the balances are set, so that the check below measures the refused
    // spends alone.
    const int posts = Posts(CurrencyManager::BalanceUpdatedNotification);

    // A refused spend returns the unchanged balance and reports no error. A caller that must know
    // whether it went through has to compare balances or ask beforehand.
    EXPECT_EQ(CurrencyManager::SpendCurrency(51, false), 50);
    EXPECT_EQ(CurrencyManager::SpendChips(11, false), 10);
    EXPECT_EQ(CurrencyManager::SpendJokers(3), 2);
    EXPECT_EQ(Posts(CurrencyManager::BalanceUpdatedNotification), posts);
    EXPECT_EQ(Queued("CO"), std::nullopt);
    EXPECT_EQ(Queued("JK"), std::nullopt);

    // The exact balance may be spent, so 50 of 50 leaves 0 where 51 was refused.
    EXPECT_EQ(CurrencyManager::SpendCurrency(50, false), 0);
    EXPECT_EQ(CurrencyManager::SpendJokers(1), 1);
    EXPECT_EQ(CurrencyManager::SpendJokers(1), 0);
    EXPECT_FALSE(CurrencyManager::HasJokersAvailable());
    EXPECT_EQ(CurrencyManager::SpendJokers(1), 0);
    // The queue holds accepted spends alone: 50 coins, and two jokers taken one at a time. Neither
    // the starting amounts nor the refused attempts show up in it.
    EXPECT_EQ(Queued("CO"), -50);
    EXPECT_EQ(Queued("JK"), -2);
}

TEST_F(CurrencyManagerTest, JokersCountAsIntroducedOnlyOnceCoinsAre) {
    // The joker flag is stored but has no effect while coins are locked, and setting it posts
    // nothing. Once coins are unlocked the earlier flag counts without being set again.
    CurrencyManager::SetIsJokerUnlocked(true);
    EXPECT_FALSE(CurrencyManager::IsJokerUnlocked());
    EXPECT_EQ(Posts(CurrencyManager::CurrencyUnlockedNotification), 0);
    CurrencyManager::SetIsCurrencyUnlocked(true);
    EXPECT_EQ(Posts(CurrencyManager::CurrencyUnlockedNotification), 1);
    EXPECT_TRUE(CurrencyManager::IsJokerUnlocked());
    CurrencyManager::SetIsChipsCurrencyUnlocked(true);
    EXPECT_EQ(Posts(CurrencyManager::CurrencyUnlockedNotification), 2);
}

TEST_F(CurrencyManagerTest, AStoredValueOfAnotherKindReadsAsTheDefaultAndIsKept) {
    StorageManager::SetLocalValue("coinBalance", Stored::Value("lots"));
    // A value of the wrong kind is handled differently from an absent one: the read answers 0 but
    // does not store it, so the original text is not overwritten.
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 0);
    EXPECT_EQ(*StorageManager::LocalValue("coinBalance")->AsText(), "lots");
}

TEST_F(CurrencyManagerTest, UnlocksAreTheirNamesInTheUnlocksDictionary) {
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme2));
    EXPECT_TRUE(CurrencyManager::UnlockPurchase(UnlockType::Theme2, false));
    // Unlocking an item twice succeeds and posts both times, so observers must cope with a
    // repeated notification.
    EXPECT_TRUE(CurrencyManager::UnlockPurchase(UnlockType::Theme2, false));
    EXPECT_EQ(Posts(CurrencyManager::GameModeUnlockedNotification), 2);
    EXPECT_EQ(StorageManager::UnlocksObject().Find("Theme2")->AsBool(), true);
    // Unlocking neither spends nor queues anything.
    EXPECT_EQ(StorageManager::PlayfabObject().Find("Currencies"), nullptr);

    Restart();
    EXPECT_TRUE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme2));
    CurrencyManager::LockPurchase(UnlockType::Theme2);
    // Locking posts nothing, so the count stays at the two unlocks. Anything that shows the item
    // has to find out in another way.
    EXPECT_EQ(Posts(CurrencyManager::GameModeUnlockedNotification), 2);
    Restart();
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme2));
}

TEST_F(CurrencyManagerTest, ThePriceTableListsTheItemsInUnlockOrder) {
    const auto purchases = CurrencyManager::ParsePurchases(
        *Platform::Resources::LoadText(CurrencyManager::kPurchasesResource));
    // The table is indexed by the numeric value of UnlockType, so its entries must stand in enum
    // order with none left out. The size is asserted first because the loop would otherwise read
    // past the end of a short table.
    ASSERT_EQ(purchases.size(), RummyLibrary::Enums::Members<UnlockType>().size());
    for (const auto& member : RummyLibrary::Enums::Members<UnlockType>()) {
        const auto& entry = purchases[static_cast<size_t>(member.value)];
        EXPECT_EQ(entry.type, member.name);
        EXPECT_EQ(CurrencyManager::CostForPurchase(member.value), entry.Cost());
        EXPECT_GT(entry.Cost(), 0);
    }
    // Bigger packs cost more but less per joker.
    const auto perJoker = [](UnlockType pack) {
        // The cast makes this a floating-point division. Whole-number division could round two
        // close prices per joker to the same value and fail the strict comparisons.
        return static_cast<double>(CurrencyManager::CostForPurchase(pack)) /
               CurrencyManager::JokerPackCount(pack);
    };
    EXPECT_GT(perJoker(UnlockType::JokerPack1), perJoker(UnlockType::JokerPack2));
    EXPECT_GT(perJoker(UnlockType::JokerPack2), perJoker(UnlockType::JokerPack3));

    // The texts are an empty one, an object instead of an array, an entry without a cost, a type
    // that is not text and a cost that is not a number.
    for (const char* text : {"", "{}", R"([{"type":"Expert"}])", R"([{"type":1,"cost":1}])",
                             R"([{"type":"Expert","cost":"5"}])"}) {
        EXPECT_THROW(CurrencyManager::ParsePurchases(text), std::runtime_error) << text;
    }
}

TEST_F(CurrencyManagerTest, AJokerPackIsBoughtOnlyWhenTheCoinsCoverIt) {
    const int32_t cost = CurrencyManager::CostForPurchase(UnlockType::JokerPack2);
    // One coin too few is the nearest failing case. The purchase must then change nothing, so no
    // jokers are added.
    CurrencyManager::SetCurrency(cost - 1);
    EXPECT_FALSE(CurrencyManager::BuyJokerPack(UnlockType::JokerPack2));
    EXPECT_EQ(CurrencyManager::CurrentJokerBalance(), 0);

    CurrencyManager::SetCurrency(cost + 7);
    EXPECT_TRUE(CurrencyManager::BuyJokerPack(UnlockType::JokerPack2));
    // The balance was the cost plus 7, so exactly the cost was taken. The pack adds 10 jokers but
    // is not recorded as unlocked.
    EXPECT_EQ(CurrencyManager::CurrentBalance(), 7);
    EXPECT_EQ(CurrencyManager::CurrentJokerBalance(), 10);
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::JokerPack2));
    EXPECT_FALSE(CurrencyManager::BuyJokerPack(UnlockType::Theme2));
}

TEST_F(CurrencyManagerTest, TheDailyBonusTimerCountsDownInHours) {
    EXPECT_EQ(CurrencyManager::TimeLeftForDailyBonus(), "00:00:00");
    // The flag that would show the bonus is never set, so asking stores now.
    EXPECT_TRUE(CurrencyManager::ShouldDisplayDailyBonus());
    const auto stored = StorageManager::LocalValue(CurrencyManager::kNextDailyBonusKey);
    ASSERT_TRUE(stored && stored->AsText());
    // The time is kept as decimal text of its local binary form, a signed number that is negative
    // here, hence the leading minus sign.
    EXPECT_EQ(stored->AsText()->front(), '-');

    // The offset is 26 hours, 3 minutes and 4 seconds. The extra half second absorbs the time that
    // passes before the read; without it the timer could already show 26:03:03.
    const auto next = Platform::DateTime::UtcNow()
                          .AddSeconds(((24 + 2) * 60 + 3) * 60 + 4)
                          .AddTicks(Platform::DateTime::TicksPerSecond / 2);
    StorageManager::SetLocalValue(CurrencyManager::kNextDailyBonusKey,
                                  Stored::Value(std::to_string(next.ToLocalBinary())));
    // While chips are locked the timer shows zeros, even though a later time is stored.
    EXPECT_EQ(CurrencyManager::TimeLeftForDailyBonus(), "00:00:00");
    CurrencyManager::SetIsChipsCurrencyUnlocked(true);
    // Hours do not wrap at a day, so 26 is shown as it is.
    EXPECT_EQ(CurrencyManager::TimeLeftForDailyBonus(), "26:03:04");

    StorageManager::SetLocalFlag(CurrencyManager::kDisplayedSlotFtueFlag, true);
    // With the flag set, the stored time decides, and it still lies ahead. Removing that time
    // below makes the bonus due again.
    EXPECT_FALSE(CurrencyManager::ShouldDisplayDailyBonus());
    StorageManager::SetLocalValue(CurrencyManager::kNextDailyBonusKey, std::nullopt);
    EXPECT_TRUE(CurrencyManager::ShouldDisplayDailyBonus());
    EXPECT_EQ(CurrencyManager::TimeLeftForDailyBonus(), "00:00:00");
}

TEST(CurrencyManagerNeutralTest, WithoutStorageBalancesAreZeroAndNothingIsUnlocked) {
    // This test uses no fixture, so there is no storage manager. The assertion also fails if an
    // earlier test left one behind, which would make the checks below meaningless.
    ASSERT_EQ(StorageManager::s_sharedManager, nullptr);
    EXPECT_EQ(CurrencyManager::AddCurrency(100, false), 0);
    EXPECT_FALSE(CurrencyManager::IsCurrencyUnlocked());
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert));
    // The call reports success although there is nowhere to keep the unlock, so its result is no
    // proof that the item is unlocked afterwards.
    EXPECT_TRUE(CurrencyManager::UnlockPurchase(UnlockType::Expert, false));
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert));
}

}  // namespace
