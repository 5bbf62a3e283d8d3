/*
 * Checks the lock that keeps two holders out of one data folder: who gets it, what a refused
 * caller is told and when the folder is free again. Acquire returns a result in which a non-null
 * lock means success, while inUse tells a folder held by someone else from one that cannot take a
 * lock at all. The fixture gives each test its own clean path and removes it afterwards.
 */
#include "platform/core/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Platform {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("rummy-lock-" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedWithTheFirstOnesName) {
    auto first = DataFolderLock::Acquire(folder / "data", "rummy-sim");
    ASSERT_NE(first.lock, nullptr) << first.reason;

    // Another open of the same file, as a second process would make.
    const auto second = DataFolderLock::Acquire(folder / "data", "rummy-table");
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_TRUE(second.inUse);
    EXPECT_NE(second.reason.find("in use by rummy-sim (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << second.reason;

    first.lock.reset();
    EXPECT_NE(DataFolderLock::Acquire(folder / "data", "rummy-table").lock, nullptr);
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child reports over the pipe only after Acquire returns, so the parent's blocking read
    // ensures the lock is held before it tries.
    if (child == 0) {
        const auto held = DataFolderLock::Acquire(folder, "rummy-sim");
        const char sign = held.lock ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = write(ready[1], &sign, 1);
        pause();
        _exit(0);
    }
    char sign = 0;
    ASSERT_EQ(read(ready[0], &sign, 1), 1);
    ASSERT_EQ(sign, 'y');
    EXPECT_TRUE(DataFolderLock::Acquire(folder, "rummy-table").inUse);
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first ensures the kernel has closed its descriptors, so the last Acquire
    // cannot race with the kill.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    EXPECT_NE(DataFolderLock::Acquire(folder, "rummy-table").lock, nullptr);
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsNotInUse) {
    fs::create_directories(folder);
    // A regular file as parent makes creating the folder fail, whatever the user's permissions.
    std::ofstream(folder / "file") << "x";
    const auto result = DataFolderLock::Acquire(folder / "file" / "data", "rummy-sim");
    EXPECT_EQ(result.lock, nullptr);
    EXPECT_FALSE(result.inUse);
    EXPECT_FALSE(result.reason.empty());
}

}  // namespace
}  // namespace Platform
