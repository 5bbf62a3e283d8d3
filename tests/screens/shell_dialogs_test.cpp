// The shell's dialogs (statistics, help) end at once on the back key, without their exit, and
// after their exit from the close button; either way DialogDone is raised once, and a second
// back press is nobody's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "persistence/game_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "shell/instructions_dialog.h"
#include "shell/shell_dialog.h"
#include "shell/statistics_dialog.h"

namespace {

struct DialogCase {
    const char* name;
    // Opens the dialog on the given element and returns it by its base type, so one loop can drive
    // each kind.
    std::function<Shell::ShellDialog&(Platform::Element&)> open;
};

class ShellDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty in-memory store goes in first, so that the reset and the storage manager after
        // it work on that store and not on one left by another test.
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Persistence::GameAccessLayer::Reset();
        storage = std::make_unique<Persistence::StorageManager>();
        canvas.AddComponent<Platform::Canvas>();
    }
    void TearDown() override {
        // Undoes SetUp in the opposite order: the storage manager goes before the access layer is
        // reset.
        storage.reset();
        Persistence::GameAccessLayer::Reset();
    }

    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
};

// Runs each dialog twice, once for each way of closing, and counts both of its signals.
TEST_F(ShellDialogsTest, TheBackKeyEndsThemAtOnceAndTheCloseButtonAfterTheExit) {
    // The lambdas spell out their return type because a deduced one would drop the reference and
    // return the dialog by value.
    const DialogCase cases[] = {
        {"statistics",
         [](Platform::Element& opener) -> Shell::ShellDialog& {
             return Shell::StatisticsDialog::Open(opener);
         }},
        {"instructions",
         [](Platform::Element& opener) -> Shell::ShellDialog& {
             return Shell::InstructionsDialog::Open(opener);
         }},
    };
    for (const DialogCase& c : cases) {
        for (bool backKey : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (backKey ? ", back key" : ", close button"));
            Shell::ShellDialog& dialog = c.open(canvas);
            // Lets the entrance finish, so that the position taken below is the panel's place at
            // rest.
            host.RunFor(0.8);
            int done = 0;
            int answered = 0;
            dialog.DialogDone.Subscribe(this, [&done] { ++done; });
            dialog.onDone.Subscribe(this, [&answered](int) { ++answered; });
            // The measure of whether an exit plays: the panel stays here after the back key and
            // has left it after the close button.
            const Platform::Vec3 resting = dialog.Panel()->LocalPosition();
            if (backKey) {
                host.PressBack();
                EXPECT_EQ(done, 1);
                // No exit was played.
                EXPECT_EQ(dialog.Panel()->LocalPosition(), resting);
            } else {
                // The tap goes to the button's actual place on screen, so it passes through normal
                // input handling instead of calling a method.
                const Platform::Vec3 close = dialog.Panel()->Find("Close")->WorldPosition();
                host.Tap({close.x, close.y});
                // The exit has begun, since the panel has already moved, but the end is not
                // reported until it has played.
                EXPECT_EQ(done, 0);
                EXPECT_NE(dialog.Panel()->LocalPosition(), resting);
                host.RunFor(1.0);
                EXPECT_EQ(done, 1);
                EXPECT_EQ(host.ClipsStarted().back(), "Sounds/ButtonTap");
            }
            // Pressed on a dialog that is already done; the second that follows would bring out
            // any late repeat of either signal.
            host.PressBack();
            host.RunFor(1.0);
            EXPECT_EQ(done, 1);
            EXPECT_EQ(answered, 1);
            // The handlers refer to counters local to this pass, so the dialog is destroyed and a
            // frame run before those go out of scope and the next dialog opens.
            Platform::Destroy(&dialog.GetElement());
            host.Step();
        }
    }
}

}  // namespace
