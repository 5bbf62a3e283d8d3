// The pages before the tutorial: a tap (also a short wandering drag, its path counted from the
// press), a swipe left or the Next button turns forward, a swipe right turns back but never
// before the first page, anything between does nothing; each turned-to page slides in from its
// side; past the last page the dialog closes, DialogDone only at the end of its exit. The game
// screen shows these pages through the shell's link, and not in a watched game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/bump.h"
#include "game/table_dialogs.h"
#include "persistence/game_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "shell/intro_dialog.h"
#include "shell/shell_links.h"
#include "shell/tutorial_introduction.h"

namespace {

using Shell::IntroDialog;

class IntroDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Persistence::GameAccessLayer::Reset();
        storage = std::make_unique<Persistence::StorageManager>();
        canvas.AddComponent<Platform::Canvas>();
    }
    void TearDown() override {
        storage.reset();
        Persistence::GameAccessLayer::Reset();
    }

    IntroDialog& Open() {
        IntroDialog& dialog = Shell::OpenTutorialIntroduction(canvas);
        host.RunFor(0.8);
        return dialog;
    }

    // Turns forward to `page` with the Next button.
    void GoTo(IntroDialog& dialog, int page) {
        const Platform::Vec3 next = dialog.Panel()->Find("Next")->WorldPosition();
        while (dialog.currentPage < page) {
            host.Tap({next.x, next.y});
        }
        host.RunFor(0.5);
    }

    static std::vector<int> ShownPages(const IntroDialog& dialog) {
        std::vector<int> shown;
        for (size_t i = 0; i < dialog.pages.size(); ++i) {
            if (dialog.pages[i]->ActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }

    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

struct Gesture {
    const char* name;
    int page;
    // A drag through these offsets from the middle of the panel; empty: a tap.
    std::vector<Platform::Vec2> path;
    int expected;
};

TEST_F(IntroDialogTest, TapsAndSwipesTurnThePagesByTheirThresholds) {
    const Gesture cases[] = {
        {"tap", 0, {}, 1},
        {"swipe right on the first page", 0, {{150, 0}}, 0},
        {"swipe right", 2, {{150, 0}}, 1},
        {"swipe left", 1, {{-150, 0}}, 2},
        {"path of 25 is a tap", 0, {{25, 0}}, 1},
        {"a wandering path of 25 is a tap", 2, {{-12, 0}, {1, 0}}, 3},
        {"drag of 60 does nothing", 1, {{60, 0}}, 1},
        {"long wander back to the start does nothing", 1, {{0, 80}, {0, 0}}, 1},
        {"swipe left barely short", 1, {{-95, 0}}, 1},
    };
    for (const Gesture& c : cases) {
        SCOPED_TRACE(c.name);
        IntroDialog& dialog = Open();
        GoTo(dialog, c.page);
        ASSERT_EQ(dialog.currentPage, c.page);
        host.ClearSounds();
        const Platform::Vec3 centre = dialog.Panel()->WorldPosition();
        const Platform::Vec2 start{centre.x, centre.y + 100};
        if (c.path.empty()) {
            host.Tap(start);
        } else {
            host.PointerDown(start);
            host.Step();
            Platform::Vec2 at = start;
            for (Platform::Vec2 offset : c.path) {
                // In two steps to each point, as a finger moves.
                const Platform::Vec2 to = start + offset;
                host.PointerMove((at + to) * 0.5f);
                host.Step();
                host.PointerMove(to);
                host.Step();
                at = to;
            }
            host.PointerUp(start + c.path.back());
            host.Step();
        }
        EXPECT_EQ(dialog.currentPage, c.expected);
        EXPECT_EQ(ShownPages(dialog), std::vector<int>{c.expected});
        EXPECT_EQ(host.ClipsStarted().size(), c.expected != c.page ? 1u : 0u);
        if (c.expected != c.page) {
            // The page comes in from the side it is turned from.
            const auto* bump = dialog.pages[c.expected]->GetComponent<Effects::Bump>();
            EXPECT_EQ(bump->bump.BumpInOffset.x,
                      c.expected > c.page ? dialog.pageOffset : -dialog.pageOffset);
        }
        Platform::Destroy(&dialog.GetElement());
        host.Step();
    }
}

TEST_F(IntroDialogTest, TheLastPageClosesTheDialogAfterItsExit) {
    IntroDialog& dialog = Open();
    ASSERT_EQ(static_cast<int>(dialog.pages.size()), Shell::kTutorialPageCount);
    EXPECT_EQ(dialog.pageDots->GetText(), IntroDialog::Dots(0, Shell::kTutorialPageCount));
    GoTo(dialog, Shell::kTutorialPageCount - 1);
    EXPECT_EQ(dialog.nextCaption->GetText(), "Play");
    int done = 0;
    dialog.DialogDone.Subscribe(this, [&done] { ++done; });
    const Platform::Vec3 centre = dialog.Panel()->WorldPosition();
    host.Tap({centre.x, centre.y});
    EXPECT_FALSE(dialog.touchEnabled);
    EXPECT_EQ(done, 0);
    host.Tap({centre.x, centre.y});
    host.RunFor(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dialog.Answer(), IntroDialog::kFinished);
}

TEST(IntroDialogDots, MarkTheCurrentPage) {
    EXPECT_EQ(IntroDialog::Dots(1, 3), "\u25CB  \u25CF  \u25CB");
    EXPECT_EQ(IntroDialog::Dots(0, 1), "\u25CF");
}

TEST_F(IntroDialogTest, TheGameScreenShowsThemThroughTheShellsLink) {
    using Game::Introduction;
    Platform::Element& opener = canvas.CreateChild("Controls");
    Game::TableDialogs without(opener);
    EXPECT_FALSE(without.HasIntroduction(Introduction::Tutorial));

    Game::TableDialogs dialogs(opener, std::nullopt, Shell::MakeShellLinks());
    ASSERT_TRUE(dialogs.HasIntroduction(Introduction::Tutorial));
    int done = 0;
    dialogs.ShowIntroduction(Introduction::Tutorial, [&done] { ++done; });
    host.RunFor(0.8);
    auto* intro = opener.GetComponentInChildren<IntroDialog>();
    ASSERT_NE(intro, nullptr);
    for (int page = 0; page < Shell::kTutorialPageCount; ++page) {
        intro->MoveToNextPage();
    }
    EXPECT_EQ(done, 0);
    host.RunFor(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(opener.GetComponentInChildren<IntroDialog>(), nullptr);
}

// Nobody turns a watched game's pages: each turns by itself once it has shown for the hold,
// counted again from every turn, a tap's too; after the last the game goes on.
TEST_F(IntroDialogTest, InAWatchedGameThePagesTurnByThemselvesAfterTheHold) {
    constexpr double kHold = 2.5;
    Platform::Element& opener = canvas.CreateChild("Controls");
    Game::TableDialogs watched(opener, kHold, Shell::MakeShellLinks());
    ASSERT_TRUE(watched.HasIntroduction(Game::Introduction::Tutorial));
    int done = 0;
    watched.ShowIntroduction(Game::Introduction::Tutorial, [&done] { ++done; });
    host.RunFor(kHold - 0.3);
    auto* intro = opener.GetComponentInChildren<IntroDialog>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->currentPage, 0);
    host.RunFor(0.5);
    EXPECT_EQ(intro->currentPage, 1);

    host.RunFor(kHold - 1);
    intro->MoveToNextPage();
    host.RunFor(kHold - 0.3);
    EXPECT_EQ(intro->currentPage, 2) << "the hold starts again at a tap's turn";
    host.RunFor(0.5);
    EXPECT_EQ(intro->currentPage, 3);

    EXPECT_EQ(done, 0);
    host.RunFor(2 * kHold + 1.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(opener.GetComponentInChildren<IntroDialog>(), nullptr);
}

}  // namespace
