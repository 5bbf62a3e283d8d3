// The on-screen word that progress is not being kept: a store in memory, and saving that fails.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/game_scenes.h"
#include "menu_fixture.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/scene_manager.h"
#include "shell/shell_scenes.h"
#include "shell/store_notice.h"

namespace {

// The in-memory store, persistent as far as the game can tell, whose saving can be made to fail.
class FailingStore : public Platform::KeyValueStore {
public:
    // Reads, writes, deletes and transactions all go to the wrapped store, so the game finds its
    // data as usual. The class decides for itself just how saving looks from outside: Flush,
    // IsPersistent and SavingFailure.
    bool HasKey(const std::string& key) const override { return inner->HasKey(key); }
    int64_t GetInt(const std::string& key, int64_t defaultValue) const override {
        return inner->GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return inner->GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int64_t value) override { inner->SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        inner->SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { inner->DeleteKey(key); }
    void DeleteAll() override { inner->DeleteAll(); }
    void Flush() override {}
    // With false here the in-memory notice would be up at the menu, and the second test starts
    // from no notice at all.
    bool IsPersistent() const override { return true; }
    void BeginTransaction() override { inner->BeginTransaction(); }
    void CommitTransaction() override { inner->CommitTransaction(); }
    std::optional<std::string> SavingFailure() const override { return failure; }

    // Empty means saving works. Setting it tells nobody, so a test has to invoke SavingChanged
    // afterwards.
    std::optional<std::string> failure;

private:
    std::unique_ptr<Platform::KeyValueStore> inner = Platform::KeyValueStore::InMemory();
};

// Null when either the UIManager element or its component is absent, hence the ASSERT_NE before
// each use.
Shell::StoreNotice* Notice(const Platform::Headless::HeadlessHost& host) {
    Platform::Element* root = host.FindByName("UIManager");
    return root != nullptr ? root->GetComponent<Shell::StoreNotice>() : nullptr;
}

}  // namespace

TEST_F(MenuTest, AGameInMemorySaysOnceThatProgressWillNotBeKept) {
    StartToMenu();
    Shell::StoreNotice* notice = Notice(*host);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Shown().value_or(""), Shell::StoreNotice::kInMemoryText);
    host->RunFor(Shell::StoreNotice::kInMemorySeconds);
    EXPECT_FALSE(notice->Shown());

    // Back at the menu later in the same run: said already.
    TapOn("Tutorial");
    ASSERT_TRUE(RunUntilScene(Game::kGameScene));
    host->GetEngine().Scenes().LoadScene(Shell::kMainMenuScene);
    ASSERT_TRUE(RunUntilScene(Shell::kMainMenuScene));
    // Gives a second notice frames in which to appear before its absence is checked.
    host->Step(2);
    EXPECT_FALSE(notice->Shown());
}

TEST_F(MenuTest, SavingThatFailsIsSaidWithItsReasonUntilItWorksAgain) {
    auto owned = std::make_unique<FailingStore>();
    // The reference is taken before ownership moves to the shared slot; it is the test's one way
    // to reach the store later.
    FailingStore& store = *owned;
    Platform::KeyValueStore::SetShared(std::move(owned));
    // The restart comes after the swap, so the run under test begins with the failing store in
    // place.
    Restart();
    StartToMenu();
    Shell::StoreNotice* notice = Notice(*host);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->Shown());

    store.failure = "the disk is full";
    Platform::KeyValueStore::SavingChanged().Invoke();
    // A failure has no time limit: after 30 seconds the text must still stand.
    host->RunFor(30);
    ASSERT_TRUE(notice->Shown());
    EXPECT_NE(notice->Shown()->find("the disk is full"), std::string::npos) << *notice->Shown();

    store.failure.reset();
    Platform::KeyValueStore::SavingChanged().Invoke();
    // Checked with no step in between, so the notice has to change its text inside the Invoke
    // call.
    EXPECT_EQ(notice->Shown().value_or(""), Shell::StoreNotice::kRecoveredText);
    host->RunFor(Shell::StoreNotice::kRecoveredSeconds + 0.1);
    EXPECT_FALSE(notice->Shown());
}
